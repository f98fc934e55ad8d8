#include "core/writers/bmp_writer.h"

#include <cstddef>

namespace pixmora {

namespace {

constexpr uint32_t kHeaderSize = 62;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kPixelsPerMetre = 2835;  // 72 dots per inch, as the sample strip has

void PutU16(std::vector<uint8_t>& out, size_t at, uint32_t value) {
  out[at] = static_cast<uint8_t>(value);
  out[at + 1] = static_cast<uint8_t>(value >> 8);
}

void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
  PutU16(out, at, value & 0xFFFF);
  PutU16(out, at + 2, value >> 16);
}

// The picture's size in cells.
uint32_t CellsAcross(SheetLayout layout) {
  return layout == SheetLayout::Strip ? kGlyphCount : kGridCells;
}
uint32_t CellsDown(SheetLayout layout) {
  return layout == SheetLayout::Strip ? 1 : kGlyphCount / kGridCells;
}

// The bytes of one stored row of a picture `width` pixels wide: a multiple of four.
uint32_t Stride(uint32_t width) { return (width + 31) / 32 * 4; }

}  // namespace

size_t BmpFontLength(CellSize size, SheetLayout layout) {
  const uint32_t width = CellsAcross(layout) * static_cast<uint32_t>(size.width);
  const uint32_t height = CellsDown(layout) * static_cast<uint32_t>(size.height);
  return kHeaderSize + size_t{Stride(width)} * height;
}

std::vector<uint8_t> WriteBmpFont(const Font& font, SheetLayout layout, int first, int last) {
  const uint32_t cellWidth = static_cast<uint32_t>(font.width);
  const uint32_t cellHeight = static_cast<uint32_t>(font.height);
  const uint32_t width = CellsAcross(layout) * cellWidth;
  const uint32_t height = CellsDown(layout) * cellHeight;
  const uint32_t stride = Stride(width);
  const uint32_t pixelBytes = stride * height;
  std::vector<uint8_t> out(kHeaderSize + pixelBytes, 0);
  out[0] = 'B';
  out[1] = 'M';
  PutU32(out, 2, kHeaderSize + pixelBytes);
  PutU32(out, 10, kHeaderSize);
  PutU32(out, 14, kInfoHeaderSize);
  PutU32(out, 18, width);
  PutU32(out, 22, height);
  PutU16(out, 26, 1);  // planes
  PutU16(out, 28, 1);  // bits per pixel
  PutU32(out, 34, pixelBytes);
  PutU32(out, 38, kPixelsPerMetre);
  PutU32(out, 42, kPixelsPerMetre);
  PutU32(out, 46, 2);  // palette entries used
  PutU32(out, 50, 2);  // and important
  // Palette entries are blue, green, red, reserved: index 0 white, index 1 black.
  for (size_t i = 54; i < 57; ++i) out[i] = 0xFF;

  const bool whole = cellWidth % 8 == 0;  // each cell's rows are whole bytes of the picture
  const size_t rowBytes = static_cast<size_t>(font.RowBytes());
  for (int cell = 0; cell < kGlyphCount && first + cell <= last; ++cell) {
    const int code = first + cell;
    if (!font.Holds(code)) continue;
    const uint32_t cellX = (static_cast<uint32_t>(cell) % CellsAcross(layout)) * cellWidth;
    const uint32_t cellY = (static_cast<uint32_t>(cell) / CellsAcross(layout)) * cellHeight;
    for (uint32_t y = 0; y < cellHeight; ++y) {
      // Bottom-up: the image's top scan line is the last stored row.
      uint8_t* line = out.data() + kHeaderSize + size_t{height - 1 - (cellY + y)} * stride;
      const uint8_t* row = font.Row(code, static_cast<int>(y));
      if (whole) {
        for (size_t b = 0; b < rowBytes; ++b) line[cellX / 8 + b] = row[b];
        continue;
      }
      for (uint32_t x = 0; x < cellWidth; ++x) {
        if ((row[x >> 3] >> (7 - (x & 7))) & 1) {
          const uint32_t at = cellX + x;
          line[at >> 3] = static_cast<uint8_t>(line[at >> 3] | (0x80 >> (at & 7)));
        }
      }
    }
  }
  return out;
}

}  // namespace pixmora
