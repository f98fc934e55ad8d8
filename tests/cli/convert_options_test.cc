/*
 * Feeds command lines to ParseConvertOptions and checks the outcome: 0 with the fields of a
 * ConvertOptions filled in, or -1 with the exact text of the error. Most tests are tables of rows
 * run by one loop, so a new case is a new row; the rows hold the arguments as a shell would split
 * them, without the program's name. The tests go from the general options through the input and
 * output formats to the settings of outline fonts. A test in between reads the help text of
 * ConvertUsage and checks its wrapping and its lists of choices. The error texts are compared
 * whole, so rewording a message or adding a format to a list in one means changing the rows here
 * too.
 */
#include "cli/convert_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pixmora {
namespace {

TEST(ParseConvertOptions, AcceptedCommandLines) {
  // The rows fill this by position. input and output are both strings, so swapping them in a row
  // still compiles and only shows as a failed comparison.
  struct Case {
    std::vector<std::string> args;
    std::string input, output;
    Notation notation;
    DataOrder order;
    OutputKind kind;
  };
  // The rows also settle what repeating does: of --hex and --binary the later one wins, and
  // --header given twice is the same as once, while two different views such as --listing and
  // --preview are refused in the next test. After "--", an argument that starts with a dash is the
  // input file. An empty output is what a line without -o leaves.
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
       OutputKind::HeaderFields},
      {{"--", "-strange.bmp"},
       "-strange.bmp",
       "",
       Notation::Binary,
       DataOrder::RowsFromTop,
       OutputKind::Source},
  };
  for (const Case& c : cases) {
    // The rows have no names, so a failure is told apart by its printed arguments.
    SCOPED_TRACE(testing::PrintToString(c.args));
    // New for each row, so that a value set by one row cannot make the next one pass.
    ConvertOptions options;
    std::string error;
    // A refused line ends the whole test here, with the parser's message, since the fields below
    // would say nothing; the rows after it are then not run.
    ASSERT_EQ(ParseConvertOptions(c.args, &options, &error), 0) << error;
    EXPECT_EQ(options.input, c.input);
    EXPECT_EQ(options.output, c.output);
    EXPECT_EQ(options.notation, c.notation);
    EXPECT_EQ(options.layout.order, c.order);
    EXPECT_EQ(options.kind, c.kind);
  }
}

