// Linux console fonts (PSF versions 1 and 2), plain or gzip-compressed.
#ifndef PIXMORA_CORE_READERS_PSF_READER_H_
#define PIXMORA_CORE_READERS_PSF_READER_H_

#include <cstddef>
#include <cstdint>

#include "core/model/font_messages.h"
#include "core/model/font_model.h"

namespace pixmora {

// Whether the bytes start with a PSF1 or PSF2 signature, plain or inside gzip.
bool LooksLikePsf(const uint8_t* data, size_t size);

// The first 256 glyphs of a PSF font as codes 0-255, in cells of the font's size (PSF 1: 8 wide,
// PSF 2: any width, rows of ceil(width / 8) bytes; each side 1-255) or, when `cell` is given, at
// the top left of cells of that size; a font of fewer glyphs leaves the rest blank. 0, or -1
// with the reasons in *messages.
int ReadPsfFont(const uint8_t* data, size_t size, CellSize cell, Font* font,
                FontMessages* messages);

}  // namespace pixmora

#endif  // PIXMORA_CORE_READERS_PSF_READER_H_
