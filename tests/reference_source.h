// The converter's source text written a second time, straight from the description of the
// format, with each stored byte read from the bitmap's pixels: the account of what the
// converter must write that the tests compare with.
#ifndef PIXMORA_TESTS_REFERENCE_SOURCE_H_
#define PIXMORA_TESTS_REFERENCE_SOURCE_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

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

// Byte k of the stored cell of `code`: row k from the top or the bottom, or column k from the
// left or the right; each pixel along it from the left or the top, in bit 7 down or bit 0 up.
uint8_t ReferenceByte(const BitmapBuilder& bitmap, int code, int k, pixmora::DataOrder order,
                      bool lsbFirst, bool invert);

std::string ReferenceSource(const BitmapBuilder& bitmap, const ReferenceSettings& settings);

// Equality of long texts, reported as the first place they differ (GoogleTest's own diff of
// texts with thousands of lines takes far too long).
testing::AssertionResult SameText(const std::string& actual, const std::string& expected);

}  // namespace pixmora_test

#endif  // PIXMORA_TESTS_REFERENCE_SOURCE_H_
