// The fuzz entry point of the font readers: one input is the bytes of a font file, given to
// every reader of the input format table alike, and again with the codes taking glyphs by
// character to those that say which character each glyph is (PSF, BDF, PCF). Each must refuse
// with messages or succeed with none, and what it reads must hold up: --from auto recognises
// what the PSF, BDF and image readers take, a plain PSF font's glyphs are its bytes, the codes
// are the plan's with the characters each wanted, each glyph's box of a font's metrics lies in
// its cell and holds its ink, and every font of codes 0-255 read survives the BMP writer (strip
// and sheet) and the converter's own source text read back as a C array. A broken rule aborts,
// which libFuzzer reports as a crash and the corpus replay as a failed test.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/font_formats.h"
#include "core/model/byte_order.h"
#include "core/model/code_plan.h"
#include "core/model/font_model.h"
#include "core/readers/c_array_reader.h"
#include "core/readers/picture_reader.h"
#include "core/strip/image_buffer.h"
#include "core/strip/image_check.h"
#include "core/strip/strip_font.h"
#include "core/text/charset_tables.h"
#include "core/writers/bmp_writer.h"
#include "core/writers/font_source.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/metrics_check.h"
#include "tests/strip_buffers.h"

namespace pixmora {
namespace {

bool SameFont(const Font& a, const Font& b) { return a == b; }

// 0 with no messages, or -1 with at least one, each a single non-empty line in either language.
void CheckVerdict(int result, const FontMessages& messages) {
  FUZZ_CHECK(result == 0 || result == -1);
  FUZZ_CHECK((result == 0) == messages.empty());
  for (const Message& message : messages) {
    for (MessageLanguage language : {MessageLanguage::English, MessageLanguage::Japanese}) {
      const std::string line = MessageText(message, {language, FrontEnd::Converter});
      FUZZ_CHECK(!line.empty());
      FUZZ_CHECK(line.find('\n') == std::string::npos);
    }
  }
}

// A plain (not compressed) PSF font read in its own size has its cells as the bytes after its
// header, from the header fields as the file format defines them: rows of ceil(width / 8)
// bytes, pixel x of a row at bit 7 - x % 8 of byte x / 8; glyphs past the count are blank.
void CheckPsfCells(const uint8_t* data, size_t size, const Font& font) {
  uint64_t start = 0;
  uint64_t count = 0;
  int width = 8;
  int height = 0;
  if (size >= 4 && data[0] == 0x72 && data[1] == 0xB5 && data[2] == 0x4A && data[3] == 0x86) {
    start = ReadU32Le(data, 8);
    count = ReadU32Le(data, 16);
    height = static_cast<int>(ReadU32Le(data, 24));
    width = static_cast<int>(ReadU32Le(data, 28));
  } else if (size >= 2 && data[0] == 0x36 && data[1] == 0x04) {
    start = 4;
    count = (data[2] & 1) ? 512 : 256;
    height = data[3];
  } else {
    return;  // gzip: the contents are not at hand here
  }
  FUZZ_CHECK(font.width == width && font.height == height);
  const uint64_t rowBytes = (static_cast<uint64_t>(width) + 7) / 8;
  for (uint64_t code = 0; code < kGlyphCount; ++code) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const uint64_t at = start + (code * height + y) * rowBytes + x / 8;
        const bool ink = code < count && ((data[at] >> (7 - x % 8)) & 1) != 0;
        FUZZ_CHECK(font.Pixel(static_cast<int>(code), x, y) == ink);
      }
    }
  }
}

// The font's stored bytes in the layout, as a C array, read back as the font in cells of its
// size.
void CheckCArrayRoundTrip(const Font& font, FontLayout layout) {
  layout.first = 0;
  layout.last = kGlyphCount - 1;
  layout.invert = false;
  std::vector<uint8_t> stored(StoredCellBytes(font.Size(), layout) * kGlyphCount);
  StoreFont(font, layout, stored.data());
  std::string text = "const unsigned char f[] = {";
  for (uint8_t value : stored) text += std::to_string(value) + ",";
  text += "};";
  static Font back;
  FontMessages messages;
  FUZZ_CHECK(ReadCArrayFont(reinterpret_cast<const uint8_t*>(text.data()), text.size(), layout,
                            font.Size(), &back, &messages) == 0);
  FUZZ_CHECK(SameFont(back, font));
}

