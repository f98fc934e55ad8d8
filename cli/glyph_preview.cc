#include "cli/glyph_preview.h"

#include <cstdio>

namespace pixmora {

bool GlyphPixel(const GlyphRows& bytes, DataOrder order, int x, int y) {
  switch (order) {
    case DataOrder::RowsFromTop:
      return (bytes.bytes[y] >> (7 - x)) & 1;
    case DataOrder::RowsFromBottom:
      return (bytes.bytes[7 - y] >> (7 - x)) & 1;
    case DataOrder::ColumnsFromLeft:
      return (bytes.bytes[x] >> (7 - y)) & 1;
    case DataOrder::ColumnsFromRight:
      return (bytes.bytes[7 - x] >> (7 - y)) & 1;
  }
  return false;
}

std::string DrawGlyphPreview(DataOrder order) {
  constexpr int kCellsPerRow = 16;
  std::string picture;
  uint32_t pixelOffset = g_headerFields.pixelOffset;
  for (int first = 0; first < kGlyphCount; first += kCellsPerRow) {
    GlyphRows cells[kCellsPerRow];
    for (int i = 0; i < kCellsPerRow; ++i) {
      cells[i] = GatherGlyph(first + i, pixelOffset);
      ReorderGlyph(cells[i], order);
    }
    for (int i = 0; i < kCellsPerRow; ++i) {
      char label[16];
      std::snprintf(label, sizeof label, "%02XH      ", first + i);
      picture.append(label, i + 1 < kCellsPerRow ? 9 : 3);
    }
    picture += '\n';
    for (int y = 0; y < 8; ++y) {
      for (int i = 0; i < kCellsPerRow; ++i) {
        if (i > 0) picture += ' ';
        for (int x = 0; x < 8; ++x) picture += GlyphPixel(cells[i], order, x, y) ? '#' : '.';
      }
      picture += '\n';
    }
    if (first + kCellsPerRow < kGlyphCount) picture += '\n';
  }
  return picture;
}

}  // namespace pixmora
