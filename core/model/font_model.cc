/*
 * Turns a font's cells into the bytes a layout stores and back, one cell at a time, and blanks the
 * buffer when the font's shape changes. StoreFont walks the layout's codes and hands each to
 * EncodeCell; DecodeCell is the way back for one code. Both send 8 x 8 cells through a whole-glyph
 * path and other sizes through loops over rows or over the pixels of columns. Cells are reached by
 * pointer arithmetic without a range check, so the font must have its size and hold the code
 * beforehand.
 */
#include "core/model/font_model.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace pixmora {

namespace {

// Bit n of the index moves to bit 7 - n, so 0x06 gives 0x60.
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

// A byte's bits in the layout's bit order, inverted when it inverts: the four tables.
constexpr std::array<uint8_t, 256> MakeFlipTable(bool lsbFirst, bool invert) {
  std::array<uint8_t, 256> table{};
  for (int v = 0; v < 256; ++v) {
    // ~v is a negative int; the cast keeps its low eight bits, so 0x01 becomes 0xFE, and 0x7F once
    // reversed.
    uint8_t byte = static_cast<uint8_t>(invert ? ~v : v);
    table[v] = lsbFirst ? kReversedBits[byte] : byte;
  }
  return table;
}
// The sequence must match FlipTable's index: 2 for LsbFirst plus 1 for inversion.
constexpr std::array<uint8_t, 256> kFlipTables[4] = {
    MakeFlipTable(false, false), MakeFlipTable(false, true), MakeFlipTable(true, false),
    MakeFlipTable(true, true)};

const std::array<uint8_t, 256>& FlipTable(const FontLayout& layout) {
  return kFlipTables[(layout.bitOrder == BitOrder::LsbFirst ? 2 : 0) + (layout.invert ? 1 : 0)];
}

bool IsEightByEight(const Font& font) { return font.width == 8 && font.height == 8; }

// The bits of byte `index` of a row that hold pixels, as the model keeps them (from bit 7).
uint8_t RowByteMask(int width, int index) {
  // For width 12, byte 1 has 4 pixels left: 0xFF00 >> 4 is 0x0FF0, cut to 0xF0. The index must lie
  // within the row, or the shift count could go negative.
  const int pixels = width - 8 * index;
  return pixels >= 8 ? 0xFF : static_cast<uint8_t>(0xFF00 >> pixels);
}

// Where pixel y of column c of a cell lies among its stored bytes, under a columns order.
size_t ColumnByteIndex(const FontLayout& layout, int width, int pages, int column, int y) {
  // In a cell 12 wide with 2 pages, column 3 at y 10 is on page 1: byte 1 * 12 + 3 = 15 by page, 3
  // * 2 + 1 = 7 by column.
  const int page = y >> 3;
  return layout.columnBytes == ColumnBytes::ByPage ? static_cast<size_t>(page) * width + column
                                                   : static_cast<size_t>(column) * pages + page;
}

uint8_t ColumnBit(const FontLayout& layout, int y) {
  return static_cast<uint8_t>(layout.bitOrder == BitOrder::LsbFirst ? 1 << (y & 7)
                                                                    : 0x80 >> (y & 7));
}

}  // namespace

void Font::Resize(int cellWidth, int cellHeight) {
  width = cellWidth;
  height = cellHeight;
  // CellBytes() reads the width and height, so both are set before the buffer is sized.
  cells.assign(CellBytes() * static_cast<size_t>(count), 0);
  characters.clear();
  metrics.clear();
}

void Font::SetCodes(int firstCode, int codeCount) {
  first = firstCode;
  count = codeCount;
  // Every cell is blanked, even for codes that the old and new ranges share.
  cells.assign(CellBytes() * static_cast<size_t>(count), 0);
  characters.clear();
  metrics.clear();
}