// The strip passes the dialog's checks and gathers back; the sheet reads back as an image; the
// converter's source of the strip, in the layout the input chose, reads back as a C array.
void CheckFontSurvives(const Font& font, const FontLayout& layout) {
  CheckCArrayRoundTrip(font, layout);
  // The strip and the sheet of cells of any size read back as a picture of cells of that size;
  // the dialog's checks and the strict source are of 8 x 8 cells.
  if (font.Size() != CellSize{8, 8}) {
    static Font read;
    for (SheetLayout sheetLayout : {SheetLayout::Strip, SheetLayout::Grid}) {
      std::vector<uint8_t> picture = WriteBmpFont(font, sheetLayout);
      FontMessages messages;
      FUZZ_CHECK(ReadPictureFont(picture.data(), picture.size(), font.Size(), &read, &messages) ==
                 0);
      FUZZ_CHECK(SameFont(read, font));
    }
    return;
  }
  std::vector<uint8_t> strip = WriteBmpFont(font, SheetLayout::Strip);
  LoadImageBytes(strip.data(), strip.size(), &pixmora_test::g_imageBuffer);
  ReadHeaderFields(pixmora_test::g_imageBuffer, &pixmora_test::g_headerFields);
  FUZZ_CHECK(CheckImage(pixmora_test::g_headerFields, &pixmora_test::g_checkMessages) == 0);
  static Font back;
  GatherFont(pixmora_test::g_imageBuffer, pixmora_test::g_headerFields, &back);
  FUZZ_CHECK(SameFont(back, font));

  std::vector<uint8_t> sheet = WriteBmpFont(font, SheetLayout::Grid);
  FontMessages messages;
  FUZZ_CHECK(ReadPictureFont(sheet.data(), sheet.size(), {}, &back, &messages) == 0);
  FUZZ_CHECK(SameFont(back, font));

  FUZZ_CHECK(BuildFontSource(pixmora_test::g_imageBuffer, pixmora_test::g_headerFields,
                             Notation::Hexadecimal, layout.order,
                             &pixmora_test::g_fontSourceText) == 0);
  FontLayout sourceLayout;
  sourceLayout.order = layout.order;
  FUZZ_CHECK(ReadCArrayFont(reinterpret_cast<const uint8_t*>(pixmora_test::g_fontSourceText.bytes),
                            pixmora_test::g_fontSourceText.length, sourceLayout, {}, &back,
                            &messages) == 0);
  FUZZ_CHECK(SameFont(back, font));
}

// The codes of a font read through a plan are the plan's, their cells all there, and the
// characters noted are in code order on codes held; by character, each is the character its
// code wanted, and none is a character no glyph can be.
void CheckPlacedCodes(const Font& font, const CodePlan& plan) {
  FUZZ_CHECK(font.first == plan.first() && font.count == plan.count());
  FUZZ_CHECK(font.cells.size() == font.CellBytes() * static_cast<size_t>(font.count));
  pixmora_fuzz::CheckMetrics(font);
  for (size_t i = 0; i < font.characters.size(); ++i) {
    const CodeCharacter& said = font.characters[i];
    FUZZ_CHECK(font.Holds(said.code));
    FUZZ_CHECK(i == 0 || font.characters[i - 1].code <= said.code);
    FUZZ_CHECK(IsGlyphCharacter(said.codePoint));
    if (plan.byCharacter()) FUZZ_CHECK(plan.Wanted(said.code) == said.codePoint);
  }
}

