// A font held as a C array: one brace-enclosed list of byte values, as the converter writes it
// or as firmware projects keep their fonts.
#ifndef PIXMORA_CORE_READERS_C_ARRAY_READER_H_
#define PIXMORA_CORE_READERS_C_ARRAY_READER_H_

#include <cstddef>
#include <cstdint>

#include "core/model/font_messages.h"
#include "core/model/font_model.h"

namespace pixmora {

// Whether the text (no zero bytes) holds a brace-enclosed list that opens with a number, a
// character literal or an inner brace, after any comments.
bool LooksLikeCArray(const uint8_t* data, size_t size);

// The first brace-enclosed list of the text (inner braces flattened, comments skipped) as the
// stored bytes of layout.Count() cells in `layout`, each StoredCellBytes of the cell size given
// (8 x 8 when none is); the font holds codes 0-255 (those outside the range blank), or the
// range's codes when it goes past 255. Values are hexadecimal, binary,
// decimal, octal or character literals of 0-255. 0, or -1 with the reasons in *messages (a bad
// value names its line, a wrong count the count found).
int ReadCArrayFont(const uint8_t* data, size_t size, const FontLayout& layout, CellSize cell,
                   Font* font, FontMessages* messages);

}  // namespace pixmora

#endif  // PIXMORA_CORE_READERS_C_ARRAY_READER_H_