bool CellsFit(CellSize size, int count) {
  // Multiplying in size_t keeps large counts from overflowing int. A total equal to the limit
  // still fits.
  const size_t rowBytes = static_cast<size_t>(size.width + 7) / 8;
  return rowBytes * static_cast<size_t>(size.height) * static_cast<size_t>(count) <=
         kFontCellsLimit;
}

std::pair<const CodeCharacter*, const CodeCharacter*> CharactersOf(const Font& font, int code) {
  const CodeCharacter* begin = font.characters.data();
  const CodeCharacter* end = begin + font.characters.size();
  const auto byCode = [](const CodeCharacter& entry, int value) { return entry.code < value; };
  // The binary search needs the list sorted by code. With codes 65, 65, 70, asking for 65 yields
  // the first two entries and 66 an empty range. The pointers lead into the font's own vector and
  // die when it is cleared or reallocated.
  const CodeCharacter* from = std::lower_bound(begin, end, code, byCode);
  const CodeCharacter* to = from;
  while (to != end && to->code == code) ++to;
  return {from, to};
}

GlyphRows Font::Rows8(int code) const {
  GlyphRows rows;
  // The length is fixed at eight bytes, so callers check for an 8 x 8 font first, as EncodeCell
  // does.
  std::memcpy(rows.bytes, Cell(code), 8);
  return rows;
}

void Font::SetRows8(int code, const GlyphRows& rows) { std::memcpy(Cell(code), rows.bytes, 8); }

size_t StoredCellBytes(CellSize size, const FontLayout& layout) {
  if (IsColumnsOrder(layout.order)) {
    // A 12 x 10 cell takes 12 * 2 = 24 bytes as columns, but 2 * 10 = 20 as rows.
    return static_cast<size_t>(size.width) * ((size.height + 7) / 8);
  }
  return static_cast<size_t>((size.width + 7) / 8) * size.height;
}

GlyphRows EncodeGlyph(const GlyphRows& rows, const FontLayout& layout) {
  GlyphRows stored = rows;
  // Reordering comes first because the bit order applies to the stored bytes, which under a
  // columns order exist only after the transpose.
  ReorderGlyph(stored, layout.order);
  FlipBytes(stored, layout);
  return stored;
}

GlyphRows DecodeGlyph(const GlyphRows& stored, const FontLayout& layout) {
  GlyphRows bytes = stored;
  // Undoes the last step of EncodeGlyph first, so that the reordering below sees bit 7 as the
  // first pixel.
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
      // Here RowsFromBottom merely swaps byte k with byte 7 - k, which puts the columns back from
      // left to right.
      ReorderGlyph(bytes, DataOrder::RowsFromBottom);
      ReorderGlyph(bytes, DataOrder::ColumnsFromLeft);
      break;
  }
  return bytes;
}

