// The character sets a code can be read in: for each 8-bit set the Unicode code point of every
// byte, and `unicode`, where a code is its own code point. The 8-bit rows are generated from
// glibc's iconv by tools/make_charset_tables.py into charset_tables.cc, so that every build (the
// native one, Windows, the page) uses the same tables whatever its own system converts.
#ifndef PIXMORA_CORE_TEXT_CHARSET_TABLES_H_
#define PIXMORA_CORE_TEXT_CHARSET_TABLES_H_

#include <cstdint>
#include <vector>

#include "core/text/table_rows.h"

namespace pixmora {

// A byte with no character in a set: iconv does not convert it, or converts it to a control
// character (U+0000-U+001F, U+007F-U+009F). Such a code stays blank.
inline constexpr uint16_t kNoCharacter = 0;

// The highest code the `unicode` set takes (and the highest code point it gives). Its control
// characters and surrogates stay blank as the 8-bit sets' bytes without a character do.
inline constexpr uint32_t kHighestUnicodeCode = 0xFFFF;

struct CharsetRow {
  const char* name;           // as the user types it, `cp437`
  const char* description;    // one short line for the help
  bool eight_bit;             // false for `unicode`: code = code point, no table
  uint16_t code_points[256];  // the code point of each byte, kNoCharacter for none
};

// Whether a code point can be a glyph's character: up to U+10FFFF, and no control character
// (as above) or surrogate.
bool IsGlyphCharacter(uint32_t code_point);

// Every set, in the order they are listed.
extern const TableRows<CharsetRow> kCharsets;

// The set of that name, ASCII letters in either case; nullptr for an unknown name.
const CharsetRow* FindCharset(const char* name);

// The names of the sets in table order.
std::vector<const char*> CharsetNames();

// The code point a code means in a set; kNoCharacter when it means none (a blank byte, or a code
// beyond the set: past 255 in an 8-bit set, past kHighestUnicodeCode in `unicode`).
uint32_t CodePointOf(const CharsetRow& charset, uint32_t code);

// The code of a code point in a set (the lowest byte, should two bytes give it); -1 when the set
// has none. kNoCharacter has no code.
int32_t CodeOf(const CharsetRow& charset, uint32_t code_point);

}  // namespace pixmora

#endif  // PIXMORA_CORE_TEXT_CHARSET_TABLES_H_
