// Every one-byte change to the header of a valid character strip, and every truncation of it:
// each variant goes through the fuzz target's entry point (which loads, lists, checks and, when
// accepted, converts it in every notation and order against its own model of each) and loads
// from a file. Run under AddressSanitizer and UndefinedBehaviorSanitizer, this shows that no such
// file reads or writes outside the buffers, and that none is judged or read wrongly; a header
// change that passes the check and leaves the pixels where they are changes no conversion.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/strip/hex_listing.h"
#include "core/strip/image_buffer.h"
#include "core/strip/image_check.h"
#include "core/strip/numbered_listing.h"
#include "core/strip/strip_font.h"
#include "core/writers/font_source.h"
#include "tests/bitmap_builder.h"
#include "tests/strip_buffers.h"

// The fuzz target's entry point, linked into this test.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace pixmora {
namespace {

using pixmora_test::BitmapBuilder;

// File header, information header and the two palette entries: everything before the pixels.
constexpr size_t kHeaderLength = 62;

constexpr Notation kNotations[] = {Notation::Binary, Notation::Hexadecimal};
constexpr DataOrder kOrders[] = {DataOrder::RowsFromTop, DataOrder::RowsFromBottom,
                                 DataOrder::ColumnsFromLeft, DataOrder::ColumnsFromRight};
constexpr int kConversions = 8;  // each notation in each order

std::vector<uint8_t> ValidBitmap() {
  BitmapBuilder bitmap;
  bitmap.Scramble(0xC0FFEE);
  return bitmap.Build();
}

// The texts of the eight conversions of an accepted file, in the order of the loops below.
struct Conversions {
  std::string source[kConversions];
  std::string listing[kConversions];
};

// Runs `file` through the fuzz target, whose model of a load, the header fields, the hex
// listing, the check, the cells and every conversion aborts the run when the core breaks a
// rule; then loads it from disk as the program does, which must give the same buffer, and, when
// the check passes, keeps the texts of every conversion in `out`.
void LoadCheckAndConvert(const std::vector<uint8_t>& file, Conversions* out) {
  LLVMFuzzerTestOneInput(file.data(), file.size());
  static ImageBuffer fromBytes;
  std::memcpy(&fromBytes, &pixmora_test::g_imageBuffer, sizeof fromBytes);

  FileError error;
  ASSERT_EQ(LoadImageFile(pixmora_test::WriteTempFile("variant.bmp", file),
                          &pixmora_test::g_imageBuffer, &error),
            0);
  ASSERT_EQ(pixmora_test::g_imageBuffer.byteCount, file.size());
  ASSERT_EQ(std::memcmp(&fromBytes, &pixmora_test::g_imageBuffer, sizeof fromBytes), 0)
      << "a load from the file differs from a load of its bytes";
  ReadHeaderFields(pixmora_test::g_imageBuffer, &pixmora_test::g_headerFields);
  if (CheckImage(pixmora_test::g_headerFields, &pixmora_test::g_checkMessages) != 0) return;
  int i = 0;
  for (Notation notation : kNotations) {
    for (DataOrder order : kOrders) {
      ASSERT_EQ(BuildFontSource(pixmora_test::g_imageBuffer, pixmora_test::g_headerFields, notation,
                                order, &pixmora_test::g_fontSourceText),
                0);
      ASSERT_EQ(
          BuildNumberedListing(pixmora_test::g_fontSourceText, &pixmora_test::g_numberedListing),
          0);
      out->source[i].assign(pixmora_test::g_fontSourceText.bytes,
                            pixmora_test::g_fontSourceText.length);
      out->listing[i].assign(pixmora_test::g_numberedListing.bytes,
                             pixmora_test::g_numberedListing.length);
      ++i;
    }
  }
}

// Whether changing byte `at` of the header can change what the cells are read from.
bool LocatesPixels(size_t at) { return at >= 10 && at < 14; }

TEST(MutationSweep, EveryHeaderByteSetToZeroAllOnesOrItsInverse) {
  const std::vector<uint8_t> valid = ValidBitmap();
  ASSERT_GE(valid.size(), kHeaderLength);
  Conversions original;
  LoadCheckAndConvert(valid, &original);
  ASSERT_FALSE(original.source[0].empty()) << "the unchanged bitmap must convert";

  struct Change {
    const char* name;
    uint8_t (*apply)(uint8_t);
  };
  const Change changes[] = {
      {"0x00", [](uint8_t) -> uint8_t { return 0x00; }},
      {"0xFF", [](uint8_t) -> uint8_t { return 0xFF; }},
      {"inverse", [](uint8_t b) -> uint8_t { return static_cast<uint8_t>(~b); }},
  };
  for (size_t at = 0; at < kHeaderLength; ++at) {
    for (const Change& change : changes) {
      std::vector<uint8_t> file = valid;
      file[at] = change.apply(file[at]);
      SCOPED_TRACE("byte " + std::to_string(at) + " set to " + change.name);
      Conversions converted;
      LoadCheckAndConvert(file, &converted);
      if (HasFatalFailure()) return;
      if (converted.source[0].empty() || LocatesPixels(at)) continue;
      // The pixels are where they were: a header change that passes the check changes nothing
      // in what the conversions make.
      for (int i = 0; i < kConversions; ++i) {
        ASSERT_EQ(converted.source[i], original.source[i]) << "conversion " << i;
        ASSERT_EQ(converted.listing[i], original.listing[i]) << "conversion " << i;
      }
    }
  }
}

TEST(MutationSweep, EveryTruncation) {
  const std::vector<uint8_t> valid = ValidBitmap();
  for (size_t size = 0; size <= valid.size(); ++size) {
    SCOPED_TRACE("first " + std::to_string(size) + " bytes");
    Conversions converted;
    LoadCheckAndConvert(std::vector<uint8_t>(valid.begin(), valid.begin() + size), &converted);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace pixmora
