// The glyph bytes as an assembler table for AVR, ARM, 8051, Z80, PIC and 6502 firmware.
#ifndef PIXMORA_CORE_WRITERS_ASM_WRITER_H_
#define PIXMORA_CORE_WRITERS_ASM_WRITER_H_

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

// Replaces *out with the table: a comment on what it holds, the section, the exported label and
// one line of eight byte values a glyph with its code in a comment; CR LF line ends. The table
// is declared.name in declaration.section (empty: the dialect's read-only data section, or with
// declaration.progmem AVR's flash section .progmem.data), which the caller has found to be a
// label and a section of the dialect. `pic18`: db for table reads in place of Gpasm's dt
// (RETLW).
void WriteAsm(const Font& font, const FontLayout& layout, AsmDialect dialect,
              const Declaration& declaration, bool pic18, std::string* out);

}  // namespace pixmora

#endif  // PIXMORA_CORE_WRITERS_ASM_WRITER_H_
