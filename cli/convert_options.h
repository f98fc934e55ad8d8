// The command line of pixmora-convert.
#ifndef PIXMORA_CLI_CONVERT_OPTIONS_H_
#define PIXMORA_CLI_CONVERT_OPTIONS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "core/conversion.h"

namespace pixmora {

// The command line's own values beside those that decide the output's bytes.
struct ConvertOptions : ConversionOptions {
  std::string input;       // UTF-8; "-" reads standard input
  std::string output;      // UTF-8; empty: standard output; "-" too
  std::string headerFile;  // UTF-8; empty: no header
  bool help = false;
  bool version = false;
  bool listCharsets = false;  // --charset list
};

// The help text, one line for each option of the table the parser reads.
std::string ConvertUsage();

// Parses the arguments after the program name. Returns 0, or -1 with *error saying what is
// wrong ("unknown option '-k'", "--range '9-3': the first code is after the last").
int ParseConvertOptions(const std::vector<std::string>& args, ConvertOptions* options,
                        std::string* error);

}  // namespace pixmora

#endif  // PIXMORA_CLI_CONVERT_OPTIONS_H_
