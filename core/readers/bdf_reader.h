// X11 bitmap distribution format (BDF) fonts of any cell size.
#ifndef PIXMORA_CORE_READERS_BDF_READER_H_
#define PIXMORA_CORE_READERS_BDF_READER_H_

#include <cstddef>
#include <cstdint>

#include "core/model/code_plan.h"
#include "core/model/font_messages.h"
#include "core/model/font_model.h"

namespace pixmora {

// Whether the first word of the text is the STARTFONT keyword.
bool LooksLikeBdf(const uint8_t* data, size_t size);

// Each glyph placed through the plan (numbered: code = its ENCODING, 0-255 or the range's codes
// beyond; by character: the codes whose character its encoding is in the font's
// CHARSET_REGISTRY and CHARSET_ENCODING, which must be known: ISO10646-1, where the encoding is
// the code point, or an 8-bit set's registry) by its BBX against the font's bounding box and
// baseline: its top row is (font height + font y offset) - (glyph height + glyph y offset), its
// left column glyph x offset - font x offset. The cells are the FONTBOUNDINGBOX's size (each
// side 1-255) or, when `cell` is given, that size. Codes without a glyph stay blank; an
// encoding up to 0xFFFF given twice is refused. 0, or -1 with the reasons in *messages (a glyph
// that does not fit the cell names its code and size).
int ReadBdfFont(const uint8_t* data, size_t size, CellSize cell, const CodePlan& plan, Font* font,
                FontMessages* messages);

}  // namespace pixmora

#endif  // PIXMORA_CORE_READERS_BDF_READER_H_
