// The u8x8 font's header file as a whole text, against the text built here from the pixels:
// the four header bytes (first code, last code, tiles across, tiles down), then each code's
// tiles, tile rows from the top and each row from the left, a tile 8 column bytes from the left
// with the top pixel in bit 0.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/conversion.h"
#include "core/output_format.h"

namespace pixmora {
namespace {

// Pixel (x, y) of code c in the test's font: a pattern no two codes share.
bool Ink(int code, int x, int y) { return ((x * 3 + y * 5 + code) % 7) < 3; }

Font TestFont(int width, int height) {
  Font font(width, height);
  for (int code = 0; code < 256; ++code) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) font.SetPixel(code, x, y, Ink(code, x, y));
    }
  }
  return font;
}

std::string Hex(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X,", value);
  return text;
}

std::string Expected(int width, int height, int first, int last, const std::string& name,
                     bool progmem) {
  const int across = width / 8;
  const int down = height / 8;
  char title[160];
  std::snprintf(title, sizeof title,
                "/* u8x8 font of %d x %d pixels (%d x %d tiles), codes %02XH-%02XH: include after "
                "u8g2's header */\r\n",
                width, height, across, down, first, last);
  std::string text = title;
  text += "const uint8_t " + name + "[4 + " + std::to_string(last - first + 1) + " * " +
          std::to_string(across * down * 8) + "]" + (progmem ? " U8X8_PROGMEM" : "") + " = {\r\n";
  text += "\t" + Hex(first) + " " + Hex(last) + " " + Hex(across) + " " + Hex(down) + "\r\n";
  for (int code = first; code <= last; ++code) {
    char comment[32];
    std::snprintf(comment, sizeof comment, "\t/* %02XH */\r\n", code);
    text += comment;
    for (int row = 0; row < down; ++row) {
      for (int column = 0; column < across; ++column) {
        text += "\t";
        for (int i = 0; i < 8; ++i) {
          int byte = 0;
          for (int bit = 0; bit < 8; ++bit) {
            if (Ink(code, column * 8 + i, row * 8 + bit)) byte |= 1 << bit;
          }
          text += (i > 0 ? " " : "") + Hex(byte);
        }
        text += "\r\n";
      }
    }
  }
  return text + "};\r\n";
}

TEST(U8x8Writer, TheHeaderFileHoldsEachCodesTilesRowByRow) {
  struct Case {
    int width, height, first, last;
    const char* name;
    bool progmem;
  };
  const Case cases[] = {
      {8, 8, 0, 255, "pixmora", false},
      {8, 16, 0x20, 0x7E, "vga16", true},
      {24, 16, 0x41, 0x43, "wide", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    ConversionOptions options;
    options.format = OutputFormat::U8x8;
    options.layout.first = c.first;
    options.layout.last = c.last;
    options.declaration.name = c.name;
    options.declaration.progmem = c.progmem;
    const Font font = TestFont(c.width, c.height);
    ConversionResult result;
    ASSERT_EQ(ConvertReadFont(font, false, options, MessageWords(), &result), 0);
    EXPECT_EQ(result.text, Expected(c.width, c.height, c.first, c.last, c.name, c.progmem));
    EXPECT_EQ(FormatInfo(OutputFormat::U8x8).length(font, options), result.text.size());
  }
}

TEST(U8x8Writer, CellsOfPartTilesAreRefusedNamingTheNextThatAreWhole) {
  ConversionOptions options;
  options.format = OutputFormat::U8x8;
  options.quiet = true;
  ConversionResult result;
  EXPECT_EQ(ConvertReadFont(TestFont(8, 14), false, options, MessageWords(), &result), -1);
  ASSERT_EQ(result.refusals.size(), 1u);
  EXPECT_EQ(result.refusals[0].text,
            "cells of 8x14 are not whole 8 x 8 tiles, as a u8x8 font's are: --size 8x16 places "
            "the font in the next that are");
  EXPECT_TRUE(result.text.empty());
  ConvertReadFont(TestFont(8, 14), false, options, {MessageLanguage::Japanese, FrontEnd::Converter},
                  &result);
  ASSERT_EQ(result.refusals.size(), 1u);
  EXPECT_EQ(result.refusals[0].text,
            "8x14 のセルは u8x8 フォントのように 8 x 8 のタイルでちょうど分けられません。"
            "--size 8x16 で次に大きいそのようなセルに置けます");
}

}  // namespace
}  // namespace pixmora
