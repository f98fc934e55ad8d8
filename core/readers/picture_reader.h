// Fonts drawn as a picture in any paint program: a BMP or PNG of any depth holding the 256
// cells as a 2048 x 8 strip or a 128 x 128 sheet of 16 x 16 cells.
#ifndef PIXMORA_CORE_READERS_PICTURE_READER_H_
#define PIXMORA_CORE_READERS_PICTURE_READER_H_

#include <cstddef>
#include <cstdint>

#include "core/model/font_messages.h"
#include "core/model/font_model.h"

namespace pixmora {

bool HasPngSignature(const uint8_t* data, size_t size);
bool HasBmpSignature(const uint8_t* data, size_t size);

// Whether a BMP or PNG image's red, green and blue (already over white) make an ink pixel:
// darker than middle grey, 299 R + 587 G + 114 B < 128000.
bool IsInk(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);

// The cells of a strip (cell n at column 8n) or a sheet (cell row x 16 + column), ink where a
// pixel is dark. 0, or -1 with the reasons in *messages (a wrong size names the size found).
int ReadPictureFont(const uint8_t* data, size_t size, Font* font, FontMessages* messages);

}  // namespace pixmora

#endif  // PIXMORA_CORE_READERS_PICTURE_READER_H_
