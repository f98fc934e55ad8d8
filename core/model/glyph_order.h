// A character's 8 x 8 cell and the byte orders a firmware stores it in.
#ifndef PIXMORA_CORE_MODEL_GLYPH_ORDER_H_
#define PIXMORA_CORE_MODEL_GLYPH_ORDER_H_

#include <cstdint>

namespace pixmora {

inline constexpr int kGlyphCount = 256;

// Which pixels each of a cell's eight bytes holds.
enum class DataOrder {
  RowsFromTop,       // byte k: row k from the top, leftmost pixel in bit 7
  RowsFromBottom,    // byte k: row k from the bottom, leftmost pixel in bit 7
  ColumnsFromLeft,   // byte k: column k from the left, top pixel in bit 7
  ColumnsFromRight,  // byte k: column k from the right, top pixel in bit 7
};

// The eight bytes of one cell; byte 0 is written first in the source text.
struct GlyphRows {
  uint8_t bytes[8];
};

void ReorderGlyph(GlyphRows& rows, DataOrder order);

}  // namespace pixmora

#endif  // PIXMORA_CORE_MODEL_GLYPH_ORDER_H_
