// The font as an X11 bitmap distribution format (BDF 2.1) file: what bdftopcf makes an X font
// of, and what other font tools open.
#ifndef PIXMORA_CORE_WRITERS_BDF_WRITER_H_
#define PIXMORA_CORE_WRITERS_BDF_WRITER_H_

#include <string>

#include "core/model/font_model.h"
#include "core/model/glyph_metrics.h"

namespace pixmora {

// Replaces *out with the BDF file of the layout's codes, `family` its XLFD family name. The
// cells are the FONTBOUNDINGBOX, placed by the metrics' baseline and origin; each glyph its
// DWIDTH and its BBX from the metrics (MetricsOf under `rule`), its BITMAP the box's rows.
//
// Where the font knows the characters of some codes written, the file is in ISO10646-1: each
// character of a code is one glyph entry whose ENCODING is its code point (a character two codes
// share is the first code's). A code with ink and no character left to it keeps its own code as
// its ENCODING where no character took that number, else the next free one from U+E000, the
// Private Use Area; a blank code without a character is left out (nothing can reach it). Where
// the font knows no character, every code is one entry whose ENCODING is the code, in the
// font-specific set misc-fontspecific. With the layout's inversion each glyph's box is its whole
// cell, inverted.
void WriteBdfFont(const Font& font, const FontLayout& layout, const MetricsRule& rule,
                  const std::string& family, std::string* out);

}  // namespace pixmora

#endif  // PIXMORA_CORE_WRITERS_BDF_WRITER_H_
