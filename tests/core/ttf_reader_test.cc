// The TrueType reader against fonts the tests build, whose glyphs are the pixels of a known font
// drawn as squares: rendered at the cells' height they give those pixels back.
#include "core/readers/ttf_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/font_formats.h"
#include "core/messages.h"
#include "tests/font_files.h"

namespace pixmora {
namespace {

using pixmora_test::ScrambledFont;
using pixmora_test::TrueTypeFile;

// Renders each message as the converter words it in English, in list order, so a test compares
// whole sentences and a changed word or a changed order fails it.
std::vector<std::string> English(const FontMessages& messages) {
  std::vector<std::string> lines;
  for (const Message& message : messages) {
    lines.push_back(MessageText(message, {MessageLanguage::English, FrontEnd::Converter}));
  }
  return lines;
}

// A font of cells of any size, pseudo-random ink.
Font ScrambledCells(int width, int height, uint32_t seed) {
  Font font(width, height);
  // Code 0 keeps no ink, so a font made here has a blank first cell whatever the seed.
  for (int code = 1; code < kGlyphCount; ++code) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // The seed is a copy, so equal arguments give equal fonts. The multiplication wraps modulo
        // 2^32, and the pixel is taken from the bits from 16 up because the low bits of such a
        // generator repeat after a few steps. About one pixel in three gets ink.
        seed = seed * 1103515245u + 12345u;
        font.SetPixel(code, x, y, (seed >> 16) % 3 == 0);
      }
    }
  }
  return font;
}

// All that one call of the reader gives back, so that a test can look at the font and at both
// message lists after a single call.
struct Read {
  // 0 when the font was read, -1 when it was refused and `refusals` says why.
  int status;
  Font font;
  FontMessages refusals;
  FontMessages warnings;
};

// The font and both lists are made anew for each call, so nothing from an earlier read can show up
// in a later check.
Read ReadTrueType(const std::vector<uint8_t>& file, const OutlineRendering& rendering,
                  CellSize cell, const FontLayout& layout, const CodePlan& plan) {
  Read read;
  read.status = ReadTrueTypeFont(file.data(), file.size(), rendering, cell, layout, plan,
                                 &read.font, &read.refusals, &read.warnings);
  return read;
}

// For tests that number codes by code point. The default cell size leaves the size of the cells to
// the rendering's pixel size.
Read ReadTrueType(const std::vector<uint8_t>& file, const OutlineRendering& rendering,
                  CellSize cell = CellSize(), FontLayout layout = FontLayout()) {
  // The plan is made from the same layout that is passed on, so the two cannot disagree about the
  // range of codes.
  return ReadTrueType(file, rendering, cell, layout, CodePlan::Numbered(layout));
}

// Whether cell `code` of `read` has the pixels of cell `source` of `font` (of the same size).
bool SameCell(const Font& read, int code, const Font& font, int source) {
  for (int y = 0; y < font.height; ++y) {
    for (int x = 0; x < font.width; ++x) {
      if (read.Pixel(code, x, y) != font.Pixel(source, x, y)) return false;
    }
  }
  return true;
}

// A single pixel of ink ends the search; a font with no pixels counts as blank.
bool BlankCell(const Font& read, int code) {
  for (int y = 0; y < read.height; ++y) {
    for (int x = 0; x < read.width; ++x) {
      if (read.Pixel(code, x, y)) return false;
    }
  }
  return true;
}

