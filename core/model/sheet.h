// The two sheets a font is drawn on as a picture: the strip of all cells in a row, as the
// dialog loads it, and the square of 16 x 16 cells that is easier to edit in a paint program.
#ifndef PIXMORA_CORE_MODEL_SHEET_H_
#define PIXMORA_CORE_MODEL_SHEET_H_

#include <cstdint>

#include "core/model/glyph_order.h"

namespace pixmora {

enum class SheetLayout {
  Strip,  // 2048 x 8: cell n at column 8n
  Grid,   // 128 x 128: cell n in row n / 16, column n % 16
};

inline constexpr uint32_t kStripWidth = kGlyphCount * 8;
inline constexpr uint32_t kStripHeight = 8;

inline constexpr int kGridCells = 16;  // cells along each side of the grid sheet
inline constexpr int kGridSide = kGridCells * 8;

}  // namespace pixmora

#endif  // PIXMORA_CORE_MODEL_SHEET_H_
