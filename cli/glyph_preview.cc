#include "cli/glyph_preview.h"

#include <algorithm>
#include <cstdio>

namespace pixmora {

std::string DrawGlyphPreview(const Font& font, const FontLayout& layout, int columns) {
  // A cell is eight characters wide, with one blank between neighbours.
  constexpr int kCellWidth = 9;
  const int cellsPerBand = std::max(1, (columns + 1) / kCellWidth);
  // A display driver knows the byte order and the bit order, not which bits the drawing meant
  // as ink: inverted bytes show inverted.
  FontLayout driver = layout;
  driver.invert = false;
  std::string picture;
  for (int first = layout.first; first <= layout.last; first += cellsPerBand) {
    const int count =
        first + cellsPerBand <= layout.last + 1 ? cellsPerBand : layout.last + 1 - first;
    GlyphRows cells[kGlyphCount];
    for (int i = 0; i < count; ++i) {
      cells[i] = DecodeGlyph(EncodeGlyph(font.glyphs[first + i], layout), driver);
    }
    for (int i = 0; i < count; ++i) {
      char label[16];
      std::snprintf(label, sizeof label, "%02XH      ", first + i);
      picture.append(label, i + 1 < count ? kCellWidth : 3);
    }
    picture += '\n';
    for (int y = 0; y < 8; ++y) {
      for (int i = 0; i < count; ++i) {
        if (i > 0) picture += ' ';
        for (int x = 0; x < 8; ++x) picture += FontPixel(cells[i], x, y) ? '#' : '.';
      }
      picture += '\n';
    }
    if (first + count <= layout.last) picture += '\n';
  }
  return picture;
}

}  // namespace pixmora
