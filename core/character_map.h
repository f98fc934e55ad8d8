// A map file: the user's own table of which character each code means, one "CODE U+XXXX" a
// line (the code decimal or 0x hex, 0-0xFFFF; the character 4 to 6 hex digits, up to
// U+10FFFF), with blank lines and # comments.
#ifndef PIXMORA_CORE_CHARACTER_MAP_H_
#define PIXMORA_CORE_CHARACTER_MAP_H_

#include <string_view>
#include <vector>

#include "core/model/font_messages.h"
#include "core/model/font_model.h"

namespace pixmora {

// The lines of a map in the order given, a control character or a surrogate read as the
// code's having no character. 0, or -1 with *error naming the first line at fault.
int ReadCharacterMap(std::string_view text, std::vector<CodeCharacter>* entries, Message* error);

}  // namespace pixmora

#endif  // PIXMORA_CORE_CHARACTER_MAP_H_
