/*
 * Turns the converter's command line into ConvertOptions and builds its help text, both from one
 * table of options. The parser derives getopt_long's lists from that table, handles the output
 * file, help, version and the list of charsets itself, and collects the other options in the order
 * given. TakeSettings then applies them together and returns refusals, and the parser picks the
 * one fault to report. A fault tied to a given option comes before one about the input file, and a
 * refusal tied to none comes last.
 */
#include "cli/convert_options.h"

#include <getopt.h>

#include <cstring>
#include <string_view>

#include "core/messages.h"
#include "core/model/declaration.h"
#include "core/settings.h"

namespace pixmora {

namespace {

// Every option of the command line, once, with its spellings: the parser, the help text and
// the tests take their lists from here. What an option means, and which values and formats it
// takes, is the settings table's (core/settings.h) under the same long name.
enum class OptionId {
  // The order here need not match the table's, because code finds a row by its index and then
  // reads the id from it.
  Output,
  Hex,
  Binary,
  Order,
  BitOrder,
  ColumnBytes,
  Name,
  Range,
  Progmem,
  Qualifier,
  Attribute,
  HeaderFile,
  Invert,
  Format,
  Base,
  Section,
  Pic18,
  From,
  Size,
  Face,
  PixelSize,
  Antialias,
  Threshold,
  Charset,
  Map,
  Missing,
  Baseline,
  Proportional,
  Spacing,
  ToBmp,
  Layout,
  Listing,
  HexDump,
  Header,
  Preview,
  Quiet,
  Help,
  Version,
};

// An option without a case of its own in the parser is looked up with FindSetting under longName,
// so a new row needs either such a case or a setting of that name.
struct OptionRow {
  OptionId id;
  char shortName;        // 0: long form only
  const char* longName;  // without the leading "--"
  const char* value;     // the value's name in the help; nullptr: takes no value
  const char* help;      // "%s" stands for the option's choices, the first the default
};

// The help lists the options in this order. Only the first "%s" of a help text is replaced, and
// what replaces it is chosen by id in ConvertUsage.
constexpr OptionRow kOptionRows[] = {
    {OptionId::Output, 'o', "output", "FILE", "write to FILE instead of standard output (- too)"},
    {OptionId::Hex, 'x', "hex", nullptr, "hexadecimal literals (default: binary)"},
    {OptionId::Binary, 'b', "binary", nullptr, "binary literals"},
    {OptionId::Order, 'r', "order", "ORDER", "what each byte holds: %s"},
    {OptionId::BitOrder, 'B', "bit-order", "ORDER",
     "which bit holds the leftmost (rows) or top (columns) pixel: %s"},
    {OptionId::ColumnBytes, 0, "column-bytes", "BYTES",
     "columns orders, cells over 8 pixels tall: %s; by-page gives the top byte of every "
     "column, then the next byte of every column, as SSD1306-type displays hold them"},
    {OptionId::Name, 'n', "name", "NAME", "the array's name, a C identifier (default: %s)"},
    {OptionId::Range, 0, "range", "FIRST-LAST",
     "only codes FIRST..LAST, decimal or 0x hex, up to 0xFFFF (default: 0-255)"},
    {OptionId::Progmem, 0, "progmem", nullptr,
     "AVR: the array in flash, with PROGMEM and <avr/pgmspace.h>"},
    {OptionId::Qualifier, 0, "qualifier", "WORDS",
     "words before \"unsigned char\" (__flash, __code)"},
    {OptionId::Attribute, 0, "attribute", "WORDS",
     "words after the declarator (__attribute__((section(\".font\"))))"},
    {OptionId::HeaderFile, 0, "header-file", "FILE",
     "also write FILE, a header declaring the array (needs -o)"},
    {OptionId::Invert, 0, "invert", nullptr, "ink is palette index 0 instead of 1"},
    {OptionId::Format, 0, "format", "FORMAT",
     "what to write: %s; u8x8 is a header of u8g2's tile font, psf a console font, "
     "bdf an X11 font"},
    {OptionId::Base, 0, "base", "ADDRESS",
     "ihex: the address of the first byte, decimal or 0x hex (default: 0)"},
    {OptionId::Section, 0, "section", "NAME",
     "the assembler's section (.section, .area or .segment)"},
    {OptionId::Pic18, 0, "pic18", nullptr, "asm-gpasm: db lines for PIC18 table reads, not dt"},
    {OptionId::From, 0, "from", "FORMAT", "read INPUT as: %s"},
    {OptionId::Size, 0, "size", "WxH",
     "the cell's width and height, 1-255 each (8x16): the size of a picture's or a C array's "
     "cells; a font of a size of its own is placed at the top left of such cells"},
    {OptionId::Face, 0, "face", "N",
     "ttf (TrueType, OpenType): the face of a collection, from 0 (default: 0)"},
    {OptionId::PixelSize, 0, "pixel-size", "N",
     "ttf (TrueType, OpenType): the em size in pixels, 1-255 (default: the largest whose "
     "cells fit the --size height; one of the two is needed)"},
    {OptionId::Antialias, 0, "antialias", nullptr,
     "ttf (TrueType, OpenType): render in grey and take pixels of the --threshold on as ink "
     "(default: monochrome)"},
    {OptionId::Threshold, 0, "threshold", "N",
     "ttf (TrueType, OpenType) with --antialias: the grey level from which a pixel is ink, "
     "1-255 (default: 128)"},
    {OptionId::Charset, 0, "charset", "NAME",
     "code each character as the set NAME does (cp437, koi8-r, jis-x0201, unicode, ...): "
     "every code the glyph of its character, from a font that says which character each "
     "glyph is (PSF with a Unicode table, BDF, PCF, ttf); --charset list names the sets"},
    {OptionId::Map, 0, "map", "FILE",
     "codes of your own over --charset (over unicode without it): \"CODE U+XXXX\" a line, "
     "# comments"},
    {OptionId::Missing, 0, "missing", "U+XXXX",
     "with --charset or --map: fill the codes whose character the font lacks with this "
     "character's glyph (default: they stay blank, with a warning)"},
    {OptionId::Baseline, 0, "baseline", "N",
     "a font of cells alone (picture, PSF, C array) in %s: the rows of the cell above the "
     "baseline, 1 to its height (default: all of them)"},
    {OptionId::Proportional, 0, "proportional", nullptr,
     "a font of cells alone in %s: each glyph advances by its ink plus --spacing, a glyph "
     "without ink by half the cell (default: every glyph by the cell's width)"},
    {OptionId::Spacing, 0, "spacing", "N",
     "with --proportional: the columns after a glyph's ink in %s, 0-255 (default: 1)"},
    {OptionId::ToBmp, 0, "to-bmp", nullptr,
     "write the 1-bit BMP strip the dialog loads (same as --format bmp)"},
    {OptionId::Layout, 0, "layout", "LAYOUT",
     "bmp: %s; grid is a 128 x 128 sheet of 16 x 16 cells"},
    {OptionId::Listing, 0, "listing", nullptr, "write the numbered listing instead of the source"},
    {OptionId::HexDump, 0, "hexdump", nullptr, "write the hex listing of INPUT instead"},
    {OptionId::Header, 0, "header", nullptr,
     "write the nine header fields, \"name: value\" a line"},
    {OptionId::Preview, 0, "preview", nullptr,
     "show the stored cells as a picture in the terminal"},
    {OptionId::Quiet, 'q', "quiet", nullptr, "no warnings"},
    {OptionId::Help, 'h', "help", nullptr, "show this help"},
    {OptionId::Version, 0, "version", nullptr, "show the program's version"},
};
constexpr int kOptionCount = sizeof kOptionRows / sizeof kOptionRows[0];

// getopt_long hands back a long option's row as this plus its index.
constexpr int kLongOptionBase = 0x100;

std::string Spelling(const OptionRow& row) { return std::string("--") + row.longName; }

}  // namespace

std::string ConvertUsage() {
  std::string usage =
      "usage: pixmora-convert [options] INPUT\n"
      "Converts a font of 256 characters, cells of any size from 1 x 1 to 255 x 255\n"
      "pixels, into C source or another format: by default from a 2048 x 8, 1-bit\n"
      "bitmap of 8 x 8 cells, or from another format with --from, TrueType and\n"
      "OpenType fonts among them (--from ttf), rendered by FreeType.\n"
      "INPUT - reads standard input.\n";
  // Help begins at column 26 if at least two spaces fit before it. "  -x, --hex" is 11 characters
  // and gets 15 spaces; "     --column-bytes BYTES" is 26, and 26 + 2 is past the column, so its
  // help starts on the next line.
  constexpr size_t kHelpColumn = 26;
  for (const OptionRow& row : kOptionRows) {
    std::string line = "  ";
    // Three spaces stand in for a missing short form, so that the long names line up.
    line += row.shortName != 0 ? std::string{'-', row.shortName, ','} : std::string("   ");
    line += " --";
    line += row.longName;
    if (row.value != nullptr) line += std::string(" ") + row.value;
    line += line.size() + 2 <= kHelpColumn ? std::string(kHelpColumn - line.size(), ' ')
                                           : "\n" + std::string(kHelpColumn, ' ');
    std::string help = row.help;
    size_t choices = help.find("%s");
    if (choices != std::string::npos) {
      std::string list;
      if (row.id == OptionId::Order) {
        list = ChoiceNames(kOrderChoices, " (default)");
      } else if (row.id == OptionId::BitOrder) {
        list = ChoiceNames(kBitOrderChoices, " (default)");
      } else if (row.id == OptionId::From) {
        list = InputFormatNames(" (default)");
      } else if (row.id == OptionId::ColumnBytes) {
        list = ChoiceNames(kColumnBytesChoices, " (default)");
      } else if (row.id == OptionId::Layout) {
        list = ChoiceNames(kLayoutChoices, " (default)");
      } else if (row.id == OptionId::Name) {
        list = kDefaultArrayName;
      } else if (row.id == OptionId::Baseline || row.id == OptionId::Proportional ||
                 row.id == OptionId::Spacing) {
        list = OutputFormatNames("", kUsesMetrics);  // the formats that write glyph metrics
      } else {
        // A row with "%s" and no branch above ends up here, with the list of output formats, as
        // --format does. Another row that needs a different list must get its own branch.
        list = OutputFormatNames(" (default)");
      }
      // The 2 is the length of "%s".
      help.replace(choices, 2, list);
    }
    // Words wrapped to 79 columns, continued under the help column; an option too wide for
    // its column has its help begin on the next line, at the help column.
    size_t column = line.size() - (line.rfind('\n') + 1);
    // The column is 26 at this point in both layouts. Where the line has no break, rfind gives
    // npos, npos + 1 wraps to 0, and the whole length counts.
    size_t start = 0;
    while (start < help.size()) {
      size_t end = help.find(' ', start);
      if (end == std::string::npos) end = help.size();
      std::string word = help.substr(start, end - start);
      // The 1 is the space before the word. From column 70 a word of 8 characters just fits, 70 +
      // 1 + 8 = 79, and one of 9 moves to the next line. A word at the help column itself is never
      // moved, so one wider than the space left is written whole.
      if (column > kHelpColumn && column + 1 + word.size() > 79) {
        line += "\n" + std::string(kHelpColumn, ' ');
        column = kHelpColumn;
      } else if (column > kHelpColumn) {
        line += ' ';
        ++column;
      }
      line += word;
      column += word.size();
      // This steps over the space. After the last word it lands past the end of the text, which
      // ends the loop.
      start = end + 1;
    }
    usage += line + "\n";
  }
  return usage;
}

// Takes the arguments without the program's name. Returns 0, or -1 with the message in *error;
// *error is left as it was on success. The options are reset first, but after a failure they may
// be partly filled.
int ParseConvertOptions(const std::vector<std::string>& args, ConvertOptions* options,
                        std::string* error) {
  *options = ConvertOptions();

  // getopt_long takes a C argument vector, which it may reorder: a copy of the arguments.
  std::vector<std::string> storage;
  storage.reserve(args.size() + 1);
  // getopt_long takes the first element for the program's name and starts at the second, so
  // without this entry the first argument would be skipped.
  storage.push_back("pixmora-convert");
  storage.insert(storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  argv.reserve(storage.size() + 1);
  // The pointers lead into the strings of storage, so storage must not grow or change from here
  // on. getopt_long reorders only argv, which is why the input name is later read from argv and
  // not from storage.
  for (std::string& arg : storage) argv.push_back(arg.data());
  argv.push_back(nullptr);

  // A leading ':' makes a missing value come back as ':' rather than '?'.
  std::string shortOptions = ":";
  option longOptions[kOptionCount + 1];
  for (int i = 0; i < kOptionCount; ++i) {
    const OptionRow& row = kOptionRows[i];
    if (row.shortName != 0) {
      // A ':' after a letter means that it takes a value. With the table as it stands the string
      // becomes ":o:xbr:B:n:qh".
      shortOptions += row.shortName;
      if (row.value != nullptr) shortOptions += ':';
    }
    // A long option comes back as 0x100 plus its row, above any character, so it can't be confused
    // with a short one: --hex, in row 1, gives 0x101, while -x gives 'x'.
    longOptions[i] = {row.longName, row.value != nullptr ? required_argument : no_argument, nullptr,
                      kLongOptionBase + i};
  }
  // getopt_long finds the end of the list by this row of zeros.
  longOptions[kOptionCount] = {nullptr, 0, nullptr, 0};

  // 0 starts getopt afresh, also after an earlier parse in the same process.
  optind = 0;
  // Keeps getopt from printing its own messages; the caller gets the text in *error instead.
  opterr = 0;
  // Indexed by row, so -o and --output count as the same option. Options without a value are not
  // recorded and may be repeated.
  bool valueSeen[kOptionCount] = {};
  bool outputGiven = false;
  std::vector<GivenSetting> given;
  // The first fault the parser finds itself; the settings given before it are still checked,
  // and a value refused among them is named first, as it came first.
  std::string parseError;
  int c;
  // A break inside the switch below leaves only the switch, so it is this test of parseError that
  // stops the parsing after a fault found there.
  while (parseError.empty() &&
         (c = getopt_long(static_cast<int>(storage.size()), argv.data(), shortOptions.c_str(),
                          longOptions, nullptr)) != -1) {
    if (c == '?' || c == ':') {
      // glibc and mingw-w64 disagree on which of the two a long option's stray value gives,
      // so the row itself tells what went wrong.
      int index = -1;
      for (int i = 0; i < kOptionCount; ++i) {
        // Rows without a short form hold 0 there, and optopt is 0 after an unknown long option.
        // Without the test for 0, such an option would be taken for one of those rows.
        if (optopt == kLongOptionBase + i || (optopt != 0 && optopt == kOptionRows[i].shortName)) {
          index = i;
        }
      }
      if (index < 0) {
        // For an unknown long option optopt is 0, and getopt has already moved past the argument,
        // so its text is at optind - 1.
        parseError = std::string("option '") +
                     (optopt != 0 ? std::string{'-', static_cast<char>(optopt)}
                                  : std::string(argv[optind - 1])) +
                     "' is unknown";
      } else {
        const OptionRow& row = kOptionRows[index];
        // Names the option in the form that was used: a final -n gives "option '-n' needs a
        // value", and --hex=1 gives "option '--hex' takes no value".
        std::string spelled =
            optopt < kLongOptionBase ? std::string{'-', row.shortName} : Spelling(row);
        parseError =
            "option '" + spelled + (row.value != nullptr ? "' needs a value" : "' takes no value");
      }
      break;
    }
    int index = -1;
    if (c >= kLongOptionBase) {
      index = c - kLongOptionBase;
    } else {
      // The search always finds a row, since getopt accepts only the letters that were taken from
      // this table.
      for (int i = 0; i < kOptionCount; ++i) {
        if (kOptionRows[i].shortName == c) index = i;
      }
    }
    const OptionRow& row = kOptionRows[index];
    // optarg is null for an option without a value, and a string must not be built from a null
    // pointer.
    std::string value = row.value != nullptr ? optarg : "";
    if (row.value != nullptr) {
      // A second value would silently win over the first: a build rule that says -o twice
      // means something the converter cannot guess.
      if (valueSeen[index]) {
        parseError = "option '" + Spelling(row) + "' given twice";
        break;
      }
      valueSeen[index] = true;
    }

    switch (row.id) {
      case OptionId::Output:
        // Reached with --output= or with an empty argument after -o.
        if (value.empty()) {
          parseError = "option '" + Spelling(row) + "' needs a file name";
          break;
        }
        options->output = value;
        outputGiven = true;
        break;
      case OptionId::Help:
        options->help = true;
        break;
      case OptionId::Version:
        options->version = true;
        break;
      case OptionId::Charset:
        // "list" is a request and not the name of a set, so it never reaches the settings.
        if (value == "list") {
          options->listCharsets = true;
          break;
        }
        given.push_back({FindSetting(row.longName), value, Spelling(row)});
        break;
      default: {
        // The file's name is kept here, and the option still goes on to the settings like the
        // others.
        if (row.id == OptionId::HeaderFile) options->headerFile = value;
        std::string spelled = Spelling(row);
        // Messages about a setting show both forms, such as "-r/--order".
        if (row.shortName != 0) spelled.insert(0, std::string{'-', row.shortName, '/'});
        given.push_back({FindSetting(row.longName), value, spelled});
        break;
      }
    }
  }

  // The settings are checked knowing whether an output file was named, and which.
  OutputTarget target;
  target.named = outputGiven;
  target.file = options->output;
  std::vector<SettingRefusal> refusals;
  TakeSettings(given, target, options, &refusals);
  // The converter's usage errors stay English whatever the locale, as the usage text after them.
  const MessageWords english{MessageLanguage::English, FrontEnd::Converter};
  // A refusal's position is an index into the given settings. With three given, 0 to 2 point at
  // one of them and are reported now; a higher position belongs to none of them and waits until
  // the input has been checked. Only the first refusal is ever reported.
  if (!refusals.empty() && refusals[0].at < given.size()) {
    *error = MessageText(refusals[0].message, english);
    return -1;
  }
  if (!parseError.empty()) {
    *error = parseError;
    return -1;
  }

  // getopt_long has moved the arguments that aren't options to the end of argv, so an input name
  // may also stand before or between options. A lone "-" is among them, as getopt doesn't treat it
  // as an option.
  for (int i = optind; i < static_cast<int>(storage.size()); ++i) {
    // A non-empty input means that one was already taken. This holds because an empty name is
    // refused below, so it can't pass unnoticed as the first.
    if (!options->input.empty()) {
      *error = "more than one input file";
      return -1;
    }
    options->input = argv[i];
    if (options->input.empty()) {
      *error = "the input file name is empty";
      return -1;
    }
  }
  // These three need no input file, so they return before it is asked for. The faults above still
  // win: --help beside an unknown option fails.
  if (options->help || options->version || options->listCharsets) return 0;
  if (options->input.empty()) {
    *error = "no input file";
    return -1;
  }
  // What is left is a refusal that points at none of the given settings. It comes after the check
  // for the input, so a command line lacking both is told about the missing file first.
  if (!refusals.empty()) {
    *error = MessageText(refusals[0].message, english);
    return -1;
  }
  return 0;
}

}  // namespace pixmora
