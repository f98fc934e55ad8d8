// The command line of pixmora-convert.
#ifndef PIXMORA_CLI_CONVERT_OPTIONS_H_
#define PIXMORA_CLI_CONVERT_OPTIONS_H_

#include <string>
#include <vector>

#include "core/font_source.h"
#include "core/glyph_check.h"

namespace pixmora {

enum class OutputKind { Source, Listing, HexDump, Header, Preview };

struct ConvertOptions {
  std::string input;   // UTF-8
  std::string output;  // UTF-8; empty: standard output
  Notation notation = Notation::Binary;
  DataOrder order = DataOrder::RowsFromTop;
  OutputKind kind = OutputKind::Source;
  bool help = false;
  bool version = false;
};

extern const char kUsage[];

// Parses the arguments after the program name. Returns 0, or -1 with *error saying what is
// wrong ("unknown option '-q'").
int ParseConvertOptions(const std::vector<std::string>& args, ConvertOptions* options,
                        std::string* error);

}  // namespace pixmora

#endif  // PIXMORA_CLI_CONVERT_OPTIONS_H_
