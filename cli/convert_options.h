// The command line of pixmora-convert.
#ifndef PIXMORA_CLI_CONVERT_OPTIONS_H_
#define PIXMORA_CLI_CONVERT_OPTIONS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "core/bmp_writer.h"
#include "core/font_formats.h"
#include "core/font_model.h"
#include "core/font_source.h"
#include "core/output_format.h"

namespace pixmora {

enum class OutputKind { Source, Listing, HexDump, Header, Preview };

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
  OutputFormat format = OutputFormat::C;
  uint32_t base = 0;    // ihex: the address of the first byte
  std::string section;  // assembler section; empty: the format's own
  bool pic18 = false;   // asm-gpasm: db for PIC18 table reads

  FontFormat from = FontFormat::Bmp;       // how INPUT is read
  SheetLayout sheet = SheetLayout::Strip;  // --format bmp (--to-bmp): strip or 16 x 16 sheet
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
