// The 256 cells drawn as text, from the bytes the generated source holds, so that a user can
// see before flashing a font whether it reads as intended (ink and background the right way
// round, the chosen byte order).
#ifndef PIXMORA_CLI_GLYPH_PREVIEW_H_
#define PIXMORA_CLI_GLYPH_PREVIEW_H_

#include <string>

#include "core/glyph_check.h"

namespace pixmora {

// Whether the pixel in column x and row y (0..7, from the top left) of a cell is set, decoded
// from the cell's eight bytes in the given order, the way a display driver would read them.
bool GlyphPixel(const GlyphRows& bytes, DataOrder order, int x, int y);

// The loaded image's cells (CheckImage must have succeeded), 16 to a row under labels with
// their codes; '#' is a set bit, '.' background. Lines end in '\n'.
std::string DrawGlyphPreview(DataOrder order);

}  // namespace pixmora

#endif  // PIXMORA_CLI_GLYPH_PREVIEW_H_
