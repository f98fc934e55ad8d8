// One character set as every reader delivers it and every writer takes it, and the layout that
// turns it into the bytes a firmware stores.
#ifndef PIXMORA_CORE_MODEL_FONT_MODEL_H_
#define PIXMORA_CORE_MODEL_FONT_MODEL_H_

#include "core/model/glyph_order.h"

namespace pixmora {

// 256 cells of eight rows, top row first, the leftmost pixel in bit 7, a set bit ink.
struct Font {
  GlyphRows glyphs[kGlyphCount];
};

// Which bit of a stored byte holds the leftmost (rows) or the top (columns) pixel.
enum class BitOrder {
  MsbFirst,  // bit 7, as the dialog writes
  LsbFirst,  // bit 0, as SSD1306-class displays take their columns
};

// How a font's cells become stored bytes: the byte order of each cell, the bit order of each
// byte, the codes kept and whether ink and background swap.
struct FontLayout {
  DataOrder order = DataOrder::RowsFromTop;
  BitOrder bitOrder = BitOrder::MsbFirst;
  int first = 0;  // first and last code kept, inclusive
  int last = kGlyphCount - 1;
  bool invert = false;

  int Count() const { return last - first + 1; }
};

// The stored bytes of one cell, and the cell back from them.
GlyphRows EncodeGlyph(const GlyphRows& rows, const FontLayout& layout);
GlyphRows DecodeGlyph(const GlyphRows& stored, const FontLayout& layout);

// The layout's stored bytes of the whole font: Count() cells of eight bytes, from code `first`.
// `out` has room for Count() * 8 bytes.
void StoreFont(const Font& font, const FontLayout& layout, uint8_t* out);

// Whether pixel (x, y) of a cell, from its top left (0..7 each), is ink.
inline bool FontPixel(const GlyphRows& rows, int x, int y) {
  return (rows.bytes[y] >> (7 - x)) & 1;
}

}  // namespace pixmora

#endif  // PIXMORA_CORE_MODEL_FONT_MODEL_H_
