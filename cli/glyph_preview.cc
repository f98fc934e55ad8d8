#include "cli/glyph_preview.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace pixmora {

std::string DrawGlyphPreview(const Font& font, const FontLayout& layout, int columns) {
  // A cell is a character a pixel, at least as wide as its label ("41H", "100H"), with one
  // blank between neighbours.
  char widest[12];
  const int labelWidth =
      std::snprintf(widest, sizeof widest, "%02XH", static_cast<unsigned>(layout.last));
  const int drawn = std::max(font.width, labelWidth);
  const int cellWidth = drawn + 1;
  const int cellsPerBand = std::max(1, (columns + 1) / cellWidth);
  // A display driver knows the byte order and the bit order, not which bits the drawing meant
  // as ink: inverted bytes show inverted.
  FontLayout driver = layout;
  driver.invert = false;
  std::string picture;
  for (int first = layout.first; first <= layout.last; first += cellsPerBand) {
    const int count =
        first + cellsPerBand <= layout.last + 1 ? cellsPerBand : layout.last + 1 - first;
    Font cells(font.width, font.height);
    cells.SetCodes(0, count);
    std::vector<uint8_t> stored(StoredCellBytes(font.Size(), layout));
    for (int i = 0; i < count; ++i) {
      EncodeCell(font, first + i, layout, stored.data());
      DecodeCell(stored.data(), driver, i, &cells);
    }
    for (int i = 0; i < count; ++i) {
      char label[12];
      const int length = std::snprintf(label, sizeof label, "%02XH", first + i);
      picture += label;
      if (i + 1 < count) picture.append(static_cast<size_t>(cellWidth - length), ' ');
    }
    picture += '\n';
    for (int y = 0; y < font.height; ++y) {
      for (int i = 0; i < count; ++i) {
        if (i > 0) picture += ' ';
        for (int x = 0; x < font.width; ++x) picture += cells.Pixel(i, x, y) ? '#' : '.';
        if (i + 1 < count) picture.append(static_cast<size_t>(drawn - font.width), ' ');
      }
      picture += '\n';
    }
    if (first + count <= layout.last) picture += '\n';
  }
  return picture;
}

}  // namespace pixmora
