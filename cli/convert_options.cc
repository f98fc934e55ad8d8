#include "cli/convert_options.h"

namespace pixmora {

const char kUsage[] =
    "usage: pixmora-convert [options] INPUT.bmp\n"
    "Converts a 2048 x 8, 1-bit bitmap of 256 character cells into C source.\n"
    "  -o, --output FILE   write to FILE instead of standard output\n"
    "  -x, --hex           hexadecimal literals (default: binary)\n"
    "  -b, --binary        binary literals\n"
    "  -r, --order ORDER   rows-from-top (default), rows-from-bottom,\n"
    "                      columns-from-left, columns-from-right\n"
    "      --listing       write the numbered listing instead of the source\n"
    "      --hexdump       write the hex listing of INPUT instead of the source\n"
    "      --header        write the nine header fields, one \"name: value\" a line\n"
    "      --preview       show the 256 cells as a picture in the terminal\n"
    "  -h, --help          show this help\n"
    "      --version       show the product version\n";

namespace {

struct OrderName {
  const char* name;
  DataOrder order;
};
constexpr OrderName kOrderNames[] = {
    {"rows-from-top", DataOrder::RowsFromTop},
    {"rows-from-bottom", DataOrder::RowsFromBottom},
    {"columns-from-left", DataOrder::ColumnsFromLeft},
    {"columns-from-right", DataOrder::ColumnsFromRight},
};

struct KindName {
  const char* name;
  OutputKind kind;
};
constexpr KindName kKindNames[] = {
    {"--listing", OutputKind::Listing},
    {"--hexdump", OutputKind::HexDump},
    {"--header", OutputKind::Header},
    {"--preview", OutputKind::Preview},
};

}  // namespace

int ParseConvertOptions(const std::vector<std::string>& args, ConvertOptions* options,
                        std::string* error) {
  *options = ConvertOptions();
  bool kindGiven = false;
  bool onlyOperands = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // "--output=FILE" and "--order=ORDER" are accepted as well as the separate forms.
    std::string name = arg;
    std::string value;
    bool hasValue = false;
    if (!onlyOperands && arg.compare(0, 2, "--") == 0) {
      size_t equals = arg.find('=');
      if (equals != std::string::npos) {
        name = arg.substr(0, equals);
        value = arg.substr(equals + 1);
        hasValue = true;
      }
    }
    auto takeValue = [&]() -> bool {
      if (hasValue) return true;
      if (i + 1 >= args.size()) {
        *error = "option '" + name + "' needs a value";
        return false;
      }
      value = args[++i];
      return true;
    };

    if (hasValue && name != "--output" && name != "--order") {
      *error = "option '" + name + "' takes no value";
      return -1;
    }

    if (onlyOperands || arg.empty() || arg[0] != '-') {
      if (!options->input.empty()) {
        *error = "more than one input file";
        return -1;
      }
      options->input = arg;
    } else if (arg == "--") {
      onlyOperands = true;
    } else if (name == "-h" || name == "--help") {
      options->help = true;
    } else if (name == "--version") {
      options->version = true;
    } else if (name == "-x" || name == "--hex") {
      options->notation = Notation::Hexadecimal;
    } else if (name == "-b" || name == "--binary") {
      options->notation = Notation::Binary;
    } else if (name == "-o" || name == "--output") {
      if (!takeValue()) return -1;
      if (value.empty()) {
        *error = "option '" + name + "' needs a file name";
        return -1;
      }
      options->output = value;
    } else if (name == "-r" || name == "--order") {
      if (!takeValue()) return -1;
      bool known = false;
      for (const OrderName& entry : kOrderNames) {
        if (value == entry.name) {
          options->order = entry.order;
          known = true;
        }
      }
      if (!known) {
        *error = "unknown order '" + value + "'";
        return -1;
      }
    } else {
      bool known = false;
      for (const KindName& entry : kKindNames) {
        if (name == entry.name) {
          if (kindGiven && options->kind != entry.kind) {
            *error = "choose only one of --listing, --hexdump, --header, --preview";
            return -1;
          }
          options->kind = entry.kind;
          kindGiven = true;
          known = true;
        }
      }
      if (!known) {
        *error = "unknown option '" + arg + "'";
        return -1;
      }
    }
  }
  if (!options->help && !options->version && options->input.empty()) {
    *error = "no input file";
    return -1;
  }
  return 0;
}

}  // namespace pixmora
