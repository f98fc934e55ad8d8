/*
 * Checks the reading of a text map from codes to characters, and the placing of glyphs at the
 * codes that want them. A CodePlan says which codes are wanted, by number or by character; a
 * GlyphPlacer built on it prepares the font, CodesOf then gives the codes for each glyph offered,
 * and Finish comes before the font's characters are read.
 */
#include "core/character_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/messages.h"
#include "core/model/code_plan.h"

namespace pixmora {
namespace {

// Numbers may be decimal or hexadecimal, and the U may be small. The entries keep the order of the
// lines and are not sorted by code; a character that cannot be shown is stored as 0.
TEST(ReadCharacterMap, LinesCommentsAndTheBoundsOfCodesAndCharacters) {
  const std::string map =
      "# a character LCD's own codes\n"
      "\n"
      "0xDF U+00B0   # degree\n"
      "  7\tu+2588\r\n"
      "0xFFFF U+10FFFF\n"
      "0 U+0041\n"
      "1 U+001F\n"  // a control character: the code stays blank
      "2 U+DFFF";   // a surrogate, on a last line without its line end
  std::vector<CodeCharacter> entries;
  Message error;
  ASSERT_EQ(ReadCharacterMap(map, &entries, &error), 0) << MessageText(error, {});
  const std::vector<CodeCharacter> expected = {{0xDF, 0xB0}, {7, 0x2588}, {0xFFFF, 0x10FFFF},
                                               {0, 0x41},    {1, 0},      {2, 0}};
  EXPECT_EQ(entries, expected);
}

TEST(ReadCharacterMap, AFaultyLineIsNamedByItsNumber) {
  struct Case {
    std::string map;
    std::string error;
  };
  // The message repeats the code as the line wrote it, but codes are compared by value: 65 repeats
  // 0x41. Empty and comment lines count in the numbering, and U+ takes four to six digits.
  const Case cases[] = {
      {"0x41 U+0041\n0x10000 U+0041\n", "line 2: code 0x10000 is outside 0-0xFFFF"},
      {"65536 U+0041\n", "line 1: code 65536 is outside 0-0xFFFF"},
      {"0x41 U+110000\n", "line 1: U+110000 is past U+10FFFF"},
      {"0x41 U+0041\n\n# again\n65 U+0042\n", "line 4: code 65 is given again, first on line 1"},
      {"0x41\n", "line 1: '0x41' is not CODE U+XXXX"},
      {"0x41 U+0041 U+0042\n", "line 1: '0x41 U+0041 U+0042' is not CODE U+XXXX"},
      {"0x41 0x0041\n", "line 1: '0x41 0x0041' is not CODE U+XXXX"},
      {"0x41 U+041\n", "line 1: '0x41 U+041' is not CODE U+XXXX"},
      {"0x41 U+0000041\n", "line 1: '0x41 U+0000041' is not CODE U+XXXX"},
      {"A U+0041\n", "line 1: 'A U+0041' is not CODE U+XXXX"},
      {"-1 U+0041\n", "line 1: '-1 U+0041' is not CODE U+XXXX"},
      {"\xB0 U+00B0\n", "line 1: '\\xB0 U+00B0' is not CODE U+XXXX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    std::vector<CodeCharacter> entries;
    Message error;
    ASSERT_EQ(ReadCharacterMap(c.map, &entries, &error), -1);
    EXPECT_EQ(MessageText(error, {}), c.error);
  }
}

TEST(GlyphPlacer, NumberedCodesTakeTheirOwnGlyphAndKeepItsCharacters) {
  FontLayout layout;
  layout.first = 0x20;
  layout.last = 0x7E;
  const CodePlan plan = CodePlan::Numbered(layout);
  Font font;
  GlyphPlacer placer(plan, &font);
  // Within 0-255 the font holds all 256 codes, whatever part the range keeps.
  EXPECT_EQ(font.first, 0);
  EXPECT_EQ(font.count, 256);
  // Two characters for one glyph: both are recorded for its code.
  const uint32_t ring[] = {0xC5, 0x212B};
  EXPECT_EQ(placer.CodesOf(0xC5, ring, 2), std::vector<int>{0xC5});
  EXPECT_TRUE(placer.CodesOf(0x100).empty());
  placer.Finish();
  const std::vector<CodeCharacter> expected = {{0xC5, 0xC5}, {0xC5, 0x212B}};
  EXPECT_EQ(font.characters, expected);

  layout.first = 0x3040;
  layout.last = 0x30FF;
  Font kana;
  GlyphPlacer beyond(CodePlan::Numbered(layout), &kana);
  EXPECT_EQ(kana.first, 0x3040);
  // 0x30FF - 0x3040 + 1 = 0xC0 codes; past 255 the font holds just the range, so the codes on
  // either side of it get nothing.
  EXPECT_EQ(kana.count, 0xC0);
  EXPECT_EQ(beyond.CodesOf(0x30A2), std::vector<int>{0x30A2});
  EXPECT_TRUE(beyond.CodesOf(0x303F).empty());
  EXPECT_TRUE(beyond.CodesOf(0x3100).empty());
}

TEST(GlyphPlacer, CodesByCharacterTakeTheFirstGlyphOfTheirCharacter) {
  FontLayout layout;
  // The index is the code and the value its character, with 0 for a code that wants none.
  std::vector<uint32_t> wanted(256, 0);
  wanted[0x41] = 0x41;
  wanted[0xC1] = 0x41;  // two codes of one character
  wanted[0xF8] = 0xB0;
  const CodePlan plan = CodePlan::ByCharacter(layout, wanted);
  EXPECT_EQ(plan.WantedCharacters(), (std::vector<uint32_t>{0x41, 0xB0}));
  Font font;
  GlyphPlacer placer(plan, &font);
  const uint32_t a[] = {0x41};
  const uint32_t degree[] = {0xB0, 0x2DA};
  // The glyph's number, 7, plays no part here. 0xB0 finds code 0xF8, and 0x2DA, which no code
  // wants, is not recorded.
  EXPECT_EQ(placer.CodesOf(7, degree, 2), std::vector<int>{0xF8});
  EXPECT_EQ(placer.CodesOf(65, a, 1), (std::vector<int>{0x41, 0xC1}));
  // A later glyph of a character already placed goes nowhere.
  EXPECT_TRUE(placer.CodesOf(300, a, 1).empty());
  EXPECT_TRUE(placer.CodesOf(0x41).empty());  // no characters said: no code by character
  placer.Finish();
  // The entries are in order of code, although the degree glyph was placed first.
  const std::vector<CodeCharacter> expected = {{0x41, 0x41}, {0xC1, 0x41}, {0xF8, 0xB0}};
  EXPECT_EQ(font.characters, expected);
  // The pair bounds a half-open run of the code's entries, so the difference is their number.
  const auto of = CharactersOf(font, 0xC1);
  ASSERT_EQ(of.second - of.first, 1);
  EXPECT_EQ(of.first->codePoint, 0x41u);
}

}  // namespace
}  // namespace pixmora
