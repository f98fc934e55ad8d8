#include "core/model/glyph_order.h"

#include <array>

namespace pixmora {

namespace {

// kColumnSpread[v] has, in byte k, bit 7 set when bit (7 - k) of v is set: row byte v spread
// out so that each of its pixels lands in the byte of its column. Shifting the whole word right
// by r then moves those bits to bit (7 - r) of the same bytes, so OR-ing the eight spread rows
// transposes the cell in eight look-ups.
constexpr std::array<uint64_t, 256> MakeColumnSpread() {
  std::array<uint64_t, 256> table{};
  for (int v = 0; v < 256; ++v) {
    uint64_t word = 0;
    for (int k = 0; k < 8; ++k) {
      if (v & (0x80 >> k)) word |= uint64_t{0x80} << (8 * k);
    }
    table[v] = word;
  }
  return table;
}
constexpr std::array<uint64_t, 256> kColumnSpread = MakeColumnSpread();

// Columns from the left, top pixel in bit 7, as byte k of the result.
uint64_t ColumnsOf(const GlyphRows& rows) {
  uint64_t columns = 0;
  for (int r = 0; r < 8; ++r) columns |= kColumnSpread[rows.bytes[r]] >> r;
  return columns;
}

}  // namespace

void ReorderGlyph(GlyphRows& rows, DataOrder order) {
  GlyphRows in = rows;
  switch (order) {
    case DataOrder::RowsFromTop:
      break;
    case DataOrder::RowsFromBottom:
      for (int k = 0; k < 8; ++k) rows.bytes[k] = in.bytes[7 - k];
      break;
    case DataOrder::ColumnsFromLeft: {
      uint64_t columns = ColumnsOf(in);
      for (int k = 0; k < 8; ++k) rows.bytes[k] = static_cast<uint8_t>(columns >> (8 * k));
      break;
    }
    case DataOrder::ColumnsFromRight: {
      uint64_t columns = ColumnsOf(in);
      for (int k = 0; k < 8; ++k) rows.bytes[k] = static_cast<uint8_t>(columns >> (8 * (7 - k)));
      break;
    }
  }
}

}  // namespace pixmora