TEST(TrueTypeReader, RendersTheCellsBackAtTheirHeightMonochromeAndGrey) {
  // The widths cover one whole byte a row, part of a byte (5 and 1) and more than a byte (12),
  // since rows are stored in whole bytes.
  const Font fonts[] = {ScrambledFont(7), ScrambledCells(5, 7, 3), ScrambledCells(12, 16, 9),
                        ScrambledCells(1, 1, 4)};
  for (const Font& font : fonts) {
    SCOPED_TRACE(std::to_string(font.width) + " x " + std::to_string(font.height));
    const std::vector<uint8_t> file = TrueTypeFile(font);
    for (bool antialias : {false, true}) {
      OutlineRendering rendering;
      rendering.pixelSize = font.height;
      // At the cells' height each square falls exactly on one pixel, so antialiasing finds no
      // partly covered pixel and must give the same font as monochrome.
      rendering.antialias = antialias;
      const Read read = ReadTrueType(file, rendering);
      ASSERT_EQ(read.status, 0) << testing::PrintToString(English(read.refusals));
      EXPECT_EQ(read.font.Size(), font.Size());
      EXPECT_TRUE(read.font == font);
      EXPECT_TRUE(read.warnings.empty()) << testing::PrintToString(English(read.warnings));
    }
    // Given the cells and no pixel size, the largest size whose cells fit is the cells' height.
    const Read fitted = ReadTrueType(file, OutlineRendering(), font.Size());
    ASSERT_EQ(fitted.status, 0) << testing::PrintToString(English(fitted.refusals));
    EXPECT_TRUE(fitted.font == font);
  }
}

TEST(TrueTypeReader, InkOutsideGivenCellsIsCutAndCountedForEachCode) {
  const Font font = ScrambledFont(11);
  OutlineRendering rendering;
  // The glyphs stay 8 x 8 at this size, so cells of 5 x 6 cut them instead of scaling them down.
  rendering.pixelSize = 8;
  FontLayout layout;
  layout.first = 0x40;
  layout.last = 0x47;
  const Read read = ReadTrueType(TrueTypeFile(font), rendering, {5, 6}, layout);
  ASSERT_EQ(read.status, 0) << testing::PrintToString(English(read.refusals));
  ASSERT_EQ(read.font.Size(), (CellSize{5, 6}));
  std::vector<std::string> expected;
  for (int code = 0; code < kGlyphCount; ++code) {
    int lost = 0;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        // Codes outside 40H-47H count as having no ink. The font read still holds them, so their
        // cells must be blank, and they add nothing to `lost`.
        const bool kept = code >= layout.first && code <= layout.last && font.Pixel(code, x, y);
        if (x < 5 && y < 6) {
          ASSERT_EQ(read.font.Pixel(code, x, y), kept) << code << " " << x << " " << y;
        } else if (kept) {
          ++lost;
        }
      }
    }
    // A code that loses nothing gets no warning. One cell can lose at most 64 - 5 * 6 = 34 pixels.
    if (lost > 0) {
      char line[80];
      std::snprintf(line, sizeof line,
                    "code %02XH: %d pixels of ink fall outside the cell and are cut", code, lost);
      expected.push_back(line);
    }
  }
  // Guards the comparison below, which two empty lists would also pass.
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(English(read.warnings), expected);
}

TEST(TrueTypeReader, CollectionsOpenTheFaceAskedForAndNameHowManyThereAre) {
  const Font font = ScrambledFont(5);
  const std::vector<uint8_t> file = TrueTypeFile(font, 3);
  OutlineRendering rendering;
  rendering.pixelSize = 8;
  // Faces are numbered from 0, so 2 is the last of the three and 3, asked for below, is the first
  // that is missing.
  rendering.face = 2;
  const Read last = ReadTrueType(file, rendering);
  ASSERT_EQ(last.status, 0) << testing::PrintToString(English(last.refusals));
  EXPECT_TRUE(last.font == font);
  rendering.face = 3;
  const Read past = ReadTrueType(file, rendering);
  EXPECT_EQ(past.status, -1);
  EXPECT_EQ(English(past.refusals),
            std::vector<std::string>{"the file has no face 3: it holds 3, numbered from 0"});
}

