// A character's 8 x 8 cell taken out of the loaded strip, and the byte orders a firmware
// stores it in.
#ifndef PIXMORA_CORE_GLYPH_ORDER_H_
#define PIXMORA_CORE_GLYPH_ORDER_H_

#include <cstdint>

#include "core/image_buffer.h"

namespace pixmora {

inline constexpr uint32_t kImageWidth = 2048;
inline constexpr uint32_t kImageHeight = 8;
inline constexpr uint32_t kRowStride = kImageWidth / 8;  // bytes per stored row, no padding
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

// The cell of `code` in top-to-bottom row order. The caller makes sure, as CheckImage does, that
// pixelOffset + 2047 lies inside the buffer's data area.
GlyphRows GatherGlyph(int code, uint32_t pixelOffset);

void ReorderGlyph(GlyphRows& rows, DataOrder order);

}  // namespace pixmora

#endif  // PIXMORA_CORE_GLYPH_ORDER_H_
