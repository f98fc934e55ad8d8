// The fuzz entry point: one input is the bytes of a file the user loads. It runs what Load and
// Convert run (load, header fields and their texts, hex listing, check and, for an accepted
// image, the source text in every notation and order with its numbered listing, and the bytes
// every layout stores) and compares each with the tests' reference model. A broken rule aborts,
// which libFuzzer reports as a crash and the corpus replay as a failed test.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/model/font_model.h"
#include "core/strip/hex_listing.h"
#include "core/strip/image_buffer.h"
#include "core/strip/image_check.h"
#include "core/strip/numbered_listing.h"
#include "core/strip/strip_font.h"
#include "core/text/fixed_text.h"
#include "core/writers/font_source.h"
#include "fuzz/fuzz_check.h"
#include "tests/reference_model.h"
#include "tests/strip_buffers.h"

namespace pixmora {
namespace {

using pixmora_test::ReferenceCells;
using pixmora_test::ReferenceFile;

// Inside its capacity, zero-terminated at its length, and no zero byte before that.
template <size_t Capacity>
void CheckText(const FixedText<Capacity>& text) {
  FUZZ_CHECK(text.length < Capacity);
  FUZZ_CHECK(text.bytes[text.length] == '\0');
  FUZZ_CHECK(std::memchr(text.bytes, '\0', text.length) == nullptr);
}

template <size_t Capacity>
bool Holds(const FixedText<Capacity>& text, const std::string& expected) {
  return text.length == expected.size() &&
         std::memcmp(text.bytes, expected.data(), expected.size()) == 0;
}

// The data area as the reference shows it, compared a block at a time: a byte at a time would
// take most of each run.
void CheckLoad(const ReferenceFile& file) {
  FUZZ_CHECK(pixmora_test::g_imageBuffer.byteCount == file.count);
  static uint8_t image[kImageDataCapacity + 1];
  CopyImageBytes(pixmora_test::g_imageBuffer, 0, sizeof image, image);
  FUZZ_CHECK(file.count == 0 || std::memcmp(image, file.data, file.count) == 0);
  FUZZ_CHECK(image[file.count] == file.At(file.count));
  // What follows the file's terminator is the same for every file: that of an empty one.
  static uint8_t fill[kImageDataCapacity];
  static bool filled = false;
  if (!filled) {
    const ReferenceFile empty(nullptr, 0);
    for (uint32_t i = 0; i < kImageDataCapacity; ++i) fill[i] = empty.At(uint64_t{i} + 1);
    filled = true;
  }
  if (file.count + 1 < kImageDataCapacity) {
    FUZZ_CHECK(std::memcmp(image + file.count + 1, fill, kImageDataCapacity - (file.count + 1)) ==
               0);
  }
}

void CheckHeaderFields(const ReferenceFile& file) {
  const HeaderFields& h = pixmora_test::g_headerFields;
  FUZZ_CHECK(h.signature[0] == static_cast<char>(file.At(0)));
  FUZZ_CHECK(h.signature[1] == static_cast<char>(file.At(1)));
  FUZZ_CHECK(h.signature[2] == '\0');
  FUZZ_CHECK(h.fileSize == file.U32(2));
  FUZZ_CHECK(h.pixelOffset == file.U32(10));
  FUZZ_CHECK(h.width == file.U32(18));
  FUZZ_CHECK(h.height == file.U32(22));
  FUZZ_CHECK(h.planes == file.U16(26));
  FUZZ_CHECK(h.bitDepth == file.U16(28));
  FUZZ_CHECK(h.xResolution == file.U32(38));
  FUZZ_CHECK(h.yResolution == file.U32(42));

  struct Shown {
    HeaderField field;
    uint32_t value;
  };
  const Shown decimal[] = {
      {HeaderField::FileSize, h.fileSize},       {HeaderField::Width, h.width},
      {HeaderField::Height, h.height},           {HeaderField::Planes, h.planes},
      {HeaderField::BitDepth, h.bitDepth},       {HeaderField::XResolution, h.xResolution},
      {HeaderField::YResolution, h.yResolution},
  };
  char expected[16];
  for (const Shown& shown : decimal) {
    std::snprintf(expected, sizeof expected, "%u", static_cast<unsigned>(shown.value));
    FUZZ_CHECK(std::strcmp(pixmora_test::HeaderFieldShown(shown.field).c_str(), expected) == 0);
  }
  std::snprintf(expected, sizeof expected, "%04X", static_cast<unsigned>(h.pixelOffset & 0xFFFF));
  FUZZ_CHECK(
      std::strcmp(pixmora_test::HeaderFieldShown(HeaderField::PixelOffset).c_str(), expected) == 0);
  FUZZ_CHECK(std::strcmp(pixmora_test::HeaderFieldShown(HeaderField::Signature).c_str(),
                         h.signature) == 0);
}

void CheckHexListing(const ReferenceFile& file) {
  CheckText(pixmora_test::g_hexListing);
  FUZZ_CHECK(Holds(pixmora_test::g_hexListing,
                   pixmora_test::ReferenceHexListing(file, HexListing::kCapacity)));
}

// The source text and its numbered listing as the reference writes them.
void CheckFontSource(const ReferenceCells& cells, Notation notation, DataOrder order) {
  pixmora_test::ReferenceSettings settings;
  settings.notation = notation;
  settings.order = order;
  const std::string expected = pixmora_test::ReferenceSource(cells, settings);
  CheckText(pixmora_test::g_fontSourceText);
  FUZZ_CHECK(Holds(pixmora_test::g_fontSourceText, expected));
  CheckText(pixmora_test::g_numberedListing);
  FUZZ_CHECK(
      Holds(pixmora_test::g_numberedListing, pixmora_test::ReferenceNumberedListing(expected)));
}

// Every layout stores the reference's bytes, and a display driver reading them back gets the
// cells of the file.
void CheckStoredCells(const ReferenceCells& cells) {
  static Font font;
  GatherFont(pixmora_test::g_imageBuffer, pixmora_test::g_headerFields, &font);
  for (const FontLayout& layout : pixmora_test::EveryLayout()) {
    for (int code = 0; code < kGlyphCount; ++code) {
      const GlyphRows stored = EncodeGlyph(font.Rows8(code), layout);
      for (int k = 0; k < 8; ++k) {
        FUZZ_CHECK(stored.bytes[k] == pixmora_test::ReferenceByte(
                                          cells, code, k, layout.order,
                                          layout.bitOrder == BitOrder::LsbFirst, layout.invert));
      }
      const GlyphRows back = DecodeGlyph(stored, layout);
      for (int y = 0; y < 8; ++y) FUZZ_CHECK(back.bytes[y] == cells.rows[code][y]);
    }
  }
}

}  // namespace
}  // namespace pixmora

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pixmora;
  LoadImageBytes(data, size, &pixmora_test::g_imageBuffer);
  const ReferenceFile file(data, size);
  CheckLoad(file);

  ReadHeaderFields(pixmora_test::g_imageBuffer, &pixmora_test::g_headerFields);
  CheckHeaderFields(file);

  BuildHexListing(pixmora_test::g_imageBuffer, &pixmora_test::g_hexListing);
  CheckHexListing(file);

  const std::string expectedMessages = pixmora_test::ReferenceCheckMessages(file);
  int result = CheckImage(pixmora_test::g_headerFields, &pixmora_test::g_checkMessages);
  CheckText(pixmora_test::g_checkMessages);
  FUZZ_CHECK(result == (expectedMessages.empty() ? 0 : -1));
  FUZZ_CHECK(Holds(pixmora_test::g_checkMessages, expectedMessages));
  if (result != 0) return 0;  // a refused image goes no further, as in the program

  static ReferenceCells cells;
  cells = pixmora_test::CellsOfFile(file);
  for (Notation notation : {Notation::Binary, Notation::Hexadecimal}) {
    for (DataOrder order : {DataOrder::RowsFromTop, DataOrder::RowsFromBottom,
                            DataOrder::ColumnsFromLeft, DataOrder::ColumnsFromRight}) {
      FUZZ_CHECK(BuildFontSource(pixmora_test::g_imageBuffer, pixmora_test::g_headerFields,
                                 notation, order, &pixmora_test::g_fontSourceText) == 0);
      FUZZ_CHECK(BuildNumberedListing(pixmora_test::g_fontSourceText,
                                      &pixmora_test::g_numberedListing) == 0);
      CheckFontSource(cells, notation, order);
    }
  }
  CheckStoredCells(cells);
  return 0;
}
