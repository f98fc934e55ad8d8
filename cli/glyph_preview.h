// The cells drawn as text, from the bytes the generated source holds, so that a user can see
// before flashing a font whether it reads as intended (ink and background the right way round,
// the chosen byte order and bit order).
#ifndef PIXMORA_CLI_GLYPH_PREVIEW_H_
#define PIXMORA_CLI_GLYPH_PREVIEW_H_

#include <string>

#include "core/model/font_model.h"

namespace pixmora {

// The layout's codes of `font`, each stored by the layout and decoded back the way a display
// driver reads them: bands of as many cells as fit in `columns` (at least one), each under
// labels with their codes; '#' is a set bit, '.' a clear one. Lines end in '\n'.
std::string DrawGlyphPreview(const Font& font, const FontLayout& layout, int columns);

}  // namespace pixmora

#endif  // PIXMORA_CLI_GLYPH_PREVIEW_H_
