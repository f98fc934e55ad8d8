// The font as a PSF 2 console font, the file `setfont` loads into the Linux console.
#ifndef PIXMORA_CORE_WRITERS_PSF_WRITER_H_
#define PIXMORA_CORE_WRITERS_PSF_WRITER_H_

#include <cstddef>
#include <string>

#include "core/model/font_model.h"

namespace pixmora {

// The glyphs a PSF 2 file of the layout's codes holds: the console takes a glyph's index as its
// code, so glyph n is code n, from 0 up to the last code, in whole blocks of 256 (256 or 512
// glyphs are what the console loads).
int PsfGlyphCount(const FontLayout& layout);

// The length of the file WritePsfFont writes.
size_t PsfFileLength(const Font& font, const FontLayout& layout);

// Replaces *out with the PSF 2 file: the 32-byte header (little-endian), then PsfGlyphCount
// glyphs of `height` rows of ceil(width / 8) bytes, the leftmost pixel in bit 7, glyph n the
// cell of code n within the layout's range (inverted with it) and blank outside it. Where the
// font knows the characters of those codes, the Unicode table follows (header flag 1): for each
// glyph the UTF-8 of each of its characters, then 0xFF; without any, no table and flag 0.
void WritePsfFont(const Font& font, const FontLayout& layout, std::string* out);

}  // namespace pixmora

#endif  // PIXMORA_CORE_WRITERS_PSF_WRITER_H_
