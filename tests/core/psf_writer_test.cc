// The PSF 2 console font, byte for byte against the file built here from the format's
// description: a 32-byte little-endian header (magic 72 B5 4A 86, version 0, header size,
// flags, glyph count, bytes a glyph, height, width), glyph n the cell of code n (rows from the
// top, the leftmost pixel in bit 7), and with flag 1 the Unicode table: for each glyph the UTF-8
// of each of its characters, then FF.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/conversion.h"
#include "core/output_format.h"

namespace pixmora {
namespace {

std::string Le32(uint32_t value) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  return bytes;
}

std::string Header(uint32_t flags, uint32_t glyphs, uint32_t glyphBytes, uint32_t height,
                   uint32_t width) {
  return Le32(0x864AB572) + Le32(0) + Le32(32) + Le32(flags) + Le32(glyphs) + Le32(glyphBytes) +
         Le32(height) + Le32(width);
}

// UTF-8 literals as bytes.
std::string Utf8(const char* text) { return text; }

// A 10 x 3 font of the codes given: code c's rows are c, ~c and (c * 7) & 0x3FF as 10-bit
// numbers, the high bit leftmost.
Font TestFont(int first, int count) {
  Font font(10, 3);
  font.SetCodes(first, count);
  for (int code = first; code < first + count; ++code) {
    const int rows[3] = {code & 0x3FF, ~code & 0x3FF, (code * 7) & 0x3FF};
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 10; ++x) font.SetPixel(code, x, y, ((rows[y] >> (9 - x)) & 1) != 0);
    }
  }
  return font;
}

// Code c's glyph as the file holds it: each row two bytes, its 10 bits from bit 7 of the first.
std::string Glyph(int code, bool invert) {
  std::string bytes;
  const int rows[3] = {code & 0x3FF, ~code & 0x3FF, (code * 7) & 0x3FF};
  for (int row : rows) {
    if (invert) row = ~row & 0x3FF;
    bytes += static_cast<char>(row >> 2);
    bytes += static_cast<char>((row & 3) << 6);
  }
  return bytes;
}

std::string Written(const Font& font, const FontLayout& layout) {
  ConversionOptions options;
  options.format = OutputFormat::Psf;
  options.layout = layout;
  options.quiet = true;
  ConversionResult result;
  EXPECT_EQ(ConvertReadFont(font, false, options, MessageWords(), &result), 0);
  EXPECT_EQ(FormatInfo(OutputFormat::Psf).length(font, options), result.text.size());
  return result.text;
}

TEST(PsfWriter, AFontWithoutCharactersHasNoTable) {
  const Font font = TestFont(0, 256);
  std::string expected = Header(0, 256, 6, 3, 10);
  for (int code = 0; code < 256; ++code) expected += Glyph(code, false);
  EXPECT_EQ(Written(font, FontLayout()), expected);
}

TEST(PsfWriter, GlyphsOfARangeStandAtTheirCodesWithTheirCharacters) {
  Font font = TestFont(0, 256);
  // Code 41H is two characters, 42H none, 43H a Japanese one; 50H lies outside the range.
  font.characters = {{0x41, 0x41}, {0x41, 0x391}, {0x43, 0x3042}, {0x50, 0x50}};
  FontLayout layout;
  layout.first = 0x41;
  layout.last = 0x43;
  layout.invert = true;
  std::string expected = Header(1, 256, 6, 3, 10);
  for (int code = 0; code < 256; ++code) {
    expected += code >= 0x41 && code <= 0x43 ? Glyph(code, true) : std::string(6, '\0');
  }
  for (int code = 0; code < 256; ++code) {
    if (code == 0x41) expected += Utf8(u8"AΑ");
    if (code == 0x43) expected += Utf8(u8"あ");
    expected += '\xFF';
  }
  EXPECT_EQ(Written(font, layout), expected);
}

TEST(PsfWriter, CodesPast255MakeAFontOf512Glyphs) {
  Font font = TestFont(0x1FE, 2);
  font.characters = {{0x1FE, 0x1F600}};
  FontLayout layout;
  layout.first = 0x1FE;
  layout.last = 0x1FF;
  std::string expected = Header(1, 512, 6, 3, 10);
  for (int code = 0; code < 512; ++code) {
    expected += code >= 0x1FE ? Glyph(code, false) : std::string(6, '\0');
  }
  for (int code = 0; code < 512; ++code) {
    if (code == 0x1FE) expected += Utf8(u8"😀");
    expected += '\xFF';
  }
  EXPECT_EQ(Written(font, layout), expected);
}

}  // namespace
}  // namespace pixmora
