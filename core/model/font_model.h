// One character set as every reader delivers it and every writer takes it, and the layout that
// turns it into the bytes a firmware stores.
#ifndef PIXMORA_CORE_MODEL_FONT_MODEL_H_
#define PIXMORA_CORE_MODEL_FONT_MODEL_H_

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/model/glyph_order.h"

namespace pixmora {

// The smallest and the largest side of a cell: the range of the one-byte size fields of the
// formats that store one.
inline constexpr int kMinCellSide = 1;
inline constexpr int kMaxCellSide = 255;

// The most bytes a font file is read from, plain or unpacked from gzip: far more than the
// largest font of 256 cells of 255 x 255 pixels in any format.
inline constexpr size_t kFontFileLimit = size_t{32} << 20;

// The highest code a font holds: codes are 16 bits.
inline constexpr int kMaxCode = 0xFFFF;

// The most bytes the cells of a font read may take: a font held in more could not be written
// within the outputs' limit in any format.
inline constexpr size_t kFontCellsLimit = size_t{64} << 20;

// A cell's width and height in pixels; 0 x 0 where none is given (the source's own).
struct CellSize {
  int width = 0;
  int height = 0;

  bool Given() const { return width != 0; }
  bool operator==(const CellSize& other) const {
    return width == other.width && height == other.height;
  }
  bool operator!=(const CellSize& other) const { return !(*this == other); }
};

// A character a code's glyph is, as the source says: a code may have several (one glyph
// serving U+00C5 and U+212B), or none.
struct CodeCharacter {
  int code;
  uint32_t codePoint;

  bool operator==(const CodeCharacter& other) const {
    return code == other.code && codePoint == other.codePoint;
  }
};

// Where a glyph sits against the baseline and how far it moves the pen: its box (the part of
// its cell that holds its bitmap, from the cell's top left; 0 x 0 for none) and its advance.
struct GlyphMetrics {
  int advance = 0;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  bool operator==(const GlyphMetrics& other) const {
    return advance == other.advance && left == other.left && top == other.top &&
           width == other.width && height == other.height;
  }
};

// The cells of `count` codes from `first` (256 from 0 unless a range beyond 255 asks for
// others), each of width x height pixels. Each cell is `height` rows from the top, each row
// RowBytes() bytes, pixel x of a row in byte x / 8 at bit 7 - x % 8, a set bit ink; the bits
// past the width are 0.
struct Font {
  int width = 8;
  int height = 8;
  int first = 0;  // the code of the first cell
  int count = kGlyphCount;
  std::vector<uint8_t> cells = std::vector<uint8_t>(kGlyphCount * 8, 0);
  // The characters of the codes' glyphs where the source says which they are, by code; empty
  // when it says nothing.
  std::vector<CodeCharacter> characters;
  // Each code's metrics where the source gives them (count entries); empty for a source of
  // cells alone. With them: the rows of the cell above the baseline, the column of the pen's
  // origin and the line height.
  std::vector<GlyphMetrics> metrics;
  int ascent = 0;
  int originX = 0;
  int lineHeight = 0;

  Font() = default;
  Font(int cellWidth, int cellHeight) { Resize(cellWidth, cellHeight); }

  // Blank cells of the given size for the codes held, no character or metrics known.
  void Resize(int cellWidth, int cellHeight);
  // Blank cells for `codeCount` codes from `firstCode`, of the size as it is, no character or
  // metrics known.
  void SetCodes(int firstCode, int codeCount);