void EncodeCell(const Font& font, int code, const FontLayout& layout, uint8_t* out) {
  if (IsEightByEight(font)) {
    GlyphRows stored = EncodeGlyph(font.Rows8(code), layout);
    std::memcpy(out, stored.bytes, 8);
    return;
  }
  const int width = font.width;
  const int height = font.height;
  if (!IsColumnsOrder(layout.order)) {
    const size_t rowBytes = static_cast<size_t>(font.RowBytes());
    const bool plain = !layout.invert && layout.bitOrder == BitOrder::MsbFirst;
    if (plain && layout.order == DataOrder::RowsFromTop) {
      std::memcpy(out, font.Cell(code), font.CellBytes());
      return;
    }
    // Each byte through the one table of the layout's bit order and inversion; inversion swaps
    // the pixels only, so the last byte of a row that has bits past the width is masked first.
    const std::array<uint8_t, 256>& table = FlipTable(layout);
    const uint8_t lastMask = RowByteMask(width, static_cast<int>(rowBytes) - 1);
    // Without inversion no mask is needed: the model's bits past the width are already 0 and
    // reversal keeps them 0.
    const bool masked = layout.invert && lastMask != 0xFF;
    for (int r = 0; r < height; ++r) {
      const int y = layout.order == DataOrder::RowsFromTop ? r : height - 1 - r;
      const uint8_t* row = font.Row(code, y);
      uint8_t* stored = out + static_cast<size_t>(r) * rowBytes;
      if (plain) {
        std::memcpy(stored, row, rowBytes);
        continue;
      }
      for (size_t b = 0; b < rowBytes; ++b) stored[b] = table[row[b]];
      if (masked) {
        // Starts again from the model's byte, because the mask counts pixels from bit 7 and so
        // must act before any reversal. At width 12, 0xA0 inverts to 0x5F, is masked to 0x50 and
        // reverses to 0x0A.
        uint8_t last = static_cast<uint8_t>(~row[rowBytes - 1] & lastMask);
        if (layout.bitOrder == BitOrder::LsbFirst) last = kReversedBits[last];
        stored[rowBytes - 1] = last;
      }
    }
    return;
  }
  const int pages = (height + 7) / 8;
  // The loop below only ORs bits in, so the bytes must start at 0; bits below the cell's last row
  // then stay 0 even when inverted.
  std::memset(out, 0, static_cast<size_t>(width) * pages);
  for (int c = 0; c < width; ++c) {
    const int x = layout.order == DataOrder::ColumnsFromLeft ? c : width - 1 - c;
    for (int y = 0; y < height; ++y) {
      // Skips background normally and ink when inverted; what remains sets a bit.
      if (font.Pixel(code, x, y) == layout.invert) continue;
      out[ColumnByteIndex(layout, width, pages, c, y)] |= ColumnBit(layout, y);
    }
  }
}

void DecodeCell(const uint8_t* stored, const FontLayout& layout, int code, Font* font) {
  if (IsEightByEight(*font)) {
    GlyphRows bytes;
    std::memcpy(bytes.bytes, stored, 8);
    font->SetRows8(code, DecodeGlyph(bytes, layout));
    return;
  }
  const int width = font->width;
  const int height = font->height;
  if (!IsColumnsOrder(layout.order)) {
    const int rowBytes = font->RowBytes();
    for (int r = 0; r < height; ++r) {
      const int y = layout.order == DataOrder::RowsFromTop ? r : height - 1 - r;
      const uint8_t* from = stored + static_cast<size_t>(r) * rowBytes;
      uint8_t* row = font->Row(code, y);
      for (int b = 0; b < rowBytes; ++b) {
        uint8_t byte = from[b];
        if (layout.bitOrder == BitOrder::LsbFirst) byte = kReversedBits[byte];
        if (layout.invert) byte = static_cast<uint8_t>(~byte);
        // Masking last clears the padding, which inversion may have set. Font's equality compares
        // whole bytes and the encoder counts on zeros there.
        row[b] = static_cast<uint8_t>(byte & RowByteMask(width, b));
      }
    }
    return;
  }
  const int pages = (height + 7) / 8;
  for (int c = 0; c < width; ++c) {
    const int x = layout.order == DataOrder::ColumnsFromLeft ? c : width - 1 - c;
    for (int y = 0; y < height; ++y) {
      const bool set = (stored[ColumnByteIndex(layout, width, pages, c, y)] & ColumnBit(layout, y));
      // SetPixel clears as well as sets, so the cell need not be blank beforehand.
      font->SetPixel(code, x, y, set != layout.invert);
    }
  }
}

void StoreFont(const Font& font, const FontLayout& layout, uint8_t* out) {
  // The size depends on the layout alone, not on the code, so `out` advances by a constant step.
  // The font must hold every code from first to last; a last below first writes nothing.
  const size_t bytes = StoredCellBytes(font.Size(), layout);
  for (int code = layout.first; code <= layout.last; ++code, out += bytes) {
    EncodeCell(font, code, layout, out);
  }
}

}  // namespace pixmora
