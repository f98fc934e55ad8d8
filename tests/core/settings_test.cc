/*
 * Runs lists of settings through TakeSettings and checks the options it fills or the refusals it
 * returns. Given first turns names into rows of the settings table; TakeSettings then judges each
 * value by itself, and applies the rules between settings only when no value was refused. It
 * returns 0 when everything is accepted and -1 when there are refusals. Default MessageWords give
 * the converter's English, so a test names its words only where it wants another language or the
 * page.
 */
#include "core/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/messages.h"

namespace pixmora {
namespace {

// A setting may leave its value out, as preview does, and gets an empty one. An unknown name fails
// the test but stays out of the list, so TakeSettings is never handed a null row.
std::vector<GivenSetting> Given(const std::vector<std::vector<std::string>>& settings) {
  std::vector<GivenSetting> given;
  for (const std::vector<std::string>& each : settings) {
    const SettingRow* row = FindSetting(each[0]);
    EXPECT_NE(row, nullptr) << each[0];
    if (row != nullptr) given.push_back({row, each.size() > 1 ? each[1] : "", ""});
  }
  return given;
}

// A base with format bin breaks a rule between settings, as the next test shows, yet it goes
// unreported here: int and 9-3 are refused as values, so the rules are not reached. The refusals
// carry 1 and 3, the places of name and range in the list.
TEST(TakeSettings, EveryRefusedValueInTheOrderGivenBeforeAnyRuleBetweenThem) {
  const std::vector<GivenSetting> given =
      Given({{"format", "bin"}, {"name", "int"}, {"base", "1"}, {"range", "9-3"}});
  ConversionOptions options;
  std::vector<SettingRefusal> refusals;
  ASSERT_EQ(TakeSettings(given, OutputTarget(), &options, &refusals), -1);
  ASSERT_EQ(refusals.size(), 2u);
  EXPECT_EQ(MessageText(refusals[0].message, {}),
            "--name 'int': not a C identifier, or a keyword of C or C++");
  EXPECT_EQ(refusals[0].at, 1u);
  EXPECT_EQ(MessageText(refusals[1].message, {}),
            "--range '9-3': the first code is after the last");
  EXPECT_EQ(refusals[1].at, 3u);
}

// Each value here is acceptable alone: lda is a good name until the format is asm-ca65, where it
// is an instruction. Two rows turn on the output: without a named file, header-file is refused for
// that; with one, preview rules it out.
TEST(TakeSettings, RulesBetweenSettingsComeOnceEveryValuePassed) {
  struct Case {
    std::vector<std::vector<std::string>> given;
    bool outputNamed;
    std::string error;
  };
  const Case cases[] = {
      {{{"format", "bin"}, {"base", "1"}},
       false,
       "option '--base' means nothing for --format bin (only for ihex)"},
      {{{"from", "psf"}, {"hexdump"}},
       false,
       "options '--hexdump' and '--header' read BMP files only, not --from psf"},
      {{{"header-file", "f.h"}},
       false,
       "option '--header-file' needs -o: the source includes the header by name"},
      {{{"preview"}, {"header-file", "f.h"}},
       true,
       "option '--header-file' goes with the source only"},
      {{{"format", "asm-ca65"}, {"name", "lda"}}, false, "--name 'lda': not a label of asm-ca65"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    ConversionOptions options;
    OutputTarget output;
    output.named = c.outputNamed;
    output.file = "f.c";
    std::vector<SettingRefusal> refusals;
    const std::vector<GivenSetting> given = Given(c.given);
    ASSERT_EQ(TakeSettings(given, output, &options, &refusals), -1);
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(MessageText(refusals[0].message, {}), c.error);
    // A rule belongs to no single setting, so its refusal carries the size of the list, one past
    // the last index. Code that looks up the setting by this number must compare it with the size
    // first.
    EXPECT_EQ(refusals[0].at, given.size());
  }
}

TEST(TakeSettings, SizeIsWidthByHeightEachOneTo255) {
  struct Case {
    std::string value;
    CellSize taken;     // when accepted
    std::string error;  // empty: accepted
  };
  // Both numbers are decimal, with leading zeros allowed, and stand on either side of x or X. So
  // 0x8 is width 0 and height 8, not a hexadecimal 8, and is refused for its range. A minus sign,
  // a space or a second x is a fault of form, and the message then shows the form instead of the
  // range.
  const Case cases[] = {
      {"8x16", {8, 16}, ""},
      {"1x1", {1, 1}, ""},
      {"255x255", {255, 255}, ""},
      {"16X32", {16, 32}, ""},
      {"008x0016", {8, 16}, ""},
      {"", {}, ""},
      {"0x8", {}, "--size '0x8': 0 is outside 1-255"},
      {"8x0", {}, "--size '8x0': 0 is outside 1-255"},
      {"256x8", {}, "--size '256x8': 256 is outside 1-255"},
      {"8x256", {}, "--size '8x256': 256 is outside 1-255"},
      {"8x1000", {}, "--size '8x1000': 1000 is outside 1-255"},
      {"8x", {}, "--size '8x': must be WIDTHxHEIGHT, as 8x16"},
      {"x8", {}, "--size 'x8': must be WIDTHxHEIGHT, as 8x16"},
      {"8*16", {}, "--size '8*16': must be WIDTHxHEIGHT, as 8x16"},
      {"8", {}, "--size '8': must be WIDTHxHEIGHT, as 8x16"},
      {"8x16x2", {}, "--size '8x16x2': must be WIDTHxHEIGHT, as 8x16"},
      {"-8x8", {}, "--size '-8x8': must be WIDTHxHEIGHT, as 8x16"},
      {"8 x 16", {}, "--size '8 x 16': must be WIDTHxHEIGHT, as 8x16"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    ConversionOptions options;
    std::vector<SettingRefusal> refusals;
    const int result =
        TakeSettings(Given({{"size", c.value}}), OutputTarget(), &options, &refusals);
    if (c.error.empty()) {
      ASSERT_EQ(result, 0);
      // For the empty value this compares with a default CellSize, so an empty size must leave the
      // cell in that state.
      EXPECT_EQ(options.cell, c.taken);
    } else {
      ASSERT_EQ(result, -1);
      ASSERT_EQ(refusals.size(), 1u);
      EXPECT_EQ(MessageText(refusals[0].message, {}), c.error);
    }
  }
}

TEST(TakeSettings, CharacterSetsMissingCharactersAndRangesPast255) {
  struct Case {
    std::vector<std::vector<std::string>> given;
    std::string error;  // empty: accepted
  };
  // The code limit of 255 comes with cp437; with unicode, or with no set at all, a range may run
  // to 0xFFFF. A missing character fails on form before its value counts: U+FFF has 3 digits and
  // U+0010FFFF has 8. U+110000, U+D800 and U+009F have the right form but are past the end, a
  // surrogate and a control character.
  const Case cases[] = {
      {{{"from", "psf"}, {"charset", "KOI8-R"}}, ""},
      {{{"from", "psf"}, {"charset", "koi8-x"}},
       "--charset 'koi8-x': no such character set (--charset list names them)"},
      {{{"from", "bdf"}, {"charset", "cp437"}, {"range", "0-255"}}, ""},
      {{{"from", "bdf"}, {"charset", "cp437"}, {"range", "0-256"}},
       "--range '0-256' goes past 255, the last code of the character set cp437"},
      {{{"from", "bdf"}, {"charset", "unicode"}, {"range", "0x100-0xFFFF"}}, ""},
      {{{"from", "bdf"}, {"range", "0x100-0xFFFF"}}, ""},
      {{{"from", "ttf"}, {"pixel-size", "8"}, {"charset", "cp437"}, {"missing", "U+FFFD"}}, ""},
      {{{"from", "ttf"}, {"pixel-size", "8"}, {"map", "lcd.map"}, {"missing", "u+10ffff"}}, ""},
      {{{"from", "pcf"}, {"missing", "U+FFFD"}},
       "--missing needs --charset or --map, which give each code its character"},
      {{{"from", "pcf"}, {"charset", "cp437"}, {"missing", "U+110000"}},
       "--missing 'U+110000': not a character a glyph can be (a control character, a "
       "surrogate, or past U+10FFFF)"},
      {{{"from", "pcf"}, {"charset", "cp437"}, {"missing", "U+D800"}},
       "--missing 'U+D800': not a character a glyph can be (a control character, a "
       "surrogate, or past U+10FFFF)"},
      {{{"from", "pcf"}, {"charset", "cp437"}, {"missing", "U+009F"}},
       "--missing 'U+009F': not a character a glyph can be (a control character, a "
       "surrogate, or past U+10FFFF)"},
      {{{"from", "pcf"}, {"charset", "cp437"}, {"missing", "U+FFF"}},
       "--missing 'U+FFF': not a character as U+XXXX (4 to 6 hex digits)"},
      {{{"from", "pcf"}, {"charset", "cp437"}, {"missing", "U+0010FFFF"}},
       "--missing 'U+0010FFFF': not a character as U+XXXX (4 to 6 hex digits)"},
      {{{"from", "pcf"}, {"charset", "cp437"}, {"missing", "0xB0"}},
       "--missing '0xB0': not a character as U+XXXX (4 to 6 hex digits)"},
      {{{"from", "image"}, {"charset", "cp437"}},
       "option '--charset' means nothing for --from image (only for psf, bdf, pcf, ttf)"},
      {{{"from", "c"}, {"map", "lcd.map"}},
       "option '--map' means nothing for --from c (only for psf, bdf, pcf, ttf)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    ConversionOptions options;
    std::vector<SettingRefusal> refusals;
    const int result = TakeSettings(Given(c.given), OutputTarget(), &options, &refusals);
    if (c.error.empty()) {
      EXPECT_EQ(result, 0);
      EXPECT_TRUE(refusals.empty());
    } else {
      ASSERT_EQ(result, -1);
      ASSERT_EQ(refusals.size(), 1u);
      EXPECT_EQ(MessageText(refusals[0].message, {}), c.error);
    }
  }
}

TEST(TakeSettings, ABitmapPast255HoldsTheRangesCodesUpTo256OfThem) {
  struct Case {
    std::vector<std::vector<std::string>> given;
    std::string error;  // empty: accepted
  };
  // The count is last - first + 1: 0xFF-0x1FF is 511 - 255 + 1 = 257, one too many, while
  // 0x100-0x1FF is exactly 256. The number of codes is limited, not how high they go, so
  // 0xFF01-0xFFFF passes with 255. The to-bmp setting is held to the same limit, and bin takes all
  // 65536.
  const Case cases[] = {
      {{{"format", "bmp"}, {"range", "0-255"}}, ""},
      {{{"format", "bmp"}, {"range", "0x100-0x1FF"}}, ""},
      {{{"format", "bmp"}, {"range", "0xFF01-0xFFFF"}}, ""},
      {{{"format", "bmp"}, {"range", "0xFF-0x1FF"}},
       "--range '0xFF-0x1FF' holds 257 codes; a BMP of codes past 255 holds 256 at most"},
      {{{"to-bmp"}, {"layout", "grid"}, {"range", "0-0xFFFF"}},
       "--range '0-0xFFFF' holds 65536 codes; a BMP of codes past 255 holds 256 at most"},
      {{{"format", "bin"}, {"range", "0-0xFFFF"}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    ConversionOptions options;
    std::vector<SettingRefusal> refusals;
    const int result = TakeSettings(Given(c.given), OutputTarget(), &options, &refusals);
    if (c.error.empty()) {
      // The text after the expectation is made only when it fails. The list may be empty even
      // then, so a blank Message stands in and element 0 is not read.
      EXPECT_EQ(result, 0) << MessageText(refusals.empty() ? Message() : refusals[0].message, {});
      continue;
    }
    ASSERT_EQ(result, -1);
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(MessageText(refusals[0].message, {}), c.error);
  }
  // The page names its control; both say it in Japanese too.
  ConversionOptions options;
  std::vector<SettingRefusal> refusals;
  ASSERT_EQ(TakeSettings(Given({{"format", "bmp"}, {"range", "0x100-0x200"}}), OutputTarget(),
                         &options, &refusals),
            -1);
  ASSERT_EQ(refusals.size(), 1u);
  const Message& message = refusals[0].message;
  EXPECT_EQ(MessageText(message, {MessageLanguage::English, FrontEnd::Page}),
            "Range '0x100-0x200' holds 257 codes; a BMP of codes past 255 holds 256 at most");
  EXPECT_EQ(MessageText(message, {MessageLanguage::Japanese, FrontEnd::Converter}),
            "--range '0x100-0x200' は 257 個のコードです。255 を超えるコードの BMP は 256 "
            "個までです");
  EXPECT_EQ(MessageText(message, {MessageLanguage::Japanese, FrontEnd::Page}),
            "Range '0x100-0x200' は 257 個のコードです。255 を超えるコードの BMP は 256 "
            "個までです");
}

TEST(TakeSettings, ColumnBytesGoWithTheColumnsOrdersOnly) {
  struct Case {
    std::string order;
    std::string columnBytes;
    std::string error;  // empty: accepted
  };
  // The order decides whether the setting has a meaning: by-page is good with columns and refused
  // with rows. The value by-row is refused by itself, with the choices listed, although its order
  // would allow the setting.
  const Case cases[] = {
      {"columns-from-left", "by-column", ""},
      {"columns-from-right", "by-page", ""},
      {"rows-from-top", "by-page",
       "option '--column-bytes' means nothing for --order rows-from-top (only for the columns "
       "orders)"},
      {"rows-from-bottom", "by-column",
       "option '--column-bytes' means nothing for --order rows-from-bottom (only for the columns "
       "orders)"},
      {"columns-from-left", "by-row", "--column-bytes 'by-row': must be one of by-page, by-column"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order + " " + c.columnBytes);
    ConversionOptions options;
    std::vector<SettingRefusal> refusals;
    const int result = TakeSettings(Given({{"order", c.order}, {"column-bytes", c.columnBytes}}),
                                    OutputTarget(), &options, &refusals);
    if (c.error.empty()) {
      ASSERT_EQ(result, 0);
      // Only by-column and by-page are accepted above, so a value that is not the first is the
      // second.
      EXPECT_EQ(options.layout.columnBytes,
                c.columnBytes == "by-column" ? ColumnBytes::ByColumn : ColumnBytes::ByPage);
    } else {
      ASSERT_EQ(result, -1);
      ASSERT_EQ(refusals.size(), 1u);
      EXPECT_EQ(MessageText(refusals[0].message, {}), c.error);
    }
  }
}

// SDCC marks data in code memory with __code, and C code that reads the table needs that in its
// declaration. The qualifier follows from the format; no setting in the list asks for it.
TEST(TakeSettings, TheHeaderOfAnSdasTableDeclaresItInCodeMemory) {
  ConversionOptions options;
  OutputTarget output;
  output.named = true;
  output.file = "out/font.asm";
  std::vector<SettingRefusal> refusals;
  ASSERT_EQ(TakeSettings(Given({{"format", "asm-sdas"}, {"header-file", "out/font.h"}}), output,
                         &options, &refusals),
            0);
  EXPECT_EQ(options.format, OutputFormat::AsmSdas);
  // Source and header are both in out/, and the name kept for the header is without the directory.
  EXPECT_EQ(options.declaration.headerName, "font.h");
  EXPECT_EQ(options.declaration.qualifier, "__code");
  // The list gives no name, so this is the default.
  EXPECT_EQ(options.declaration.name, "pixmora");
}

}  // namespace
}  // namespace pixmora