// Checks the wording as well as the refusal. A missing value is reported under the option as typed
// ('-o'), but a bad value under the long name, even when the short one was used: "-ra.c" is -r
// with the value "a.c" joined to it and is reported as --order 'a.c'.
TEST(ParseConvertOptions, RefusedCommandLinesSayWhy) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // The range rows fix how FIRST-LAST is taken apart: at the first dash, so "-5-10" has an empty
  // first code and "0x-7" has the first code "0x", which lacks digits. A code outside the limit is
  // repeated in the notation it was typed in, 0x10000 or 65536, and 99999999999, which does not
  // fit in 32 bits, must still be reported as typed and not as a wrapped number.
  const Case cases[] = {
      {{}, "no input file"},
      {{"-x"}, "no input file"},
      {{"a.bmp", "b.bmp"}, "more than one input file"},
      {{"-k", "a.bmp"}, "option '-k' is unknown"},
      {{"--frobnicate", "a.bmp"}, "option '--frobnicate' is unknown"},
      {{"--hex=yes", "a.bmp"}, "option '--hex' takes no value"},
      {{"a.bmp", "-o"}, "option '-o' needs a value"},
      {{"a.bmp", "--name"}, "option '--name' needs a value"},
      {{"a.bmp", "--output="}, "option '--output' needs a file name"},
      {{"-o", "a.c", "-o", "b.c", "a.bmp"}, "option '--output' given twice"},
      {{"-ra.c", "a.bmp"},
       "--order 'a.c': must be one of rows-from-top, rows-from-bottom, columns-from-left, "
       "columns-from-right"},
      {{"-B", "middle", "a.bmp"}, "--bit-order 'middle': must be one of msb-first, lsb-first"},
      {{"--listing", "--preview", "a.bmp"},
       "choose only one of --listing, --hexdump, --header, --preview"},
      {{"-n", "2font", "a.bmp"}, "--name '2font': not a C identifier, or a keyword of C or C++"},
      {{"-n", "font-8", "a.bmp"}, "--name 'font-8': not a C identifier, or a keyword of C or C++"},
      {{"--name=class", "a.bmp"}, "--name 'class': not a C identifier, or a keyword of C or C++"},
      {{"--name=_Bool", "a.bmp"}, "--name '_Bool': not a C identifier, or a keyword of C or C++"},
      {{"--range", "32", "a.bmp"}, "--range '32': must be FIRST-LAST"},
      {{"--range", "0x20-0x10000", "a.bmp"}, "--range '0x20-0x10000': 0x10000 is outside 0-0xFFFF"},
      {{"--range", "0-65536", "a.bmp"}, "--range '0-65536': 65536 is outside 0-0xFFFF"},
      {{"--range", "0-99999999999", "a.bmp"},
       "--range '0-99999999999': 99999999999 is outside 0-0xFFFF"},
      {{"--range", "126-32", "a.bmp"}, "--range '126-32': the first code is after the last"},
      {{"--range", "-5-10", "a.bmp"}, "--range '-5-10': '' is not a decimal or 0x code"},
      {{"--range", "0x-7", "a.bmp"}, "--range '0x-7': '0x' is not a decimal or 0x code"},
      {{"--qualifier", "__flash\n", "a.bmp"},
       "--qualifier '__flash\n': must be one line of printable text"},
      {{"--header-file", "f.h", "a.bmp"},
       "option '--header-file' needs -o: the source includes the header by name"},
      {{"--header-file", "f.c", "-o", "f.c", "a.bmp"},
       "option '--header-file' names the output file itself"},
      {{"--listing", "--header-file", "f.h", "-o", "f.txt", "a.bmp"},
       "option '--header-file' goes with the source only"},
      {{"--from", "gif", "a.gif"},
       "--from 'gif': must be one of bmp, image, psf, bdf, pcf, c, ttf, auto"},
      {{"--layout", "grid", "a.bmp"},
       "option '--layout' means nothing for --format c (only for bmp)"},
      {{"--to-bmp", "--layout", "ring", "a.bmp"}, "--layout 'ring': must be one of strip, grid"},
      {{"--to-bmp", "--preview", "a.bmp"},
       "option '--preview' means nothing for --format bmp (only for c)"},
      {{"--to-bmp", "--format", "ihex", "a.bmp"},
       "option '--to-bmp' and --format ihex ask for two outputs"},
      {{"--from", "psf", "--hexdump", "a.psf"},
       "options '--hexdump' and '--header' read BMP files only, not --from psf"},
      {{"--header", "--from=auto", "a.psf"},
       "options '--hexdump' and '--header' read BMP files only, not --from auto"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    ConvertOptions options;
    std::string error;
    // EXPECT and not ASSERT: a line that is wrongly accepted fails alone and the remaining rows
    // are still run.
    EXPECT_EQ(ParseConvertOptions(c.args, &options, &error), -1);
    EXPECT_EQ(error, c.error);
  }
}

