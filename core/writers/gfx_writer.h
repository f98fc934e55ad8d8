// The font as an Adafruit GFX font: a header of the bitmaps, the glyph table and the GFXfont,
// to be included after the library's own header, as the fonts that come with it are.
#ifndef PIXMORA_CORE_WRITERS_GFX_WRITER_H_
#define PIXMORA_CORE_WRITERS_GFX_WRITER_H_

#include <cstddef>
#include <string>

#include "core/model/declaration.h"
#include "core/model/font_messages.h"
#include "core/model/font_model.h"
#include "core/model/glyph_metrics.h"

namespace pixmora {

// Whether the line height fits GFXfont's 8-bit yAdvance and every glyph entry of the layout's
// codes GFXglyph's fields (the 16-bit bitmap offset, the 8-bit advance, the signed 8-bit
// offsets). 0, or -1 with *why naming the line height, or the first glyph and field that does
// not.
int CheckGfxFont(const Font& font, const FontLayout& layout, const MetricsRule& rule, Message* why);

// Writes the layout's codes (first to last, one glyph entry each), once CheckGfxFont passed:
// NAMEBitmaps, each glyph's box one bit stream row by row, most significant bit first, padded to
// a byte at the glyph's end; NAMEGlyphs, {bitmap offset, width, height, x advance, x offset,
// y offset} with the offsets from the pen's origin and from the cursor's row, the last row above
// the baseline; and NAME, the GFXfont of both with the first and last code and the line height.
void WriteGfxFont(const Font& font, const FontLayout& layout, const MetricsRule& rule,
                  const Declaration& declaration, std::string* out);

}  // namespace pixmora

#endif  // PIXMORA_CORE_WRITERS_GFX_WRITER_H_
