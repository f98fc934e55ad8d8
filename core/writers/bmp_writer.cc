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

}  // namespace

std::vector<uint8_t> WriteBmpFont(const Font& font, SheetLayout layout) {
  const uint32_t width = layout == SheetLayout::Strip ? kStripWidth : kGridSide;
  const uint32_t height = layout == SheetLayout::Strip ? kStripHeight : kGridSide;
  // Both widths are multiples of 32 pixels, so the rows need no padding.
  const uint32_t stride = width / 8;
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

  for (int code = 0; code < kGlyphCount; ++code) {
    const uint32_t cellX = layout == SheetLayout::Strip ? code : code % kGridCells;
    const uint32_t cellY = layout == SheetLayout::Strip ? 0 : code / kGridCells * 8;
    for (uint32_t row = 0; row < 8; ++row) {
      // Bottom-up: the image's top scan line is the last stored row.
      const uint32_t stored = height - 1 - (cellY + row);
      out[kHeaderSize + stored * stride + cellX] = *font.Row(code, static_cast<int>(row));
    }
  }
  return out;
}

}  // namespace pixmora
