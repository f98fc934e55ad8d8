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

// The first 256 glyphs of an 8 x 8 PSF font as codes 0-255; a font of fewer glyphs leaves the
// rest blank. 0, or -1 with the reasons in *messages.
int ReadPsfFont(const uint8_t* data, size_t size, Font* font, FontMessages* messages);

}  // namespace pixmora

#endif  // PIXMORA_CORE_READERS_PSF_READER_H_