TEST(TrueTypeReader, RefusalsSayWhy) {
  const std::vector<uint8_t> good = TrueTypeFile(ScrambledFont(3));
  std::vector<uint8_t> woff = good;
  // Only the four tag bytes change, to the 77 4F 46 46 that the refusal quotes; the rest remains a
  // good font.
  std::copy_n("wOFF", 4, woff.begin());
  // The tag at the front survives the cut, so the reader's own look at the first bytes passes and
  // the refusal has to come from FreeType.
  std::vector<uint8_t> cut(good.begin(), good.begin() + 100);
  // The character map's encoding from Unicode to symbols: a map, but not of Unicode.
  std::vector<uint8_t> symbols = good;
  // The first table record follows the 12-byte file header, and its bytes 8 to 11 hold the table's
  // offset, high byte first. This relies on the character map being the first table the builder
  // writes.
  const size_t cmap = (size_t{symbols[12 + 8]} << 24 | size_t{symbols[12 + 9]} << 16 |
                       size_t{symbols[12 + 10]} << 8 | symbols[12 + 11]);
  // The map's header takes 4 bytes and the platform number 2 more, so byte 7 is the low byte of
  // the first record's encoding number.
  symbols[cmap + 7] = 0;
  OutlineRendering sized;
  sized.pixelSize = 8;
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    OutlineRendering rendering;
    CellSize cell;
    std::vector<std::string> refusals;
  };
  const Case cases[] = {
      {"WOFF",
       woff,
       sized,
       {},
       {"not a TrueType or OpenType font: it starts with 77 4F 46 46, not 00 01 00 00, \"OTTO\", "
        "\"true\" or \"ttcf\""}},
      {"cut short",
       cut,
       sized,
       {},
       {"FreeType refuses it: not a font format it reads (error 0x02)"}},
      {"no Unicode", symbols, sized, {}, {"the font has no Unicode character map"}},
      {"no size", good, OutlineRendering(), {}, {"a TrueType font needs --pixel-size or --size"}},
      // Every pixel size of this font makes cells as high as the size itself.
      {"nothing fits",
       good,
       OutlineRendering(),
       {8, 0},
       {"no pixel size gives cells at most 0 pixels high"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Read read = ReadTrueType(c.file, c.rendering, c.cell);
    EXPECT_EQ(read.status, -1);
    EXPECT_EQ(English(read.refusals), c.refusals);
  }
  // A glyph's bitmap of more than 1020 pixels a side is not rendered.
  Font line(8, 1);
  for (int x = 0; x < 8; ++x) line.SetPixel(1, x, 0, true);
  OutlineRendering largest;
  largest.pixelSize = 255;
  const Read huge = ReadTrueType(TrueTypeFile(line), largest);
  EXPECT_EQ(huge.status, -1);
  EXPECT_EQ(English(huge.refusals),
            std::vector<std::string>{"the glyph of code 01H is 2040 x 255 pixels at this size; no "
                                     "glyph may pass 1020 pixels a side"});
  // Cells wider than 255 pixels cannot be made.
  OutlineRendering big;
  // Two pixels across give 2 * 255 = 510. That is within the 1020 a glyph may have, so the limit
  // on cells is what refuses it.
  big.pixelSize = 255;
  const Read wide = ReadTrueType(TrueTypeFile(ScrambledCells(2, 1, 1)), big);
  EXPECT_EQ(wide.status, -1);
  EXPECT_EQ(English(wide.refusals),
            std::vector<std::string>{
                "the cells would be 510 x 255 pixels; each side must be within 1-255"});
}

// A font of pseudo-random cells for the codes U+FF00-U+FFFE, the highest a character map of
// one segment can hold.
Font HighCodesFont() {
  const Font cells = ScrambledCells(6, 9, 13);
  Font font(6, 9);
  // The first code and the number of codes: 255 of them, so the last is FFFEH.
  font.SetCodes(0xFF00, 0xFF);
  for (int code = 0xFF00; code <= 0xFFFE; ++code) {
    // The source starts at its code 1, which skips the blank code 0: FF00H takes cell 1 and FFFEH
    // takes cell 255. Whole cells can be copied as bytes because both fonts are 6 x 9.
    std::copy_n(cells.Cell(code - 0xFF00 + 1), cells.CellBytes(), font.Cell(code));
  }
  return font;
}

TEST(TrueTypeReader, NumberedPast255EachCodeIsItsCodePointUpTo0xFFFF) {
  const Font font = HighCodesFont();
  OutlineRendering rendering;
  rendering.pixelSize = 9;
  FontLayout layout;
  layout.first = 0xFF00;
  // One code more than the font has, to show what happens to a code without a character.
  layout.last = 0xFFFF;
  const Read read = ReadTrueType(TrueTypeFile(font), rendering, CellSize(), layout);
  ASSERT_EQ(read.status, 0) << testing::PrintToString(English(read.refusals));
  ASSERT_EQ(read.font.first, 0xFF00);
  ASSERT_EQ(read.font.count, 0x100);
  ASSERT_EQ(read.font.Size(), font.Size());
  std::vector<CodeCharacter> characters;
  for (int code = 0xFF00; code <= 0xFFFE; ++code) {
    EXPECT_TRUE(SameCell(read.font, code, font, code)) << code;
    // FFFFH is left out here: a blank code is not listed among the font's characters.
    characters.push_back({code, static_cast<uint32_t>(code)});
  }
  EXPECT_TRUE(BlankCell(read.font, 0xFFFF));
  EXPECT_EQ(read.font.characters, characters);
  EXPECT_EQ(
      English(read.warnings),
      std::vector<std::string>{"the font has no character for 1 codes, which stay blank: FFFFH"});
}

TEST(TrueTypeReader, ByCharacterEachCodeTakesTheGlyphOfItsCharacter) {
  const Font font = HighCodesFont();
  OutlineRendering rendering;
  rendering.pixelSize = 9;
  // Codes 0x20-0x7E want characters of the font in a scrambled order, two codes the same one,
  // one a character the font lacks; the rest want none.
  std::vector<uint32_t> wanted(256, 0);
  for (int code = 0x20; code <= 0x7E; ++code) {
    // The remainder is 0 to 254, so the character lies within FF00H-FFFEH. Code 41H gives 65 * 7 %
    // 255 = 200, character FFC8H. As 7 and 255 share no factor, the 95 codes get 95 different
    // characters.
    wanted[code] = 0xFF00u + static_cast<uint32_t>(code * 7 % 255);
  }
  wanted[0x80] = wanted[0x41];
  wanted[0x81] = 0x1234;
  // This range holds each code that wants a character, so both layouts of the loop must give the
  // same result.
  FontLayout range;
  range.first = 0x20;
  range.last = 0x81;
  for (const FontLayout& layout : {FontLayout(), range}) {
    const Read read = ReadTrueType(TrueTypeFile(font), rendering, CellSize(), layout,
                                   CodePlan::ByCharacter(layout, wanted));
    ASSERT_EQ(read.status, 0) << testing::PrintToString(English(read.refusals));
    // By character the font spans codes 0 to 255 even when the layout starts at 20H.
    ASSERT_EQ(read.font.first, 0);
    ASSERT_EQ(read.font.count, 256);
    std::vector<CodeCharacter> characters;
    for (int code = 0; code < 256; ++code) {
      if (wanted[code] == 0 || wanted[code] == 0x1234) {
        EXPECT_TRUE(BlankCell(read.font, code)) << code;
        continue;
      }
      EXPECT_TRUE(SameCell(read.font, code, font, static_cast<int>(wanted[code]))) << code;
      characters.push_back({code, wanted[code]});
    }
    EXPECT_EQ(read.font.characters, characters);
    // The conversion names the characters missing; the reader does not.
    EXPECT_TRUE(read.warnings.empty()) << testing::PrintToString(English(read.warnings));
  }
}

TEST(TrueTypeReader, ByCharacterOnlyTheCharactersWantedAreRendered) {
  // Code 1 a line whose bitmap is too large at 255 pixels an em, 'A' one pixel.
  Font font(8, 1);
  for (int x = 0; x < 8; ++x) font.SetPixel(1, x, 0, true);
  // At 255 pixels an em this single pixel becomes 255 x 255, which just fits the cell.
  font.SetPixel(0x41, 0, 0, true);
  OutlineRendering largest;
  largest.pixelSize = 255;
  const CellSize cell{255, 255};
  // Numbered by code point, code 1 is rendered too, and its 2040 pixels refuse the whole font.
  // This shows that the success below comes from the plan.
  const Read numbered = ReadTrueType(TrueTypeFile(font), largest, cell);
  EXPECT_EQ(numbered.status, -1);
  std::vector<uint32_t> wanted(256, 0);
  wanted[0x80] = 0x41;
  const Read read = ReadTrueType(TrueTypeFile(font), largest, cell, FontLayout(),
                                 CodePlan::ByCharacter(FontLayout(), wanted));
  ASSERT_EQ(read.status, 0) << testing::PrintToString(English(read.refusals));
  EXPECT_FALSE(BlankCell(read.font, 0x80));
  // The font has a glyph for 41H, but that code wants none; only 80H asked for it.
  EXPECT_TRUE(BlankCell(read.font, 0x41));
  EXPECT_EQ(read.font.characters, (std::vector<CodeCharacter>{{0x80, 0x41}}));
}

TEST(TrueTypeReader, CellsTooLargeForTheCodesAreRefusedBeforeTheyAreMade) {
  OutlineRendering rendering;
  rendering.pixelSize = 8;
  FontLayout layout;
  layout.first = 0;
  layout.last = 0xFFFF;
  // 65536 codes of 255 rows of 32 bytes.
  const Read read = ReadTrueType(TrueTypeFile(ScrambledFont(3)), rendering, {255, 255}, layout);
  // 65536 * 32 * 255 is 534773760 bytes, about eight times the limit.
  EXPECT_EQ(read.status, -1);
  EXPECT_EQ(English(read.refusals),
            std::vector<std::string>{"65536 codes in cells of 255 x 255 would take " +
                                     std::to_string(65536ull * 32 * 255) +
                                     " bytes, more than the 67108864 (64 MiB) held at most"});
  // The same codes in cells that fit are read.
  const Read small = ReadTrueType(TrueTypeFile(ScrambledFont(3)), rendering, {8, 8}, layout);
  // The same codes at 8 bytes a cell take 524288 bytes, so the number of codes alone refuses
  // nothing.
  ASSERT_EQ(small.status, 0) << testing::PrintToString(English(small.refusals));
  EXPECT_EQ(small.font.count, 0x10000);
}

TEST(TrueTypeReader, RecognisesTheSfntTagsAndNotWoff) {
  struct Case {
    std::vector<uint8_t> start;
    bool recognised;
  };
  const Case cases[] = {
      {{0, 1, 0, 0, 0, 7}, true},
      {{'O', 'T', 'T', 'O', 0, 9}, true},
      {{'t', 'r', 'u', 'e', 0, 9}, true},
      {{'t', 't', 'c', 'f', 0, 1}, true},
      {{'w', 'O', 'F', 'F', 0, 1}, false},
      {{'w', 'O', 'F', '2', 0, 1}, false},
      {{0, 1, 0}, false},
      {{1, 0, 0, 0, 0, 0}, false},
  };
  // The first four bytes decide. Three bytes of a good tag are too few, and a 1 in the wrong place
  // is no tag.
  for (const Case& c : cases) {
    EXPECT_EQ(LooksLikeTrueType(c.start.data(), c.start.size()), c.recognised)
        << testing::PrintToString(c.start);
  }
}

}  // namespace
}  // namespace pixmora
