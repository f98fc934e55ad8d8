#include "core/model/font_model.h"

#include <array>

namespace pixmora {

namespace {

constexpr std::array<uint8_t, 256> MakeReversedBits() {
  std::array<uint8_t, 256> table{};
  for (int v = 0; v < 256; ++v) {
    int reversed = 0;
    for (int bit = 0; bit < 8; ++bit) {
      if (v & (1 << bit)) reversed |= 0x80 >> bit;
    }
    table[v] = static_cast<uint8_t>(reversed);
  }
  return table;
}
constexpr std::array<uint8_t, 256> kReversedBits = MakeReversedBits();

// Bit order and inversion act on each byte alone, and each is its own inverse.
void FlipBytes(GlyphRows& rows, const FontLayout& layout) {
  if (layout.bitOrder == BitOrder::MsbFirst && !layout.invert) return;
  for (uint8_t& byte : rows.bytes) {
    if (layout.bitOrder == BitOrder::LsbFirst) byte = kReversedBits[byte];
    if (layout.invert) byte = static_cast<uint8_t>(~byte);
  }
}

}  // namespace

GlyphRows EncodeGlyph(const GlyphRows& rows, const FontLayout& layout) {
  GlyphRows stored = rows;
  ReorderGlyph(stored, layout.order);
  FlipBytes(stored, layout);
  return stored;
}

GlyphRows DecodeGlyph(const GlyphRows& stored, const FontLayout& layout) {
  GlyphRows bytes = stored;
  FlipBytes(bytes, layout);
  // The row orders are their own inverses. A column order is a transpose, which is its own
  // inverse too once the columns are back from left to right.
  switch (layout.order) {
    case DataOrder::RowsFromTop:
    case DataOrder::RowsFromBottom:
      ReorderGlyph(bytes, layout.order);
      break;
    case DataOrder::ColumnsFromLeft:
      ReorderGlyph(bytes, DataOrder::ColumnsFromLeft);
      break;
    case DataOrder::ColumnsFromRight:
      ReorderGlyph(bytes, DataOrder::RowsFromBottom);
      ReorderGlyph(bytes, DataOrder::ColumnsFromLeft);
      break;
  }
  return bytes;
}

void StoreFont(const Font& font, const FontLayout& layout, uint8_t* out) {
  for (int code = layout.first; code <= layout.last; ++code) {
    GlyphRows stored = EncodeGlyph(font.glyphs[code], layout);
    for (int k = 0; k < 8; ++k) *out++ = stored.bytes[k];
  }
}

}  // namespace pixmora
