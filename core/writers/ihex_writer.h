// The glyph bytes as Intel HEX text, the form device programmers accept everywhere.
#ifndef PIXMORA_CORE_WRITERS_IHEX_WRITER_H_
#define PIXMORA_CORE_WRITERS_IHEX_WRITER_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/model/font_model.h"

namespace pixmora {

// Replaces *out with the records of `size` bytes from address `base`: data records of at most
// 16 bytes that end at 16-byte address boundaries (so none crosses 64 KiB), an extended linear
// address record wherever the upper 16 address bits change (and first when they are not zero),
// and the end-of-file record; CR LF line ends. -1, *out untouched, when the bytes would run past
// the 4 GiB that the records can address.
int WriteIntelHex(const uint8_t* bytes, size_t size, uint32_t base, std::string* out);

// The length of the text WriteIntelHex writes for `size` bytes from `base`.
size_t IntelHexLength(size_t size, uint32_t base);

// The layout's stored bytes of the font as Intel HEX from `base`; 0 or -1 as WriteIntelHex.
int WriteIhex(const Font& font, const FontLayout& layout, uint32_t base, std::string* out);

}  // namespace pixmora

#endif  // PIXMORA_CORE_WRITERS_IHEX_WRITER_H_
