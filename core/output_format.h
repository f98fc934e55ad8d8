// The formats pixmora-convert writes, each named once: the command line's help, its check of
// which options apply, and the tests all take their lists from kOutputFormats.
#ifndef PIXMORA_CORE_OUTPUT_FORMAT_H_
#define PIXMORA_CORE_OUTPUT_FORMAT_H_

#include <cstddef>
#include <string_view>

#include "core/asm_writer.h"

namespace pixmora {

enum class OutputFormat { C, Bin, Bmp, Ihex, AsmGnu, AsmSdas, AsmGpasm, AsmCa65 };

// What a format takes beyond the font's layout: one bit for each setting that means something
// there, and whether its output is bytes rather than text.
enum FormatUse : unsigned {
  kUsesCSource = 1u << 0,      // the C text and its relatives: notation, listing, hexdump, ...
  kUsesProgmem = 1u << 1,      // a flash section for AVR
  kUsesSection = 1u << 2,      // a section, area or segment named by the user
  kUsesHeaderFile = 1u << 3,   // a C declaration of the same symbol
  kUsesBase = 1u << 4,         // the address of the first byte
  kUsesPic18 = 1u << 5,        // table reads on PIC18 in place of RETLW tables
  kUsesName = 1u << 6,         // the symbol the table is known by
  kWritesBytes = 1u << 7,      // not text: kept away from a terminal
  kUsesSheetLayout = 1u << 8,  // the picture's layout: a strip or a sheet of 16 x 16 cells
};

struct OutputFormatInfo {
  OutputFormat format;
  unsigned uses;          // FormatUse bits
  const char* name;       // as given to --format
  const char* extension;  // of the file the page downloads, without the dot
};

inline constexpr size_t kOutputFormatCount = 8;
extern const OutputFormatInfo kOutputFormats[kOutputFormatCount];

// The row of a format, and the row named `name` or nullptr.
const OutputFormatInfo& FormatInfo(OutputFormat format);
const OutputFormatInfo* FindOutputFormat(std::string_view name);

// The assembler dialect of an asm-* format: 0, or -1 for the others.
int AsmDialectOf(OutputFormat format, AsmDialect* dialect);

}  // namespace pixmora

#endif  // PIXMORA_CORE_OUTPUT_FORMAT_H_
