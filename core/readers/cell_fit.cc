#include "core/readers/cell_fit.h"

#include <algorithm>
#include <string>

namespace pixmora {

void PlaceBitmap(const uint8_t* rows, int width, int height, int left, int top, int code,
                 Font* font) {
  const int rowBytes = (width + 7) / 8;
  const int shift = left & 7;
  for (int y = 0; y < height; ++y) {
    const uint8_t* from = rows + static_cast<size_t>(rowBytes) * y;
    uint8_t* to = font->Row(code, top + y) + (left >> 3);
    const int lastByte = (left + width - 1) / 8 - (left >> 3);  // of the cell's row, from `to`
    for (int b = 0; b < rowBytes; ++b) {
      const uint8_t byte = from[b];
      if (byte == 0) continue;
      to[b] |= static_cast<uint8_t>(byte >> shift);
      if (shift != 0 && b + 1 <= lastByte) to[b + 1] |= static_cast<uint8_t>(byte << (8 - shift));
    }
  }
}

int FitToCell(CellSize cell, Font* font, FontMessages* messages) {
  if (!cell.Given() || cell == font->Size()) return 0;
  Font fitted(cell.width, cell.height);
  for (int code = 0; code < kGlyphCount; ++code) {
    int inkLeft = font->width;
    int inkRight = -1;
    int inkTop = font->height;
    int inkBottom = -1;
    for (int y = 0; y < font->height; ++y) {
      for (int x = 0; x < font->width; ++x) {
        if (!font->Pixel(code, x, y)) continue;
        inkLeft = std::min(inkLeft, x);
        inkRight = std::max(inkRight, x);
        inkTop = std::min(inkTop, y);
        inkBottom = std::max(inkBottom, y);
      }
    }
    if (inkRight < 0) continue;
    if (inkRight >= cell.width || inkBottom >= cell.height) {
      messages->push_back(
          {MessageId::GlyphInkOutside,
           {CodeText(static_cast<uint32_t>(code)), std::to_string(inkRight - inkLeft + 1),
            std::to_string(inkBottom - inkTop + 1), std::to_string(inkLeft), std::to_string(inkTop),
            std::to_string(cell.width), std::to_string(cell.height)}});
      return -1;
    }
    const int width = std::min(font->width, cell.width);
    const int height = std::min(font->height, cell.height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (font->Pixel(code, x, y)) fitted.SetPixel(code, x, y, true);
      }
    }
  }
  *font = std::move(fitted);
  return 0;
}

}  // namespace pixmora