// A plan by character from the input's length: cp437's codes, `unicode` over 0-255, or
// `unicode` over a range beyond 255.
CodePlan PlanByCharacter(size_t size) {
  FontLayout layout;
  const CharsetRow* charset = FindCharset((size / 3) % 3 == 0 ? "cp437" : "unicode");
  if ((size / 3) % 3 == 2) {
    layout.first = 0x100;
    layout.last = 0x1FF;
  }
  std::vector<uint32_t> wanted;
  for (int code = layout.first; code <= layout.last; ++code) {
    wanted.push_back(CodePointOf(*charset, static_cast<uint32_t>(code)));
  }
  return CodePlan::ByCharacter(layout, std::move(wanted));
}

}  // namespace
}  // namespace pixmora

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pixmora;
  // The C reader's layout comes from the input's length, so that every order, bit order and a
  // narrower range are all reached.
  FontLayout layout;
  layout.order = static_cast<DataOrder>(size % 4);
  layout.bitOrder = (size / 4) % 2 == 0 ? BitOrder::MsbFirst : BitOrder::LsbFirst;
  if ((size / 8) % 4 == 3) {
    layout.first = 0x20;
    layout.last = 0x7E;
  }
  layout.columnBytes = (size / 32) % 2 == 0 ? ColumnBytes::ByPage : ColumnBytes::ByColumn;
  // --size from the length too: none, or cells that fit some seeds' glyphs, cut others' or
  // take a C array's or a picture's bytes of that size.
  const CellSize sizes[] = {{}, {}, {8, 16}, {6, 13}, {12, 6}, {16, 32}, {1, 1}, {255, 2}};
  const CellSize cell = sizes[(size / 64) % std::size(sizes)];
  const FontFormat recognised = RecogniseFontFormat(data, size);
  for (const FontFormatInfo& info : kFontFormats) {
    if (info.read == nullptr) continue;
    const FontFormat format = info.format;
    static Font font;
    FontMessages messages;
    int result = info.read(data, size, {layout, cell}, &font, &messages);
    CheckVerdict(result, messages);
    if (result != 0) continue;
    // The cells are the size given, or else within 1-255.
    if (cell.Given()) FUZZ_CHECK(font.Size() == cell);
    FUZZ_CHECK(font.width >= kMinCellSide && font.width <= kMaxCellSide);
    FUZZ_CHECK(font.height >= kMinCellSide && font.height <= kMaxCellSide);
    FUZZ_CHECK(font.cells.size() == font.CellBytes() * kGlyphCount);
    // What the PSF, BDF and image readers take, --from auto takes as theirs: their signatures
    // cannot start any format that is checked before them.
    if (format == FontFormat::Psf || format == FontFormat::Bdf || format == FontFormat::Pcf) {
      FUZZ_CHECK(recognised == format);
    }
    if (format == FontFormat::Picture) {
      FUZZ_CHECK(recognised == FontFormat::Picture || recognised == FontFormat::Bmp);
    }
    if (format == FontFormat::Psf && !cell.Given()) CheckPsfCells(data, size, font);
    if (format == FontFormat::C) {
      // Codes outside the range stay blank.
      for (int code = 0; code < kGlyphCount; ++code) {
        if (code >= layout.first && code <= layout.last) continue;
        const uint8_t* cell = font.Cell(code);
        for (size_t i = 0; i < font.CellBytes(); ++i) FUZZ_CHECK(cell[i] == 0);
      }
    }
    CheckPlacedCodes(font, CodePlan());
    CheckFontSurvives(font, layout);
  }
  // The readers that say which character each glyph is, once more with the codes taking glyphs
  // by character (the TrueType reader has its own target).
  const CodePlan byCharacter = PlanByCharacter(size);
  for (const FontFormatInfo& info : kFontFormats) {
    if (info.read == nullptr || !FontFormatTakes(info, "charset") ||
        info.format == FontFormat::TrueType) {
      continue;
    }
    static Font font;
    FontMessages messages;
    ReadRequest request{layout, cell};
    request.plan = byCharacter;
    const int result = info.read(data, size, request, &font, &messages);
    CheckVerdict(result, messages);
    if (result != 0) continue;
    if (cell.Given()) FUZZ_CHECK(font.Size() == cell);
    CheckPlacedCodes(font, byCharacter);
    if (font.first == 0 && font.count == kGlyphCount) CheckFontSurvives(font, layout);
  }
  return 0;
}
