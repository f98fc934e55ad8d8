/*
 * Feeds argument lists, without a program name, to ParseConvertOptions and compares the options or
 * message it fills in. Accepted lines return 0 and are checked field by field; refused ones return
 * -1 with an exact text. Each table row starts from fresh ConvertOptions, so a value its arguments
 * do not mention is a default: Binary, RowsFromTop, Source and an empty output name.
 */
#include "cli/convert_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pixmora {
namespace {

TEST(ParseConvertOptions, AcceptedCommandLines) {
  struct Case {
    std::vector<std::string> args;
    std::string input, output;
    Notation notation;
    DataOrder order;
    OutputKind kind;
  };
  // The later notation flag wins, so `--hex --binary` ends as Binary. `--header` given twice is
  // still one choice and no conflict. After `--` a word that starts with a dash is the input file.
  const Case cases[] = {
      {{"in.bmp"}, "in.bmp", "", Notation::Binary, DataOrder::RowsFromTop, OutputKind::Source},
      {{"-x", "-o", "out.c", "in.bmp"},
       "in.bmp",
       "out.c",
       Notation::Hexadecimal,
       DataOrder::RowsFromTop,
       OutputKind::Source},
      {{"--hex", "--binary", "in.bmp", "--output=o.c"},
       "in.bmp",
       "o.c",
       Notation::Binary,
       DataOrder::RowsFromTop,
       OutputKind::Source},
      {{"-r", "rows-from-bottom", "in.bmp"},
       "in.bmp",
       "",
       Notation::Binary,
       DataOrder::RowsFromBottom,
       OutputKind::Source},
      {{"--order=columns-from-left", "--listing", "in.bmp"},
       "in.bmp",
       "",
       Notation::Binary,
       DataOrder::ColumnsFromLeft,
       OutputKind::Listing},
      {{"--order", "columns-from-right", "--preview", "in.bmp"},
       "in.bmp",
       "",
       Notation::Binary,
       DataOrder::ColumnsFromRight,
       OutputKind::Preview},
      {{"--hexdump", "in.bmp"},
       "in.bmp",
       "",
       Notation::Binary,
       DataOrder::RowsFromTop,
       OutputKind::HexDump},
      {{"--header", "--header", "in.bmp"},
       "in.bmp",
       "",
       Notation::Binary,
       DataOrder::RowsFromTop,
       OutputKind::Header},
      {{"--", "-strange.bmp"},
       "-strange.bmp",
       "",
       Notation::Binary,
       DataOrder::RowsFromTop,
       OutputKind::Source},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    ConvertOptions options;
    std::string error;
    ASSERT_EQ(ParseConvertOptions(c.args, &options, &error), 0) << error;
    EXPECT_EQ(options.input, c.input);
    EXPECT_EQ(options.output, c.output);
    EXPECT_EQ(options.notation, c.notation);
    EXPECT_EQ(options.order, c.order);
    EXPECT_EQ(options.kind, c.kind);
  }
}

TEST(ParseConvertOptions, RefusedCommandLinesSayWhy) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // Messages name the option as typed but without an attached value: `--hex=yes` is reported as
  // '--hex'. A final `-o` has no value at all, while `--output=` has an empty one, and the two get
  // different messages.
  const Case cases[] = {
      {{}, "no input file"},
      {{"-x"}, "no input file"},
      {{"a.bmp", "b.bmp"}, "more than one input file"},
      {{"-q", "a.bmp"}, "unknown option '-q'"},
      {{"--hex=yes", "a.bmp"}, "option '--hex' takes no value"},
      {{"a.bmp", "-o"}, "option '-o' needs a value"},
      {{"a.bmp", "--output="}, "option '--output' needs a file name"},
      {{"-r", "diagonal", "a.bmp"}, "unknown order 'diagonal'"},
      {{"--listing", "--preview", "a.bmp"},
       "choose only one of --listing, --hexdump, --header, --preview"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    ConvertOptions options;
    std::string error;
    EXPECT_EQ(ParseConvertOptions(c.args, &options, &error), -1);
    EXPECT_EQ(error, c.error);
  }
}

// Either flag lifts the "no input file" error that an empty command line gets.
TEST(ParseConvertOptions, HelpAndVersionNeedNoInput) {
  ConvertOptions options;
  std::string error;
  ASSERT_EQ(ParseConvertOptions({"--help"}, &options, &error), 0);
  EXPECT_TRUE(options.help);
  ASSERT_EQ(ParseConvertOptions({"--version"}, &options, &error), 0);
  EXPECT_TRUE(options.version);
}

}  // namespace
}  // namespace pixmora
