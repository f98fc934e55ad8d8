// The glyph bytes as an assembler table for AVR, ARM, 8051, Z80, PIC and 6502 firmware.
#ifndef PIXMORA_CORE_WRITERS_ASM_WRITER_H_
#define PIXMORA_CORE_WRITERS_ASM_WRITER_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "core/model/declaration.h"
#include "core/model/font_model.h"

namespace pixmora {

enum class AsmDialect {
  Gnu,    // GNU as: avr-as, arm-none-eabi-as
  Sdas,   // SDCC's sdas8051 and sdasz80
  Gpasm,  // gputils' gpasm for PIC
  Ca65,   // cc65's ca65 for 6502
};

// Whether `name` can be the table's symbol in the dialect: a C identifier (two dialects give C
// code the same symbol) that the assembler takes as a label and keeps whole.
bool IsAsmLabel(AsmDialect dialect, std::string_view name);

// Whether `section` can follow the dialect's section directive (Gpasm has none).
bool IsAsmSection(AsmDialect dialect, std::string_view section);

// The length of the table WriteAsm writes for cells of `size`.
size_t AsmTableLength(CellSize size, const FontLayout& layout, AsmDialect dialect,
                      const Declaration& declaration, bool pic18);

// Replaces *out with the table: a comment on what it holds, the section, the exported label and
// each glyph's stored bytes in lines of at most 16 values, the first line with the glyph's code
// in a comment (an 8 x 8 glyph is one line of eight); CR LF line ends. The table
// is declared.name in declaration.section (empty: the dialect's read-only data section, or with
// declaration.progmem AVR's flash section .progmem.data), which the caller has found to be a
// label and a section of the dialect. `pic18`: db for table reads in place of Gpasm's dt
// (RETLW).
void WriteAsm(const Font& font, const FontLayout& layout, AsmDialect dialect,
              const Declaration& declaration, bool pic18, std::string* out);

}  // namespace pixmora

#endif  // PIXMORA_CORE_WRITERS_ASM_WRITER_H_
