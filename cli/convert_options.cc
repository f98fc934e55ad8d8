#include "cli/convert_options.h"

#include <getopt.h>

#include <cstring>
#include <string_view>

#include "core/asm_writer.h"

namespace pixmora {

namespace {

// Every option of the command line, once: the parser, the help text and the tests take
// their lists from here.
enum class OptionId {
  Output,
  Hex,
  Binary,
  Order,
  BitOrder,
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

struct OptionRow {
  OptionId id;
  char shortName;        // 0: long form only
  const char* longName;  // without the leading "--"
  const char* value;     // the value's name in the help; nullptr: takes no value
  const char* help;      // "%s" stands for the option's choices, the first the default
};

constexpr OptionRow kOptionRows[] = {
    {OptionId::Output, 'o', "output", "FILE", "write to FILE instead of standard output (- too)"},
    {OptionId::Hex, 'x', "hex", nullptr, "hexadecimal literals (default: binary)"},
    {OptionId::Binary, 'b', "binary", nullptr, "binary literals"},
    {OptionId::Order, 'r', "order", "ORDER", "what each byte holds: %s"},
    {OptionId::BitOrder, 'B', "bit-order", "ORDER",
     "which bit holds the leftmost (rows) or top (columns) pixel: %s"},
    {OptionId::Name, 'n', "name", "NAME", "the array's name, a C identifier (default: pixmora)"},
    {OptionId::Range, 0, "range", "FIRST-LAST",
     "only codes FIRST..LAST, decimal or 0x hex (default: 0-255)"},
    {OptionId::Progmem, 0, "progmem", nullptr,
     "AVR: the array in flash, with PROGMEM and <avr/pgmspace.h>"},
    {OptionId::Qualifier, 0, "qualifier", "WORDS",
     "words before \"unsigned char\" (__flash, __code)"},
    {OptionId::Attribute, 0, "attribute", "WORDS",
     "words after the declarator (__attribute__((section(\".font\"))))"},
    {OptionId::HeaderFile, 0, "header-file", "FILE",
     "also write FILE, a header declaring the array (needs -o)"},
    {OptionId::Invert, 0, "invert", nullptr, "ink is palette index 0 instead of 1"},
    {OptionId::Format, 0, "format", "FORMAT", "what to write: %s"},
    {OptionId::Base, 0, "base", "ADDRESS",
     "ihex: the address of the first byte, decimal or 0x hex (default: 0)"},
    {OptionId::Section, 0, "section", "NAME",
     "the assembler's section (.section, .area or .segment)"},
    {OptionId::Pic18, 0, "pic18", nullptr, "asm-gpasm: db lines for PIC18 table reads, not dt"},
    {OptionId::From, 0, "from", "FORMAT", "read INPUT as: %s"},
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

struct OutputKindRow {
  OptionId option;
  OutputKind kind;
};
constexpr OutputKindRow kOutputKinds[] = {
    {OptionId::Listing, OutputKind::Listing},
    {OptionId::HexDump, OutputKind::HexDump},
    {OptionId::Header, OutputKind::Header},
    {OptionId::Preview, OutputKind::Preview},
};

// The options that mean something only for some output formats, and the use of the format
// (kOutputFormats) that gives them their meaning. Any other format refuses them.
struct FormatNeed {
  OptionId option;
  FormatSetting setting;
};
constexpr FormatNeed kFormatNeeds[] = {
    {OptionId::Hex, FormatSetting::Notation},
    {OptionId::Binary, FormatSetting::Notation},
    {OptionId::Name, FormatSetting::Name},
    {OptionId::Progmem, FormatSetting::Progmem},
    {OptionId::Qualifier, FormatSetting::Qualifier},
    {OptionId::Attribute, FormatSetting::Attribute},
    {OptionId::HeaderFile, FormatSetting::HeaderFile},
    {OptionId::Base, FormatSetting::Base},
    {OptionId::Section, FormatSetting::Section},
    {OptionId::Pic18, FormatSetting::Pic18},
    {OptionId::Layout, FormatSetting::SheetLayout},
    {OptionId::Listing, FormatSetting::Kind},
    {OptionId::HexDump, FormatSetting::Kind},
    {OptionId::Header, FormatSetting::Kind},
    {OptionId::Preview, FormatSetting::Kind},
};

template <typename Value, size_t N>
std::string ChoiceList(const Choice<Value> (&choices)[N], const char* firstSuffix) {
  std::string list;
  for (size_t i = 0; i < N; ++i) {
    if (i > 0) list += ", ";
    list += choices[i].name;
    if (i == 0) list += firstSuffix;
  }
  return list;
}

const OptionRow& RowOf(OptionId id) {
  for (const OptionRow& row : kOptionRows) {
    if (row.id == id) return row;
  }
  return kOptionRows[0];
}

std::string Spelling(const OptionRow& row) { return std::string("--") + row.longName; }

// "OPTION 'VALUE': why", the form of every refused value.
std::string BadValue(const OptionRow& row, const std::string& value, const std::string& why) {
  return Spelling(row) + " '" + value + "': " + why;
}

template <typename Value, size_t N>
int TakeChoice(const OptionRow& row, const std::string& text, const Choice<Value> (&choices)[N],
               Value* value, std::string* error) {
  for (const Choice<Value>& choice : choices) {
    if (text == choice.name) {
      *value = choice.value;
      return 0;
    }
  }
  *error = BadValue(row, text, "must be one of " + ChoiceList(choices, ""));
  return -1;
}

int TakeRange(const OptionRow& row, const std::string& text, FontLayout* layout,
              std::string* error) {
  std::string why;
  if (ParseCodeRange(text, layout, &why) == 0) return 0;
  *error = BadValue(row, text, why);
  return -1;
}

// Words that go into the declaration as they are: one line of printable text.
int TakeWords(const OptionRow& row, const std::string& text, std::string* words,
              std::string* error) {
  if (!IsDeclarationWords(text)) {
    *error = BadValue(row, text, "must be one line of printable text");
    return -1;
  }
  *words = text;
  return 0;
}

int TakeFileName(const OptionRow& row, const std::string& text, std::string* name,
                 std::string* error) {
  if (text.empty()) {
    *error = "option '" + Spelling(row) + "' needs a file name";
    return -1;
  }
  *name = text;
  return 0;
}

// The names of the formats with `use` (every format when 0), the first followed by firstSuffix.
std::string FormatList(const char* firstSuffix, unsigned use = 0) {
  std::string list;
  for (const OutputFormatInfo& info : kOutputFormats) {
    if (use != 0 && (info.uses & use) == 0) continue;
    if (!list.empty()) list += ", ";
    list += info.name;
    if (&info == kOutputFormats.begin()) list += firstSuffix;
  }
  return list;
}

int TakeFormat(const OptionRow& row, const std::string& text, OutputFormat* format,
               std::string* error) {
  const OutputFormatInfo* info = FindOutputFormat(text);
  if (info == nullptr) {
    *error = BadValue(row, text, "must be one of " + FormatList(""));
    return -1;
  }
  *format = info->format;
  return 0;
}

// The --from names, in the order of the input format table, the first followed by firstSuffix.
std::string InputFormatList(const char* firstSuffix) {
  std::string list;
  for (const FontFormatInfo& info : kFontFormats) {
    if (!list.empty()) list += ", ";
    list += info.name;
    if (&info == kFontFormats.begin()) list += firstSuffix;
  }
  return list;
}

int TakeInputFormat(const OptionRow& row, const std::string& text, FontFormat* format,
                    std::string* error) {
  const FontFormatInfo* info = FindFontFormat(text);
  if (info == nullptr) {
    *error = BadValue(row, text, "must be one of " + InputFormatList(""));
    return -1;
  }
  *format = info->format;
  return 0;
}

// An address of --base.
int TakeAddress(const OptionRow& row, const std::string& text, uint32_t* address,
                std::string* error) {
  std::string why;
  if (ParseAddress(text, address, &why) == 0) return 0;
  *error = BadValue(row, text, why);
  return -1;
}

// What makes the options and the chosen format a bad pair, or 0: an option the format has no
// use for, a name that is not one of its labels, a section it cannot name, an image that runs
// past the last address.
int CheckFormatOptions(const ConvertOptions& options, const bool given[], std::string* error) {
  const OutputFormatInfo& info = FormatInfo(options.format);
  for (const FormatNeed& need : kFormatNeeds) {
    const OptionRow& row = RowOf(need.option);
    if (!given[&row - kOptionRows] || FormatHasSetting(options.format, need.setting)) continue;
    *error = "option '";
    if (row.shortName != 0) *error += std::string{'-', row.shortName, '/'};
    *error += Spelling(row);
    *error += "' means nothing for --format ";
    *error += info.name;
    *error += " (only for ";
    *error += FormatList("", FormatSettingUse(need.setting));
    *error += ")";
    return -1;
  }
  return CheckFormatSettings(options, given[&RowOf(OptionId::Section) - kOptionRows], error);
}

}  // namespace

std::string ConvertUsage() {
  std::string usage =
      "usage: pixmora-convert [options] INPUT\n"
      "Converts a font of 256 8 x 8 characters into C source: by default a 2048 x 8,\n"
      "1-bit bitmap of the character cells, or another format with --from.\n"
      "INPUT - reads standard input.\n";
  constexpr size_t kHelpColumn = 26;
  for (const OptionRow& row : kOptionRows) {
    std::string line = "  ";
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
        list = ChoiceList(kOrderChoices, " (default)");
      } else if (row.id == OptionId::BitOrder) {
        list = ChoiceList(kBitOrderChoices, " (default)");
      } else if (row.id == OptionId::From) {
        list = InputFormatList(" (default)");
      } else if (row.id == OptionId::Layout) {
        list = ChoiceList(kLayoutChoices, " (default)");
      } else {
        list = FormatList(" (default)");
      }
      help.replace(choices, 2, list);
    }
    // Words wrapped to 79 columns, continued under the help column.
    size_t column = line.size();
    size_t start = 0;
    while (start < help.size()) {
      size_t end = help.find(' ', start);
      if (end == std::string::npos) end = help.size();
      std::string word = help.substr(start, end - start);
      if (column > kHelpColumn && column + 1 + word.size() > 79) {
        line += "\n" + std::string(kHelpColumn, ' ');
        column = kHelpColumn;
      } else if (column > kHelpColumn) {
        line += ' ';
        ++column;
      }
      line += word;
      column += word.size();
      start = end + 1;
    }
    usage += line + "\n";
  }
  return usage;
}

int ParseConvertOptions(const std::vector<std::string>& args, ConvertOptions* options,
                        std::string* error) {
  *options = ConvertOptions();

  // getopt_long takes a C argument vector, which it may reorder: a copy of the arguments.
  std::vector<std::string> storage;
  storage.reserve(args.size() + 1);
  storage.push_back("pixmora-convert");
  storage.insert(storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  argv.reserve(storage.size() + 1);
  for (std::string& arg : storage) argv.push_back(arg.data());
  argv.push_back(nullptr);

  // A leading ':' makes a missing value come back as ':' rather than '?'.
  std::string shortOptions = ":";
  option longOptions[kOptionCount + 1];
  for (int i = 0; i < kOptionCount; ++i) {
    const OptionRow& row = kOptionRows[i];
    if (row.shortName != 0) {
      shortOptions += row.shortName;
      if (row.value != nullptr) shortOptions += ':';
    }
    longOptions[i] = {row.longName, row.value != nullptr ? required_argument : no_argument, nullptr,
                      kLongOptionBase + i};
  }
  longOptions[kOptionCount] = {nullptr, 0, nullptr, 0};

  // 0 starts getopt afresh, also after an earlier parse in the same process.
  optind = 0;
  opterr = 0;
  bool valueSeen[kOptionCount] = {};
  bool given[kOptionCount] = {};
  bool kindGiven = false;
  bool outputGiven = false;
  int c;
  while ((c = getopt_long(static_cast<int>(storage.size()), argv.data(), shortOptions.c_str(),
                          longOptions, nullptr)) != -1) {
    if (c == '?' || c == ':') {
      // glibc and mingw-w64 disagree on which of the two a long option's stray value gives,
      // so the row itself tells what went wrong.
      int index = -1;
      for (int i = 0; i < kOptionCount; ++i) {
        if (optopt == kLongOptionBase + i || (optopt != 0 && optopt == kOptionRows[i].shortName)) {
          index = i;
        }
      }
      if (index < 0) {
        *error = std::string("option '") +
                 (optopt != 0 ? std::string{'-', static_cast<char>(optopt)}
                              : std::string(argv[optind - 1])) +
                 "' is unknown";
      } else {
        const OptionRow& row = kOptionRows[index];
        std::string given =
            optopt < kLongOptionBase ? std::string{'-', row.shortName} : Spelling(row);
        *error =
            "option '" + given + (row.value != nullptr ? "' needs a value" : "' takes no value");
      }
      return -1;
    }
    int index = -1;
    if (c >= kLongOptionBase) {
      index = c - kLongOptionBase;
    } else {
      for (int i = 0; i < kOptionCount; ++i) {
        if (kOptionRows[i].shortName == c) index = i;
      }
    }
    const OptionRow& row = kOptionRows[index];
    given[index] = true;
    std::string value = row.value != nullptr ? optarg : "";
    if (row.value != nullptr) {
      // A second value would silently win over the first: a build rule that says -o twice
      // means something the converter cannot guess.
      if (valueSeen[index]) {
        *error = "option '" + Spelling(row) + "' given twice";
        return -1;
      }
      valueSeen[index] = true;
    }

    int taken = 0;
    switch (row.id) {
      case OptionId::Output:
        taken = TakeFileName(row, value, &options->output, error);
        outputGiven = true;
        break;
      case OptionId::Hex:
        options->notation = Notation::Hexadecimal;
        break;
      case OptionId::Binary:
        options->notation = Notation::Binary;
        break;
      case OptionId::Order:
        taken = TakeChoice(row, value, kOrderChoices, &options->layout.order, error);
        break;
      case OptionId::BitOrder:
        taken = TakeChoice(row, value, kBitOrderChoices, &options->layout.bitOrder, error);
        break;
      case OptionId::Name:
        options->declaration.name = value;
        if (!IsArrayName(value)) {
          *error = BadValue(row, value, "not a C identifier, or a keyword of C or C++");
          taken = -1;
        }
        break;
      case OptionId::Range:
        taken = TakeRange(row, value, &options->layout, error);
        break;
      case OptionId::Progmem:
        options->declaration.progmem = true;
        break;
      case OptionId::Qualifier:
        taken = TakeWords(row, value, &options->declaration.qualifier, error);
        break;
      case OptionId::Attribute:
        taken = TakeWords(row, value, &options->declaration.attribute, error);
        break;
      case OptionId::HeaderFile:
        taken = TakeFileName(row, value, &options->headerFile, error);
        break;
      case OptionId::Invert:
        options->layout.invert = true;
        break;
      case OptionId::Format:
        taken = TakeFormat(row, value, &options->format, error);
        break;
      case OptionId::Base:
        taken = TakeAddress(row, value, &options->base, error);
        break;
      case OptionId::Section:
        options->declaration.section = value;
        break;
      case OptionId::Pic18:
        options->pic18 = true;
        break;
      case OptionId::From:
        taken = TakeInputFormat(row, value, &options->from, error);
        break;
      case OptionId::ToBmp:
        break;  // the format, settled once every option is read
      case OptionId::Layout:
        taken = TakeChoice(row, value, kLayoutChoices, &options->sheet, error);
        break;
      case OptionId::Listing:
      case OptionId::HexDump:
      case OptionId::Header:
      case OptionId::Preview:
        for (const OutputKindRow& kind : kOutputKinds) {
          if (kind.option != row.id) continue;
          if (kindGiven && options->kind != kind.kind) {
            *error = "choose only one of";
            for (const OutputKindRow& each : kOutputKinds) {
              *error += (&each == kOutputKinds ? " " : ", ") + Spelling(RowOf(each.option));
            }
            return -1;
          }
          options->kind = kind.kind;
          kindGiven = true;
        }
        break;
      case OptionId::Quiet:
        options->quiet = true;
        break;
      case OptionId::Help:
        options->help = true;
        break;
      case OptionId::Version:
        options->version = true;
        break;
    }
    if (taken != 0) return -1;
  }

  for (int i = optind; i < static_cast<int>(storage.size()); ++i) {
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
  if (options->help || options->version) return 0;
  if (options->input.empty()) {
    *error = "no input file";
    return -1;
  }
  if (given[&RowOf(OptionId::ToBmp) - kOptionRows]) {
    if (given[&RowOf(OptionId::Format) - kOptionRows] && options->format != OutputFormat::Bmp) {
      *error = std::string("option '--to-bmp' and --format ") + FormatInfo(options->format).name +
               " ask for two outputs";
      return -1;
    }
    options->format = OutputFormat::Bmp;
  }
  if ((options->kind == OutputKind::HexDump || options->kind == OutputKind::Header) &&
      options->from != FontFormat::Bmp) {
    *error = "options '--hexdump' and '--header' read BMP files only, not --from " +
             std::string(FontFormatOf(options->from).name);
    return -1;
  }
  if (CheckFormatOptions(*options, given, error) != 0) return -1;
  if (!options->headerFile.empty()) {
    if (!outputGiven) {
      *error = "option '--header-file' needs -o: the source includes the header by name";
      return -1;
    }
    if (options->headerFile == options->output) {
      *error = "option '--header-file' names the output file itself";
      return -1;
    }
    if (options->kind != OutputKind::Source) {
      // The other outputs define no array for a header to declare.
      *error = "option '--header-file' goes with the source only";
      return -1;
    }
  }
  return 0;
}

}  // namespace pixmora
