/*
 * Turns a font into the C source of a u8x8 array: an opening, a line of four header bytes, then a
 * comment and one line of eight bytes per tile for each code. The text's length is computed apart
 * from the writing, but from the same opening, glyph comment and closing. Cell sides must be whole
 * tiles, since the tile counts come from integer division.
 */
#include "core/writers/u8x8_writer.h"

#include <vector>

#include "core/model/font_messages.h"

namespace pixmora {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr size_t kHeaderBytes = kU8x8HeaderBytes;

// A tile's column bytes and the header's bytes as one line: "\t0x00, 0x7E, ...,\r\n".
constexpr size_t ByteLineLength(size_t count) { return 1 + 5 * count + (count - 1) + 2; }

// Each byte takes five characters with its comma, the last one included, and a space stands only
// between bytes. ByteLineLength counts the same form: four bytes give 1 + 20 + 3 + 2 = 26, so
// change both together.
void AppendByteLine(const uint8_t* bytes, size_t count, std::string* text) {
  *text += '\t';
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) *text += ' ';
    *text += "0x";
    *text += kHexDigits[bytes[i] >> 4];
    *text += kHexDigits[bytes[i] & 0xF];
    *text += ',';
  }
  *text += "\r\n";
}

// The lines before the bytes: what the file is, and the declaration.
std::string Opening(CellSize size, const FontLayout& layout, const Declaration& declaration) {
  const int columns = size.width / kU8x8TileSide;
  const int rows = size.height / kU8x8TileSide;
  // An 8 x 16 cell is 1 x 2 tiles, or 16 bytes; with 95 codes the array is declared as [4 + 95 *
  // 16].
  const size_t glyphBytes = static_cast<size_t>(columns) * rows * kU8x8TileSide;
  return "/* u8x8 font of " + std::to_string(size.width) + " x " + std::to_string(size.height) +
         " pixels (" + std::to_string(columns) + " x " + std::to_string(rows) + " tiles), codes " +
         CodeText(static_cast<uint32_t>(layout.first)) + "-" +
         CodeText(static_cast<uint32_t>(layout.last)) + ": include after u8g2's header */\r\n" +
         "const uint8_t " + declaration.name + "[" + std::to_string(kHeaderBytes) + " + " +
         std::to_string(layout.Count()) + " * " + std::to_string(glyphBytes) + "]" +
         (declaration.progmem ? " U8X8_PROGMEM" : "") + " = {\r\n";
}

constexpr char kClosing[] = "};\r\n";

// A glyph's comment line: "\t/* 41H */\r\n".
std::string GlyphComment(int code) {
  return "\t/* " + CodeText(static_cast<uint32_t>(code)) + " */\r\n";
}

}  // namespace

size_t U8x8FontBytes(CellSize size, const FontLayout& layout) {
  const size_t tiles =
      static_cast<size_t>(size.width / kU8x8TileSide) * (size.height / kU8x8TileSide);
  // Counts the array's bytes, not the characters of its text: 95 glyphs of 16 bytes give 1524.
  return kHeaderBytes + static_cast<size_t>(layout.Count()) * tiles * kU8x8TileSide;
}

size_t U8x8TextLength(CellSize size, const FontLayout& layout, const Declaration& declaration) {
  const size_t tiles =
      static_cast<size_t>(size.width / kU8x8TileSide) * (size.height / kU8x8TileSide);
  size_t length = Opening(size, layout, declaration).size() + ByteLineLength(kHeaderBytes);
  for (int code = layout.first; code <= layout.last; ++code) {
    length += GlyphComment(code).size() + tiles * ByteLineLength(kU8x8TileSide);
  }
  // sizeof counts the literal's terminating NUL, which is never written.
  return length + sizeof kClosing - 1;
}

void WriteU8x8Font(const Font& font, const FontLayout& layout, const Declaration& declaration,
                   std::string* text) {
  std::string out;
  out.reserve(U8x8TextLength(font.Size(), layout, declaration));
  out += Opening(font.Size(), layout, declaration);
  const int columns = font.width / kU8x8TileSide;
  const int rows = font.height / kU8x8TileSide;
  // Each field is cut to one byte, so the codes must not exceed kU8x8LastCode.
  const uint8_t header[kHeaderBytes] = {static_cast<uint8_t>(layout.first),
                                        static_cast<uint8_t>(layout.last),
                                        static_cast<uint8_t>(columns), static_cast<uint8_t>(rows)};
  AppendByteLine(header, kHeaderBytes, &out);
  // Columns from the left, top pixel in bit 0, page by page: page r holds tile row r, its
  // columns tile after tile from the left, 8 bytes each.
  FontLayout tiles = layout;
  tiles.order = DataOrder::ColumnsFromLeft;
  tiles.bitOrder = BitOrder::LsbFirst;
  tiles.columnBytes = ColumnBytes::ByPage;
  std::vector<uint8_t> stored(StoredCellBytes(font.Size(), tiles));
  for (int code = layout.first; code <= layout.last; ++code) {
    out += GlyphComment(code);
    EncodeCell(font, code, tiles, stored.data());
    for (size_t tile = 0; tile < static_cast<size_t>(columns) * rows; ++tile) {
      // In a 16 x 16 cell, tile 2 starts at byte 16, the left tile of the lower row.
      AppendByteLine(stored.data() + tile * kU8x8TileSide, kU8x8TileSide, &out);
    }
  }
  out += kClosing;
  *text = std::move(out);
}

}  // namespace pixmora
