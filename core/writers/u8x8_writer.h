// The font as u8g2's text-only u8x8 interface reads it: a header file of one array, included
// after u8g2's own header (which defines uint8_t and U8X8_PROGMEM), holding a four-byte header
// (first code, last code, tile columns, tile rows) and then each glyph's 8 x 8 tiles.
#ifndef PIXMORA_CORE_WRITERS_U8X8_WRITER_H_
#define PIXMORA_CORE_WRITERS_U8X8_WRITER_H_

#include <cstddef>
#include <string>

#include "core/model/declaration.h"
#include "core/model/font_model.h"

namespace pixmora {

// A tile's side in pixels: a u8x8 cell is a whole number of tiles each way.
inline constexpr int kU8x8TileSide = 8;
// The most bytes a u8x8 font may take: u8x8 finds a glyph with 16-bit offsets.
inline constexpr size_t kU8x8MaxBytes = 65536;
// The header's bytes before the glyphs.
inline constexpr size_t kU8x8HeaderBytes = 4;
// The highest code: the header holds each code in a byte.
inline constexpr int kU8x8LastCode = 255;

// The bytes of the array for the layout's codes in cells of `size` (whole tiles).
size_t U8x8FontBytes(CellSize size, const FontLayout& layout);

// The length of the text WriteU8x8Font writes for cells of `size`.
size_t U8x8TextLength(CellSize size, const FontLayout& layout, const Declaration& declaration);

// Replaces *text with the header file of the layout's codes of `font`, whose sides are whole
// tiles: the four header bytes, then for each code its tiles, tile rows from the top and each
// row from the left, a tile being 8 column bytes from the left with the top pixel in bit 0
// (inverted with the layout). The array is `const uint8_t NAME[]`, with U8X8_PROGMEM after it
// when declaration.progmem.
void WriteU8x8Font(const Font& font, const FontLayout& layout, const Declaration& declaration,
                   std::string* text);

}  // namespace pixmora

#endif  // PIXMORA_CORE_WRITERS_U8X8_WRITER_H_
