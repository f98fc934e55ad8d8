// The loaded file as a hexadecimal listing, 16 bytes a line under a column heading.
#ifndef PIXMORA_CORE_HEX_LISTING_H_
#define PIXMORA_CORE_HEX_LISTING_H_

#include "core/fixed_text.h"

namespace pixmora {

using HexListing = FixedText<kTextCapacity>;
extern HexListing g_hexListing;

// Rebuilds g_hexListing from the first byteCount bytes of g_imageBuffer. A file too large for
// the listing's capacity (above roughly 300 KB) is listed up to the last whole line that fits,
// followed by "\r\n残り%uバイト省略\r\n" with the count of bytes left out.
void BuildHexListing();

}  // namespace pixmora

#endif  // PIXMORA_CORE_HEX_LISTING_H_
