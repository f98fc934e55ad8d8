// The tests' one account of what the core must load, store and write, made straight from the
// description of the load, of each byte order and of each text, every byte read from the file's
// own bytes: what the unit tests, the end-to-end tests, the fuzz target and the seed maker
// compare the core's output with. It uses no test framework, so that the fuzz target links it.
#ifndef PIXMORA_TESTS_REFERENCE_MODEL_H_
#define PIXMORA_TESTS_REFERENCE_MODEL_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/font_model.h"
#include "core/strip/numbered_listing.h"
#include "core/writers/font_source.h"

namespace pixmora_test {

// A file as the loaded buffer must show it: its bytes up to the load limit of 1 MiB, a 0 right
// after them, and 0xFF everywhere else in the data area. Little-endian fields read the same way.
struct ReferenceFile {
  const uint8_t* data;
  uint32_t count;  // the bytes that are loaded

  ReferenceFile(const uint8_t* bytes, size_t size);
  explicit ReferenceFile(const std::vector<uint8_t>& bytes)
      : ReferenceFile(bytes.data(), bytes.size()) {}

  uint8_t At(uint64_t offset) const;
  uint16_t U16(uint64_t offset) const;
  uint32_t U32(uint64_t offset) const;
};

// What the check of a loaded file says: a line for each rule the file breaks, in the order
// signature "BM", height 8, width 2048, 1 bit a pixel, and the 2048 pixel bytes inside the 1 MiB
// data area; empty for a file that is accepted.
std::string ReferenceCheckMessages(const ReferenceFile& file);

// The 256 cells of a character strip, each as its rows from the top with the leftmost pixel in
// bit 7: the file stores the bottom row first, 256 bytes a row, from the pixel offset at byte
// 10 (which may point past the file, into the fill).
struct ReferenceCells {
  uint8_t rows[pixmora::kGlyphCount][8];
};
ReferenceCells CellsOfFile(const ReferenceFile& file);
inline ReferenceCells CellsOfFile(const std::vector<uint8_t>& bytes) {
  return CellsOfFile(ReferenceFile(bytes));
}

// Byte k of the stored cell of `code`: row k from the top or the bottom, or column k from the
// left or the right; each pixel along it from the left or the top, in bit 7 down or bit 0 up; a
// set pixel a set bit, or a clear bit when inverted.
uint8_t ReferenceByte(const ReferenceCells& cells, int code, int k, pixmora::DataOrder order,
                      bool lsbFirst, bool invert);

// Every way of storing the whole font: four byte orders, two bit orders, with and without
// inversion; and a short name of one for failure messages.
std::vector<pixmora::FontLayout> EveryLayout();
std::string LayoutName(const pixmora::FontLayout& layout);

// A font of cells of any size as the tests know it: each pixel on its own, not packed. It holds
// `count` codes from `first`.
struct ReferenceGlyphs {
  int width = 8;
  int height = 8;
  int first = 0;
  int count = pixmora::kGlyphCount;
  // 1 for ink: pixel (x, y) of `code` at ((code - first) * height + y) * width + x
  std::vector<uint8_t> ink;

  bool Holds(int code) const { return code >= first && code < first + count; }
  bool At(int code, int x, int y) const {
    return ink[(static_cast<size_t>(code - first) * height + y) * width + x] != 0;
  }
};
// Pseudo-random pixels in cells of width x height; cells 0 and 32 blank, as real fonts have them.
// The codes are those a font read for the range rangeFirst-rangeLast holds: 0-255 while it stays
// within them, else the range's own; a code's pixels are the same whichever range holds it.
ReferenceGlyphs ScrambledGlyphs(int width, int height, uint32_t seed, int rangeFirst = 0,
                                int rangeLast = 255);
// The cells of a character strip as such pixels.
ReferenceGlyphs GlyphsOfCells(const ReferenceCells& cells);
// The font the core takes: each row ceil(width / 8) bytes, pixel x in byte x / 8 at bit
// 7 - x % 8, the bits past the width 0.
pixmora::Font FontOfGlyphs(const ReferenceGlyphs& glyphs);

// The stored bytes of the cell of `code`. A rows order stores each pixel row, from the top or the
// bottom, in ceil(width / 8) bytes, pixel x in byte x / 8 at bit 7 - x % 8 (msb-first) or x % 8
// (lsb-first); a columns order each column, from the left or the right, in ceil(height / 8)
// bytes, pixel y in byte y / 8 likewise, the columns' byte 0 (page 0) of every column first,
// then byte 1 of every column, ... (by page) or each column's bytes together (by column). A bit
// is set for ink, or for background when inverted; bits no pixel stands in are 0.
std::vector<uint8_t> ReferenceStoredCell(const ReferenceGlyphs& glyphs, int code,
                                         const pixmora::FontLayout& layout);
// The stored cells of the layout's codes, one after another.
std::vector<uint8_t> ReferenceStoredFont(const ReferenceGlyphs& glyphs,
                                         const pixmora::FontLayout& layout);

// The title box of a C source, 43 bytes a line: "/* 　WｘH　フォントデータ　…*/" with the size in
// full-width digits (code page 932), then "/*    WxH Font Data   …*/", between lines of stars.
std::string ReferenceTitleBox(int width, int height);

struct ReferenceSettings {
  pixmora::Notation notation = pixmora::Notation::Binary;
  pixmora::DataOrder order = pixmora::DataOrder::RowsFromTop;
  bool lsbFirst = false;  // the leftmost or top pixel in bit 0 instead of bit 7
  bool invert = false;    // a clear pixel is a set bit
  pixmora::ColumnBytes columnBytes = pixmora::ColumnBytes::ByPage;
  int first = 0;
  int last = 255;
  std::string name = "pixmora";
  bool progmem = false;
  std::string qualifier;
  std::string attribute;
  std::string headerName;  // included by the source when not empty
};

// The C source of the cells: the title box, the array's opening line, a block of eight lines and
// an empty one for each code, and the closing brace; every line ends in CR LF.
std::string ReferenceSource(const ReferenceCells& cells, const ReferenceSettings& settings);
// The same for cells of any size: the array of [COUNT * BYTES], each block one line a pixel row
// (its bytes joined by ", ") in a rows order or one line a byte in a columns order.
std::string ReferenceSource(const ReferenceGlyphs& glyphs, const ReferenceSettings& settings);

// The layout the settings describe.
pixmora::FontLayout LayoutOf(const ReferenceSettings& settings);

// The text numbered line by line: "%04d " before each line and after the last line feed, the
// number counted in 16 bits.
std::string ReferenceNumberedListing(const std::string& text);

// The hexadecimal listing of a file's loaded bytes under its column heading, 16 bytes a line
// behind the offset in at least four digits, closed by CR LF; when that and its terminator do
// not fit `capacity`, only the whole lines that fit together with the line that says how many
// bytes were left out ("\r\n残り%uバイト省略\r\n"). SIZE_MAX for no limit.
std::string ReferenceHexListing(const ReferenceFile& file, size_t capacity);

// The largest number of bytes whose whole hex listing and terminator fit `capacity`.
size_t LargestWholeListing(size_t capacity);

}  // namespace pixmora_test

#endif  // PIXMORA_TESTS_REFERENCE_MODEL_H_
