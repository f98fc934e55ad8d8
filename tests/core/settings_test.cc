#include "core/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/messages.h"

namespace pixmora {
namespace {

std::vector<GivenSetting> Given(const std::vector<std::vector<std::string>>& settings) {
  std::vector<GivenSetting> given;
  for (const std::vector<std::string>& each : settings) {
    const SettingRow* row = FindSetting(each[0]);
    EXPECT_NE(row, nullptr) << each[0];
    if (row != nullptr) given.push_back({row, each.size() > 1 ? each[1] : "", ""});
  }
  return given;
}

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
    EXPECT_EQ(refusals[0].at, given.size());
  }
}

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
  EXPECT_EQ(options.declaration.headerName, "font.h");
  EXPECT_EQ(options.declaration.qualifier, "__code");
  EXPECT_EQ(options.declaration.name, "pixmora");
}

}  // namespace
}  // namespace pixmora
