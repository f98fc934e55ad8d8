// Every one-byte change to the header of a valid character strip, and every truncation of it:
// each variant loads from a file, is checked and, when accepted, converts in every notation and
// order. Run under AddressSanitizer and UndefinedBehaviorSanitizer, this shows that no such file
// reads or writes outside the buffers; the checks below show that none is judged or read wrongly.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/font_source.h"
#include "core/hex_listing.h"
#include "core/image_buffer.h"
#include "core/image_check.h"
#include "tests/bitmap_builder.h"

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

// A byte of the loaded buffer as the file's bytes give it: the file, one 0 after it, then 0xFF.
uint8_t LoadedByte(const std::vector<uint8_t>& file, uint64_t offset) {
  if (offset < file.size()) return file[offset];
  return offset == file.size() ? 0 : 0xFF;
}

uint16_t LoadedU16(const std::vector<uint8_t>& file, uint64_t offset) {
  return static_cast<uint16_t>(LoadedByte(file, offset) | (LoadedByte(file, offset + 1) << 8));
}

uint32_t LoadedU32(const std::vector<uint8_t>& file, uint64_t offset) {
  return LoadedU16(file, offset) | (uint32_t{LoadedU16(file, offset + 2)} << 16);
}

// Whether a file must pass the check: a 2048 x 8, 1-bit "BM" bitmap whose 2048 pixel bytes lie
// inside the buffer.
bool Acceptable(const std::vector<uint8_t>& file) {
  return LoadedByte(file, 0) == 'B' && LoadedByte(file, 1) == 'M' && LoadedU32(file, 18) == 2048 &&
         LoadedU32(file, 22) == 8 && LoadedU16(file, 28) == 1 &&
         uint64_t{LoadedU32(file, 10)} + 2047 < kImageDataCapacity;
}

template <size_t Capacity>
void ExpectWithinCapacityAndTerminated(const FixedText<Capacity>& text, const char* name) {
  EXPECT_LT(text.length, Capacity) << name;
  EXPECT_EQ(text.bytes[text.length], '\0') << name;
  EXPECT_EQ(std::memchr(text.bytes, '\0', text.length), nullptr) << name;
}

size_t CountLineFeeds(const char* text, size_t length) {
  size_t count = 0;
  const char* end = text + length;
  for (const char* p = text; (p = static_cast<const char*>(std::memchr(p, '\n', end - p))); ++p) {
    ++count;
  }
  return count;
}

// The texts of the eight conversions of an accepted file, in the order of the loops below.
struct Conversions {
  std::string source[kConversions];
  std::string listing[kConversions];
};

// Loads `file` from disk as the program does, then lists, checks and, when it passes, converts
// it every way. Fills `out` with the texts of the conversions.
void LoadCheckAndConvert(const std::vector<uint8_t>& file, Conversions* out) {
  const char* failure = nullptr;
  ASSERT_EQ(LoadImageFile(pixmora_test::WriteTempFile("variant.bmp", file), &failure), 0);
  ASSERT_EQ(g_imageBuffer.byteCount, file.size());
  ReadHeaderFields();
  for (int field = 0; field < kHeaderFieldCount; ++field) {
    const char* text = FormatHeaderField(static_cast<HeaderField>(field));
    EXPECT_NE(std::memchr(text, '\0', 16), nullptr)
        << HeaderFieldName(static_cast<HeaderField>(field));
  }
  BuildHexListing();
  ExpectWithinCapacityAndTerminated(g_hexListing, "hex listing");

  int result = CheckImage(g_headerFields);
  ExpectWithinCapacityAndTerminated(g_checkMessages, "check messages");
  ASSERT_EQ(result, Acceptable(file) ? 0 : -1);
  EXPECT_EQ(g_checkMessages.length == 0, result == 0);
  if (result != 0) return;

  // The cells come from the pixel offset the header gives, past the file's end from the fill.
  const uint32_t pixelOffset = LoadedU32(file, 10);
  for (int code = 0; code < kGlyphCount; ++code) {
    GlyphRows rows = GatherGlyph(code, pixelOffset);
    for (int k = 0; k < 8; ++k) {
      ASSERT_EQ(rows.bytes[k], LoadedByte(file, uint64_t{pixelOffset} + code + 256u * (7 - k)))
          << "code " << code << ", row " << k;
    }
  }
  int i = 0;
  for (Notation notation : kNotations) {
    for (DataOrder order : kOrders) {
      ASSERT_EQ(BuildFontSource(notation, order), 0);
      ExpectWithinCapacityAndTerminated(g_fontSourceText, "font source");
      ASSERT_EQ(BuildNumberedListing(), 0);
      ExpectWithinCapacityAndTerminated(g_numberedListing, "numbered listing");
      // The listing's last line holds only the number after the source's final line end.
      EXPECT_EQ(CountLineFeeds(g_numberedListing.bytes, g_numberedListing.length),
                CountLineFeeds(g_fontSourceText.bytes, g_fontSourceText.length));
      out->source[i].assign(g_fontSourceText.bytes, g_fontSourceText.length);
      out->listing[i].assign(g_numberedListing.bytes, g_numberedListing.length);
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
