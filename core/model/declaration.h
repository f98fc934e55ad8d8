// How a format declares the font's table: its name and the words around it. Every writer that
// declares something (the C source and its header, the assembler tables) takes this one value.
#ifndef PIXMORA_CORE_MODEL_DECLARATION_H_
#define PIXMORA_CORE_MODEL_DECLARATION_H_

#include <string>

namespace pixmora {

// The array's name when none is given, as the dialog names it.
inline constexpr char kDefaultArrayName[] = "pixmora";

struct Declaration {
  std::string name = kDefaultArrayName;  // the array's name; the assembler table's label
  std::string qualifier;                 // words before "unsigned char"
  bool progmem = false;    // AVR: in flash, through <avr/pgmspace.h> and PROGMEM, or .progmem.data
  std::string attribute;   // words after the declarator
  std::string headerName;  // the header's file name the source includes; empty: no header
  std::string section;     // the assembler's section; empty: the format's own
};

}  // namespace pixmora

#endif  // PIXMORA_CORE_MODEL_DECLARATION_H_
