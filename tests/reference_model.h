// The tests' one account of what the core must store and write, made straight from the
// description of each byte order and of the source text, with every stored byte read from the
// bitmap's pixels: what the tests compare the core's output with.
#ifndef PIXMORA_TESTS_REFERENCE_MODEL_H_
#define PIXMORA_TESTS_REFERENCE_MODEL_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/font_model.h"
#include "core/font_source.h"
#include "tests/bitmap_builder.h"

namespace pixmora_test {

struct ReferenceSettings {
  pixmora::Notation notation = pixmora::Notation::Binary;
  pixmora::DataOrder order = pixmora::DataOrder::RowsFromTop;
  bool lsbFirst = false;  // the leftmost or top pixel in bit 0 instead of bit 7
  bool invert = false;    // a clear pixel is a set bit
  int first = 0;
  int last = 255;
  std::string name = "pixmora";
  bool progmem = false;
  std::string qualifier;
  std::string attribute;
  std::string headerName;  // included by the source when not empty
};

// Every way of storing the whole font: four byte orders, two bit orders, with and without
// inversion; and a short name of one for failure messages.
std::vector<pixmora::FontLayout> EveryLayout();
std::string LayoutName(const pixmora::FontLayout& layout);

// Byte k of the stored cell of `code`: row k from the top or the bottom, or column k from the
// left or the right; each pixel along it from the left or the top, in bit 7 down or bit 0 up.
uint8_t ReferenceByte(const BitmapBuilder& bitmap, int code, int k, pixmora::DataOrder order,
                      bool lsbFirst, bool invert);

std::string ReferenceSource(const BitmapBuilder& bitmap, const ReferenceSettings& settings);

// Equality of long texts, reported as the first place they differ (GoogleTest's own diff of
// texts with thousands of lines takes far too long).
testing::AssertionResult SameText(const std::string& actual, const std::string& expected);

}  // namespace pixmora_test

#endif  // PIXMORA_TESTS_REFERENCE_MODEL_H_
