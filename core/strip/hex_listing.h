// The loaded file as a hexadecimal listing, 16 bytes a line under a column heading.
#ifndef PIXMORA_CORE_STRIP_HEX_LISTING_H_
#define PIXMORA_CORE_STRIP_HEX_LISTING_H_

#include "core/strip/image_buffer.h"
#include "core/text/fixed_text.h"

namespace pixmora {

using HexListing = FixedText<kTextCapacity>;

// Rebuilds *text from the first byteCount bytes of the image. A file too large for
// the listing's capacity (above roughly 300 KB) is listed up to the last whole line that fits,
// followed by "\r\n残り%uバイト省略\r\n" with the count of bytes left out.
void BuildHexListing(const ImageBuffer& image, HexListing* text);

}  // namespace pixmora

#endif  // PIXMORA_CORE_STRIP_HEX_LISTING_H_
