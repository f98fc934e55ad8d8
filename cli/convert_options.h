// The command line of pixmora-convert.
#ifndef PIXMORA_CLI_CONVERT_OPTIONS_H_
#define PIXMORA_CLI_CONVERT_OPTIONS_H_

#include <string>
#include <vector>

#include "core/bmp_writer.h"
#include "core/font_formats.h"
#include "core/font_model.h"
#include "core/font_source.h"

namespace pixmora {

// Bitmap: the font written back as a 1-bit BMP (--to-bmp).
enum class OutputKind { Source, Listing, HexDump, Header, Preview, Bitmap };

struct ConvertOptions {
  std::string input;   // UTF-8; "-" reads standard input
  std::string output;  // UTF-8; empty: standard output; "-" too
  Notation notation = Notation::Binary;
  FontLayout layout;             // order, bit order, range, inversion
  std::string name = "pixmora";  // the array's name
  bool progmem = false;          // AVR: the array in flash through <avr/pgmspace.h>
  std::string qualifier;         // words before "unsigned char"
  std::string attribute;         // words after the declarator
  std::string headerFile;        // UTF-8; empty: no header
  OutputKind kind = OutputKind::Source;
  FontFormat from = FontFormat::Bmp;       // how INPUT is read
  SheetLayout sheet = SheetLayout::Strip;  // the BMP written by --to-bmp
  bool quiet = false;
  bool help = false;
  bool version = false;
};

// The help text, one line for each option of the table the parser reads.
std::string ConvertUsage();

// Parses the arguments after the program name. Returns 0, or -1 with *error saying what is
// wrong ("unknown option '-k'", "--range '9-3': the first code is after the last").
int ParseConvertOptions(const std::vector<std::string>& args, ConvertOptions* options,
                        std::string* error);

// Whether `name` can name the array: a C identifier that is no keyword of C or C++.
bool IsArrayName(const std::string& name);

}  // namespace pixmora

#endif  // PIXMORA_CLI_CONVERT_OPTIONS_H_