TEST(ParseConvertOptions, FirmwareOptionsByThePlatformsConventions) {
  // Both parses below write into this one object. The second half therefore also checks that
  // ParseConvertOptions puts back the defaults: quiet, invert and progmem are true and the name is
  // "font8" when the second call starts, and the short command line has to undo all of that.
  ConvertOptions options;
  std::string error;
  // Combined flags, a value joined to its short option, "=" values, options after the input,
  // "-" as the input and as the output.
  ASSERT_EQ(ParseConvertOptions({"-xq", "-ofont.c", "-", "--bit-order=lsb-first", "-n", "font8",
                                 "--range=0x0020-00126", "--progmem", "--qualifier", "__flash",
                                 "--attribute", "__attribute__((section(\".font\")))",
                                 "--header-file", "font.h", "--invert", "-rcolumns-from-left"},
                                &options, &error),
            0)
      << error;
  // A lone "-" counts as the input and not as an option, and options may still follow it.
  EXPECT_EQ(options.input, "-");
  EXPECT_EQ(options.output, "font.c");
  // Comes from "-xq", two flags behind one dash; quiet below is the other half.
  EXPECT_EQ(options.notation, Notation::Hexadecimal);
  EXPECT_TRUE(options.quiet);
  EXPECT_EQ(options.layout.order, DataOrder::ColumnsFromLeft);
  EXPECT_EQ(options.layout.bitOrder, BitOrder::LsbFirst);
  EXPECT_EQ(options.declaration.name, "font8");
  // Leading zeros change nothing: 0x0020 is 0x20, and 00126 is decimal 126, not the octal number
  // that C would read, which would be 86.
  EXPECT_EQ(options.layout.first, 0x20);
  EXPECT_EQ(options.layout.last, 126);
  EXPECT_TRUE(options.declaration.progmem);
  EXPECT_EQ(options.declaration.qualifier, "__flash");
  // The quotes and nested parentheses have to arrive unchanged.
  EXPECT_EQ(options.declaration.attribute, "__attribute__((section(\".font\")))");
  EXPECT_EQ(options.headerFile, "font.h");
  EXPECT_TRUE(options.layout.invert);

  // The defaults are the dialog's.
  ASSERT_EQ(ParseConvertOptions({"-o", "-", "in.bmp"}, &options, &error), 0) << error;
  EXPECT_EQ(options.output, "-");
  EXPECT_EQ(options.declaration.name, "pixmora");
  EXPECT_EQ(options.layout.bitOrder, BitOrder::MsbFirst);
  EXPECT_EQ(options.layout.first, 0);
  // Without --range the codes are 0-255, although --range itself takes codes up to 0xFFFF.
  EXPECT_EQ(options.layout.last, 255);
  EXPECT_FALSE(options.layout.invert);
  EXPECT_FALSE(options.declaration.progmem);
  EXPECT_FALSE(options.quiet);
  EXPECT_EQ(options.from, FontFormat::Bmp);
  EXPECT_EQ(options.kind, OutputKind::Source);
}

// The loop goes over the format table itself, so a format added there is tested without a change
// here. It asks for --preview because that goes with any of these inputs, whereas --hexdump and
// --header are refused for anything but BMP files.
TEST(ParseConvertOptions, InputFormatsAndTheBitmapOutput) {
  // Every --from name of the format table, with the output it may go to.
  for (const FontFormatInfo& info : kFontFormats) {
    SCOPED_TRACE(info.name);
    ConvertOptions options;
    std::string error;
    // An outline font has no size of its own: it is given one.
    std::vector<std::string> args = {std::string("--from=") + info.name, "--preview", "in"};
    // Added for this format alone, since other inputs, bdf for one, refuse --pixel-size as
    // meaningless.
    if (info.format == FontFormat::TrueType) args.push_back("--pixel-size=8");
    ASSERT_EQ(ParseConvertOptions(args, &options, &error), 0) << error;
    EXPECT_EQ(options.from, info.format);
  }
  ConvertOptions options;
  std::string error;
  ASSERT_EQ(ParseConvertOptions({"--from", "psf", "--to-bmp", "in.psf"}, &options, &error), 0);
  EXPECT_EQ(options.format, OutputFormat::Bmp);
  EXPECT_EQ(options.sheet, SheetLayout::Strip);
  // --layout stands before the --to-bmp that gives it a meaning, so whether an option suits the
  // format can only be judged once the whole line is read. The input format must also be back at
  // BMP after the PSF of the call before.
  ASSERT_EQ(ParseConvertOptions({"--layout=grid", "in.bmp", "--to-bmp"}, &options, &error), 0);
  EXPECT_EQ(options.from, FontFormat::Bmp);
  EXPECT_EQ(options.sheet, SheetLayout::Grid);
  // Naming the bitmap output in both ways is no conflict, as the two agree; --to-bmp with --format
  // ihex is refused.
  ASSERT_EQ(ParseConvertOptions({"--format=bmp", "--to-bmp", "--layout", "strip", "in.bmp"},
                                &options, &error),
            0)
      << error;
  EXPECT_EQ(options.format, OutputFormat::Bmp);
  EXPECT_EQ(options.sheet, SheetLayout::Strip);
}