  CellSize Size() const { return {width, height}; }
  int Last() const { return first + count - 1; }
  bool Holds(int code) const { return code >= first && code <= Last(); }
  int RowBytes() const { return (width + 7) / 8; }
  size_t CellBytes() const { return static_cast<size_t>(RowBytes()) * height; }
  uint8_t* Cell(int code) { return cells.data() + CellBytes() * static_cast<size_t>(code - first); }
  const uint8_t* Cell(int code) const {
    return cells.data() + CellBytes() * static_cast<size_t>(code - first);
  }
  uint8_t* Row(int code, int y) { return Cell(code) + static_cast<size_t>(RowBytes()) * y; }
  const uint8_t* Row(int code, int y) const {
    return Cell(code) + static_cast<size_t>(RowBytes()) * y;
  }
  // Whether pixel (x, y) of a cell, from its top left, is ink; and making it so.
  bool Pixel(int code, int x, int y) const { return (Row(code, y)[x >> 3] >> (7 - (x & 7))) & 1; }
  void SetPixel(int code, int x, int y, bool ink) {
    uint8_t& byte = Row(code, y)[x >> 3];
    const uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
    byte = ink ? static_cast<uint8_t>(byte | bit) : static_cast<uint8_t>(byte & ~bit);
  }

  // The same codes with the same pixels; the characters are compared on their own.
  bool operator==(const Font& other) const {
    return width == other.width && height == other.height && first == other.first &&
           count == other.count && cells == other.cells;
  }
  bool operator!=(const Font& other) const { return !(*this == other); }

  // An 8 x 8 font's cell as its eight rows, and the cell set from them.
  GlyphRows Rows8(int code) const;
  void SetRows8(int code, const GlyphRows& rows);
};

// Whether cells of `size` for `count` codes stay within kFontCellsLimit.
bool CellsFit(CellSize size, int count);

// The characters of `code` in a font's list (sorted by code), as [begin, end).
std::pair<const CodeCharacter*, const CodeCharacter*> CharactersOf(const Font& font, int code);

// Which bit of a stored byte holds the leftmost (rows) or the top (columns) pixel.
enum class BitOrder {
  MsbFirst,  // bit 7, as the dialog writes
  LsbFirst,  // bit 0, as SSD1306-class displays take their columns
};

// How a columns order arranges the bytes of a cell taller than eight pixels: page p of a column
// holds its rows 8p to 8p + 7.
enum class ColumnBytes {
  ByPage,    // page 0 of every column in column order, then page 1 of every column, ...
  ByColumn,  // each column's pages together, from the top
};

// How a font's cells become stored bytes: the byte order of each cell, the bit order of each
// byte, the arrangement of a column's bytes, the codes kept and whether ink and background swap.
struct FontLayout {
  DataOrder order = DataOrder::RowsFromTop;
  BitOrder bitOrder = BitOrder::MsbFirst;
  ColumnBytes columnBytes = ColumnBytes::ByPage;
  int first = 0;  // first and last code kept, inclusive
  int last = kGlyphCount - 1;
  bool invert = false;

  int Count() const { return last - first + 1; }
};

// Whether the order stores columns rather than rows.
inline bool IsColumnsOrder(DataOrder order) {
  return order == DataOrder::ColumnsFromLeft || order == DataOrder::ColumnsFromRight;
}

// The stored bytes of one cell of the size under the layout's order: ceil(width / 8) bytes a
// row for the rows orders, ceil(height / 8) a column for the columns orders.
size_t StoredCellBytes(CellSize size, const FontLayout& layout);

// The stored bytes of an 8 x 8 cell, and the cell back from them.
GlyphRows EncodeGlyph(const GlyphRows& rows, const FontLayout& layout);
GlyphRows DecodeGlyph(const GlyphRows& stored, const FontLayout& layout);

// The stored bytes of the cell of `code`, StoredCellBytes of them; and the cell of `code` set
// from such bytes (the bits a cell has no pixel for ignored).
void EncodeCell(const Font& font, int code, const FontLayout& layout, uint8_t* out);
void DecodeCell(const uint8_t* stored, const FontLayout& layout, int code, Font* font);

// The layout's stored bytes of the whole font: Count() cells from code `first`, each
// StoredCellBytes long. `out` has room for all of them.
void StoreFont(const Font& font, const FontLayout& layout, uint8_t* out);

}  // namespace pixmora

#endif  // PIXMORA_CORE_MODEL_FONT_MODEL_H_
