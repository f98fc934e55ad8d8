// X11 bitmap distribution format (BDF) fonts of any cell size.
#ifndef PIXMORA_CORE_READERS_BDF_READER_H_
#define PIXMORA_CORE_READERS_BDF_READER_H_

#include <cstddef>
#include <cstdint>

#include "core/model/font_messages.h"
#include "core/model/font_model.h"

namespace pixmora {

// Whether the first word of the text is the STARTFONT keyword.
bool LooksLikeBdf(const uint8_t* data, size_t size);

// Each glyph of ENCODING 0-255 placed by its BBX against the font's bounding box and baseline:
// its top row is (font height + font y offset) - (glyph height + glyph y offset), its left
// column glyph x offset - font x offset. The cells are the FONTBOUNDINGBOX's size (each side
// 1-255) or, when `cell` is given, that size. Codes without a glyph stay blank. 0, or -1 with
// the reasons in *messages (a glyph that does not fit the cell names its code and size).
int ReadBdfFont(const uint8_t* data, size_t size, CellSize cell, Font* font,
                FontMessages* messages);

}  // namespace pixmora

#endif  // PIXMORA_CORE_READERS_BDF_READER_H_