TEST(ParseConvertOptions, FormatsAndTheirOwnSettings) {
  // Each name in the table must be accepted with nothing but an input file, so a format may not
  // demand a setting of its own.
  for (const OutputFormatInfo& info : kOutputFormats) {
    ConvertOptions options;
    std::string error;
    ASSERT_EQ(ParseConvertOptions({"--format", info.name, "a.bmp"}, &options, &error), 0) << error;
    EXPECT_EQ(options.format, info.format);
  }
  // Holds the three settings that belong to particular formats. A row that does not set one
  // expects its default: base 0, no section, pic18 false.
  struct Case {
    std::vector<std::string> args;
    uint32_t base;
    std::string section;
    bool pic18;
  };
  // Several rows sit right at a limit. 12x24 cells stored by rows take 2 * 24 = 48 bytes, so 256
  // of them are 0x3000 bytes, and from 0xFFFFD000 the last one lands on 0xFFFFFFFF. In the u8x8
  // row of 64x64 cells a code takes 64 tiles of 8 bytes, 512 in all: codes 0-126 make 4 + 127 *
  // 512 = 65028 bytes, while one code more would make 65540, past the 65536 that fit.
  const Case cases[] = {
      {{"--format=ihex", "--base", "0xFFF0", "a.bmp"}, 0xFFF0, "", false},
      {{"--format=ihex", "--base", "4096", "--range", "0x20-0x7E", "a.bmp"}, 4096, "", false},
      {{"--format=ihex", "--base", "0xFFFFF800", "a.bmp"}, 0xFFFFF800, "", false},
      // 256 cells of 48 bytes end at the last address.
      {{"--format=ihex", "--size", "12x24", "--base", "0xFFFFD000", "a.bmp"},
       0xFFFFD000,
       "",
       false},
      {{"--format=asm-gnu", "--section", ".font", "--progmem", "-n", "f", "a.bmp"},
       0,
       ".font",
       false},
      {{"--format=asm-sdas", "--section", "FONT (CODE)", "a.bmp"}, 0, "FONT (CODE)", false},
      {{"--format=asm-gpasm", "--pic18", "a.bmp"}, 0, "", true},
      {{"--format=asm-ca65", "--section=FONT", "a.bmp"}, 0, "FONT", false},
      // The largest u8x8 fonts: 4 + 8 * 7688 and 4 + 31 * 2048 bytes, and all 256 codes of 8 x 8
      // tiles (4 + 256 * 8 * 8 * 8 = 131076 bytes would not fit; 4 + 127 * 512 does).
      {{"--format=u8x8", "--size", "248x248", "--range", "0-7", "a.bmp"}, 0, "", false},
      {{"--format=u8x8", "--size", "128x128", "--range", "0x20-0x3E", "a.bmp"}, 0, "", false},
      {{"--format=u8x8", "--size", "64x64", "--range", "0-126", "--progmem", "-n", "f", "a.bmp"},
       0,
       "",
       false},
      // A C array is read in the order and bit order given, whatever is written.
      {{"--format=u8x8", "--from", "c", "-r", "columns-from-left", "-B", "lsb-first", "a.c"},
       0,
       "",
       false},
      {{"--format=psf", "--from", "c", "--size", "8x16", "-r", "columns-from-left",
        "--column-bytes", "by-column", "a.c"},
       0,
       "",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    ConvertOptions options;
    std::string error;
    ASSERT_EQ(ParseConvertOptions(c.args, &options, &error), 0) << error;
    EXPECT_EQ(options.base, c.base);
    EXPECT_EQ(options.declaration.section, c.section);
    EXPECT_EQ(options.pic18, c.pic18);
  }
}

// Covers options that clash with the chosen format or the cell size. The message lists the formats
// that do take the option, so giving a format a new option changes the expected text of the rows
// that name that option.
TEST(ParseConvertOptions, AnOptionTheFormatHasNoUseForIsRefused) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // Many rows are the near neighbours of accepted ones above. With 8x8 cells, 2048 bytes from
  // 0xFFFFF801 would need one address more than there is. The base 0x1FFFFFFFF has 33 bits and
  // must be refused, not cut down to 0xFFFFFFFF. A height of 249 would round up to 256, beyond the
  // 248 that whole tiles allow, so that message suggests no size. The psf row with -B reads a
  // bitmap; with --from c a bit order is accepted, because it then describes the array that is
  // read.
  const Case cases[] = {
      {{"--format", "bin", "--header-file", "f.h", "-o", "f.bin", "a.bmp"},
       "option '--header-file' means nothing for --format bin (only for c, asm-gnu, asm-sdas)"},
      {{"--base", "16", "a.bmp"}, "option '--base' means nothing for --format c (only for ihex)"},
      {{"--format", "bin", "--base", "16", "a.bmp"},
       "option '--base' means nothing for --format bin (only for ihex)"},
      {{"--format", "asm-gnu", "--pic18", "a.bmp"},
       "option '--pic18' means nothing for --format asm-gnu (only for asm-gpasm)"},
      {{"--format", "asm-gpasm", "--section", "code", "a.bmp"},
       "option '--section' means nothing for --format asm-gpasm (only for asm-gnu, asm-sdas, "
       "asm-ca65)"},
      {{"--format", "asm-ca65", "--progmem", "a.bmp"},
       "option '--progmem' means nothing for --format asm-ca65 (only for c, asm-gnu, u8x8, gfx)"},
      {{"--format", "asm-gnu", "--qualifier", "__flash", "a.bmp"},
       "option '--qualifier' means nothing for --format asm-gnu (only for c)"},
      {{"--format", "ihex", "--listing", "a.bmp"},
       "option '--listing' means nothing for --format ihex (only for c)"},
      {{"--format", "bin", "-x", "a.bmp"},
       "option '-x/--hex' means nothing for --format bin (only for c)"},
      {{"--format", "ihex", "-n", "font", "a.bmp"},
       "option '-n/--name' means nothing for --format ihex (only for c, asm-gnu, asm-sdas, "
       "asm-gpasm, asm-ca65, u8x8, gfx, bdf)"},
      {{"--format", "asm-gpasm", "-n", "movlw", "a.bmp"},
       "--name 'movlw': not a label of asm-gpasm"},
      {{"--format", "asm-ca65", "-n", "lda", "a.bmp"}, "--name 'lda': not a label of asm-ca65"},
      {{"--format", "asm-gnu", "--section", ".a,\"ax\"", "a.bmp"},
       "--section '.a,\"ax\"': not a section name of asm-gnu"},
      {{"--format", "hex", "a.bmp"},
       "--format 'hex': must be one of c, bin, bmp, ihex, asm-gnu, asm-sdas, asm-gpasm, asm-ca65, "
       "u8x8, psf, gfx, bdf"},
      {{"--format", "ihex", "--base", "0x1FFFFFFFF", "a.bmp"},
       "--base '0x1FFFFFFFF': beyond the 32-bit addresses of Intel HEX"},
      {{"--format", "ihex", "--base", "12k", "a.bmp"}, "--base '12k': not a decimal or 0x address"},
      // With --size the stored bytes are known before the font is read.
      {{"--format", "ihex", "--size", "8x8", "--base", "0xFFFFF801", "a.bmp"},
       "option '--base': the 2048 bytes would run past address 0xFFFFFFFF"},
      {{"--format", "ihex", "--size", "12x24", "--base", "0xFFFFD001", "a.bmp"},
       "option '--base': the 12288 bytes would run past address 0xFFFFFFFF"},
      {{"--listing", "--size", "8x16", "a.bmp"},
       "option '--listing' numbers the source of 8x8 fonts only, not of 8x16 cells"},
      {{"--hexdump", "--size", "8x16", "a.bmp"},
       "option '--size' means nothing for '--hexdump' and '--header', which show the file as it "
       "is"},
      // u8x8's and PSF's own layouts have no byte or bit order to choose.
      {{"--format", "u8x8", "-r", "columns-from-left", "a.bmp"},
       "option '-r/--order' means nothing for --format u8x8 (only for c, bin, bmp, ihex, asm-gnu, "
       "asm-sdas, asm-gpasm, asm-ca65)"},
      {{"--format", "psf", "-B", "lsb-first", "a.bmp"},
       "option '-B/--bit-order' means nothing for --format psf (only for c, bin, bmp, ihex, "
       "asm-gnu, asm-sdas, asm-gpasm, asm-ca65)"},
      {{"--format", "u8x8", "-x", "a.bmp"},
       "option '-x/--hex' means nothing for --format u8x8 (only for c)"},
      {{"--format", "psf", "-n", "font", "a.bmp"},
       "option '-n/--name' means nothing for --format psf (only for c, asm-gnu, asm-sdas, "
       "asm-gpasm, asm-ca65, u8x8, gfx, bdf)"},
      // A u8x8 header has a byte for each code, its cells are whole 8 x 8 tiles and u8x8 reaches
      // its glyphs through 16-bit offsets: what the options alone say of that.
      {{"--format", "u8x8", "--range", "0x20-0x100", "a.bmp"},
       "--range goes up to code 100H: a u8x8 font holds codes up to FFH (its header has a byte "
       "for each)"},
      {{"--format", "u8x8", "--size", "8x14", "a.bmp"},
       "cells of 8x14 are not whole 8 x 8 tiles, as a u8x8 font's are: --size 8x16 places the "
       "font in the next that are"},
      {{"--format", "u8x8", "--size", "9x8", "a.bmp"},
       "cells of 9x8 are not whole 8 x 8 tiles, as a u8x8 font's are: --size 16x8 places the "
       "font in the next that are"},
      {{"--format", "u8x8", "--size", "8x249", "a.bmp"},
       "cells of 8x249 are not whole 8 x 8 tiles, as a u8x8 font's are, and no cells of whole "
       "tiles up to 248 x 248 hold them"},
      // 4 + 256 * (16 * 16 tiles of 8 bytes) = 524292; (65536 - 4) / 2048 = 31 codes fit.
      {{"--format", "u8x8", "--size", "128x128", "a.bmp"},
       "256 codes in cells of 128x128 would make a u8x8 font of 524292 bytes, more than the 65536 "
       "its 16-bit offsets reach: at most 31 codes of this size"},
      // 31 x 31 tiles are 7688 bytes a code: 4 + 9 * 7688 = 69196, 4 + 8 * 7688 fits.
      {{"--format", "u8x8", "--size", "248x248", "--range", "0-8", "a.bmp"},
       "9 codes in cells of 248x248 would make a u8x8 font of 69196 bytes, more than the 65536 "
       "its 16-bit offsets reach: at most 8 codes of this size"},
      {{"--header", "--size=8x8", "a.bmp"},
       "option '--size' means nothing for '--hexdump' and '--header', which show the file as it "
       "is"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    ConvertOptions options;
    std::string error;
    EXPECT_EQ(ParseConvertOptions(c.args, &options, &error), -1);
    // Compared even if the line was accepted; the error is then normally empty, and the report
    // shows which refusal is missing.
    EXPECT_EQ(error, c.error);
  }
}

TEST(ParseConvertOptions, HelpListsEveryLongOptionOnce) {
  const std::string usage = ConvertUsage();
  // The text after a name keeps it from matching a longer one: "--hex " with its space does not
  // match "--hexdump", nor "--header " the option "--header-file". The list is kept by hand, so an
  // option has to be added here to be looked for.
  for (const char* option : {"--output FILE",
                             "--hex ",
                             "--binary",
                             "--order ORDER",
                             "--bit-order ORDER",
                             "--column-bytes BYTES",
                             "--name NAME",
                             "--range FIRST-LAST",
                             "--progmem",
                             "--qualifier WORDS",
                             "--attribute WORDS",
                             "--header-file FILE",
                             "--invert",
                             "--from FORMAT",
                             "--size WxH",
                             "--face N",
                             "--pixel-size N",
                             "--antialias ",
                             "--threshold N",
                             "--to-bmp",
                             "--layout LAYOUT",
                             "--listing",
                             "--hexdump",
                             "--header ",
                             "--preview",
                             "--quiet",
                             "--help",
                             "--version"}) {
    SCOPED_TRACE(option);
    size_t at = usage.find(option);
    ASSERT_NE(at, std::string::npos);
    // Searching again from one character further on finds a second mention, which must not exist.
    // Help text elsewhere may therefore not repeat an option in exactly this spelling.
    EXPECT_EQ(usage.find(option, at + 1), std::string::npos);
  }
  // The choices, in lines of at most 79 columns. An option's help starts and goes on at
  // column 26, and a line ends only where its next word would not fit.
  std::string words;
  // The line before the current one, with its indent; empty in the first round, which keeps the
  // wrapping check below from running.
  std::string before;
  // Relies on each line, the last one too, ending in a newline: end + 1 is then the start of the
  // next line or, after the last, the size of the text, which ends the loop.
  for (size_t at = 0; at < usage.size();) {
    size_t end = usage.find('\n', at);
    EXPECT_LE(end - at, 79u) << usage.substr(at, end - at);
    std::string line = usage.substr(at, end - at);
    // Counts on there being no blank line in the help: such a line has no character to find, and
    // substr would throw on the npos that results.
    const size_t indent = line.find_first_not_of(' ');
    // Joins the lines with single spaces, so that a list of choices broken over two lines can be
    // found below as one string.
    words += " " + line.substr(indent);
    // Picks out lines of help text that stand without an option in front: an indent of up to 2 or
    // a leading dash marks another kind of line.
    if (indent > 2 && line[indent] != '-') {
      EXPECT_EQ(indent, 26u) << line;
      // If the line is a single word, find gives npos and the count becomes huge, so substr takes
      // the rest of the line, which is that word.
      const std::string next = line.substr(indent, line.find(' ', indent) - indent);
      // A line of 26 columns or fewer has no help text in it, only an option whose help starts on
      // the next line, so it may end early. For a longer one the next word must not have fitted:
      // after 70 columns a word of 8 would make 70 + 1 + 8 = 79 and fails the check, a word of 9
      // makes 80 and passes.
      if (before.size() > 26) {
        EXPECT_GT(before.size() + 1 + next.size(), 79u) << before;
      }
    }
    before = line;
    at = end + 1;
  }
  EXPECT_NE(words.find("rows-from-top (default), rows-from-bottom, columns-from-left, "
                       "columns-from-right"),
            std::string::npos);
  EXPECT_NE(words.find("msb-first (default), lsb-first"), std::string::npos);
  EXPECT_NE(words.find("bmp (default), image, psf, bdf, pcf, c, ttf, auto"), std::string::npos);
  EXPECT_NE(words.find("strip (default), grid"), std::string::npos);
  EXPECT_NE(words.find("by-page (default), by-column"), std::string::npos);
}

// An empty command line is refused for want of an input file; --help and --version lift that
// demand.
TEST(ParseConvertOptions, HelpAndVersionNeedNoInput) {
  ConvertOptions options;
  std::string error;
  ASSERT_EQ(ParseConvertOptions({"--help"}, &options, &error), 0);
  EXPECT_TRUE(options.help);
  ASSERT_EQ(ParseConvertOptions({"--version"}, &options, &error), 0);
  EXPECT_TRUE(options.version);
}

// The rows hold only what goes between "--from ttf" and the file name. Each number is tried at
// both ends of its range and just outside them.
TEST(ParseConvertOptions, OutlineFontOptionsAtTheirBoundsAndOnePast) {
  struct Case {
    std::vector<std::string> args;
    const char* error;  // empty: accepted
  };
  // "-1" after --face is taken as its value and refused as a number, not looked up as an option.
  // The row with --size alone and the empty row show that either size option will do but one of
  // them is required, and --threshold is refused without --antialias even when its number is good.
  const Case cases[] = {
      {{"--pixel-size", "1"}, ""},
      {{"--pixel-size", "255"}, ""},
      {{"--pixel-size", "0"}, "--pixel-size '0': must be a whole number within 1-255"},
      {{"--pixel-size", "256"}, "--pixel-size '256': must be a whole number within 1-255"},
      {{"--pixel-size", "00012"}, ""},
      {{"--pixel-size", "12px"}, "--pixel-size '12px': must be a whole number within 1-255"},
      {{"--pixel-size", "12", "--face", "0"}, ""},
      {{"--pixel-size", "12", "--face", "65535"}, ""},
      {{"--pixel-size", "12", "--face", "65536"},
       "--face '65536': must be a whole number within 0-65535"},
      {{"--pixel-size", "12", "--face", "-1"},
       "--face '-1': must be a whole number within 0-65535"},
      {{"--pixel-size", "12", "--antialias", "--threshold", "1"}, ""},
      {{"--pixel-size", "12", "--antialias", "--threshold", "255"}, ""},
      {{"--pixel-size", "12", "--antialias", "--threshold", "0"},
       "--threshold '0': must be a whole number within 1-255"},
      {{"--pixel-size", "12", "--antialias", "--threshold", "256"},
       "--threshold '256': must be a whole number within 1-255"},
      {{"--pixel-size", "12", "--threshold", "100"}, "option '--threshold' needs --antialias"},
      {{"--size", "8x12"}, ""},
      {{}, "a TrueType font needs --pixel-size or --size"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    std::vector<std::string> args = {"--from", "ttf"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back("font.ttf");
    ConvertOptions options;
    std::string error;
    // The expected result follows from the row's text: no text means 0, any text -1. The next
    // check then also makes sure that an accepted line leaves the error empty.
    EXPECT_EQ(ParseConvertOptions(args, &options, &error), c.error[0] == '\0' ? 0 : -1);
    EXPECT_EQ(error, c.error);
  }
  ConvertOptions options;
  std::string error;
  ASSERT_EQ(ParseConvertOptions({"--from", "ttf", "--face", "3", "--pixel-size", "14",
                                 "--antialias", "--threshold", "77", "font.ttc"},
                                &options, &error),
            0)
      << error;
  // The three numbers differ from one another, so two fields filled from each other's option would
  // show.
  EXPECT_EQ(options.outline.face, 3);
  EXPECT_EQ(options.outline.pixelSize, 14);
  EXPECT_TRUE(options.outline.antialias);
  EXPECT_EQ(options.outline.threshold, 77);
  // With another input format they mean nothing; with auto, the file decides.
  EXPECT_EQ(ParseConvertOptions({"--from", "bdf", "--pixel-size", "12", "f.bdf"}, &options, &error),
            -1);
  EXPECT_EQ(error, "option '--pixel-size' means nothing for --from bdf (only for ttf)");
  // No --from is given here, so the input counts as BMP and the message names that format, which
  // the user never typed.
  EXPECT_EQ(ParseConvertOptions({"--antialias", "f.bmp"}, &options, &error), -1);
  EXPECT_EQ(error, "option '--antialias' means nothing for --from bmp (only for ttf)");
  // Unlike --from ttf, auto is accepted without --pixel-size or --size.
  EXPECT_EQ(ParseConvertOptions({"--from", "auto", "--face", "1", "f"}, &options, &error), 0)
      << error;
}

}  // namespace
}  // namespace pixmora
