/*
 * Computes, in plain byte and pixel steps, the results that tests can expect from the converter. A
 * ReferenceFile gives bounded reads of a bitmap, from which come the check messages, the hex
 * listing and the 8 x 8 cells. Cells are widened to one-byte-per-pixel glyphs, which scrambled
 * fonts of other sizes use too. ReferenceStoredCell turns a glyph into bytes for a layout, and
 * both the binary font and the C source text are put together from it.
 */
#include "tests/reference_model.h"

#include <algorithm>
#include <cstdio>

#include "tests/cp932_text.h"

namespace pixmora_test {

namespace {

constexpr uint32_t kLoadLimit = 0x100000;  // 1 MiB
// 53 characters, to which LargestWholeListing adds the closing CR LF and the terminator to get its
// starting length of 56.
constexpr char kHexHeading[] = " No.  00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F";

// Two hexadecimal digits, upper case, as "%02X" writes them (printf itself is too slow for the
// fuzz target, which lists every input).
std::string Hex2(unsigned value) {
  // Only the low eight bits count, and HexCode relies on that when it passes a longer code.
  const char digits[] = "0123456789ABCDEF";
  return {digits[(value >> 4) & 0xF], digits[value & 0xF]};
}

// A code in hexadecimal as the texts name codes: two digits, or as many as a code past 255
// needs ("100", "FFFF").
std::string HexCode(unsigned code) {
  std::string digits = Hex2(code);
  // The digits above the low byte go in front one at a time, lowest first: 0x100 starts as "00",
  // leaves 1 after the shift and becomes "100".
  for (code >>= 8; code != 0; code >>= 4) digits.insert(0, 1, "0123456789ABCDEF"[code & 0xF]);
  return digits;
}

// "\r\n%04X " and " %02X" for each of `count` bytes from `offset`; `bytes` null for a line of
// the same length.
std::string HexListingLine(const uint8_t* bytes, size_t offset, size_t count) {
  char number[16];
  // Four digits are a minimum: from offset 0x10000 the number takes five and the line grows by
  // one, so callers measure lines instead of assuming a length.
  std::snprintf(number, sizeof number, "\r\n%04X ", static_cast<unsigned>(offset));
  std::string line = number;
  for (size_t i = 0; i < count; ++i) line += " " + Hex2(bytes ? bytes[offset + i] : 0);
  return line;
}

// The length varies with the number of digits in `omitted`, so room for this text has to be worked
// out for the very count it will show.
std::string HexListingCut(size_t omitted) {
  static const std::string before = Cp932FromUtf8("\r\n残り");
  static const std::string after = Cp932FromUtf8("バイト省略\r\n");
  return before + std::to_string(omitted) + after;
}

}  // namespace

// Keeps the caller's pointer without copying, so the bytes must outlive this object. The size is
// cut to the limit before it is narrowed to 32 bits.
ReferenceFile::ReferenceFile(const uint8_t* bytes, size_t size)
    : data(bytes), count(static_cast<uint32_t>(std::min<size_t>(size, kLoadLimit))) {}

// Reads past the end are defined and do not touch the data: with 100 bytes, offset 100 gives 0 and
// offset 101 gives 0xFF. The 64-bit offset keeps a large header value plus a cell's position from
// wrapping round to the start.
uint8_t ReferenceFile::At(uint64_t offset) const {
  if (offset < count) return data[offset];
  return offset == count ? 0 : 0xFF;
}

// Little-endian, and a field may straddle the end: in a 29-byte file U16(28) joins the last byte
// with a 0.
uint16_t ReferenceFile::U16(uint64_t offset) const {
  return static_cast<uint16_t>(At(offset) | (At(offset + 1) << 8));
}

uint32_t ReferenceFile::U32(uint64_t offset) const {
  return uint32_t{U16(offset)} | (uint32_t{U16(offset + 2)} << 16);
}

// The checks are independent and their messages add up in this fixed order; an empty string means
// that none failed.
std::string ReferenceCheckMessages(const ReferenceFile& file) {
  // Converted once: the fuzz target asks for every input.
  static const std::string signature = Cp932FromUtf8("識別子が違います\r");
  static const std::string height = Cp932FromUtf8("縦ドット数が違います\r");
  static const std::string width = Cp932FromUtf8("横ドット数が違います\r");
  static const std::string bitDepth = Cp932FromUtf8("２値化ではありません\r");
  static const std::string pixelOffset = Cp932FromUtf8("開始位置が違います\r");
  std::string messages;
  if (file.At(0) != 'B' || file.At(1) != 'M') messages += signature;
  if (file.U32(22) != 8) messages += height;
  if (file.U32(18) != 2048) messages += width;
  if (file.U16(28) != 1) messages += bitDepth;
  // Widened before adding, as an offset near 0xFFFFFFFF would wrap in 32 bits and pass. The
  // largest offset accepted is 0xFF800. The file's own size plays no part, so the pixels of a
  // short file may still lie past its end.
  if (uint64_t{file.U32(10)} + 2048 > kLoadLimit) messages += pixelOffset;
  return messages;
}

ReferenceCells CellsOfFile(const ReferenceFile& file) {
  ReferenceCells cells;
  const uint64_t pixelOffset = file.U32(10);
  for (int code = 0; code < pixmora::kGlyphCount; ++code) {
    for (int r = 0; r < 8; ++r) {
      // The bitmap is one strip 256 bytes wide with its bottom row first, so the top row of code
      // 65 is at 65 + 256 * 7 = 1857 from the pixel offset.
      cells.rows[code][r] = file.At(pixelOffset + static_cast<uint64_t>(code) + 256u * (7 - r));
    }
  }
  return cells;
}

// Builds byte k of a stored 8 x 8 cell. The order decides which row or column k names, and `along`
// then runs from the left or from the top, whichever end k is counted from.
uint8_t ReferenceByte(const ReferenceCells& cells, int code, int k, pixmora::DataOrder order,
                      bool lsbFirst, bool invert) {
  using pixmora::DataOrder;
  auto pixel = [&](int x, int y) { return ((cells.rows[code][y] >> (7 - x)) & 1) != 0; };
  int value = 0;
  for (int along = 0; along < 8; ++along) {
    bool set = false;
    switch (order) {
      case DataOrder::RowsFromTop:
        set = pixel(along, k);
        break;
      case DataOrder::RowsFromBottom:
        set = pixel(along, 7 - k);
        break;
      case DataOrder::ColumnsFromLeft:
        set = pixel(k, along);
        break;
      case DataOrder::ColumnsFromRight:
        set = pixel(7 - k, along);
        break;
    }
    // Inverting swaps which pixels set a bit. The first pixel along goes to bit 0 when LSB comes
    // first, otherwise to bit 7.
    if (set != invert) value |= lsbFirst ? 1 << along : 0x80 >> along;
  }
  return static_cast<uint8_t>(value);
}

// Gives 4 * 2 * 2 = 16 layouts, with the fields not set here left at their defaults.
std::vector<pixmora::FontLayout> EveryLayout() {
  using pixmora::DataOrder;
  std::vector<pixmora::FontLayout> layouts;
  for (DataOrder order : {DataOrder::RowsFromTop, DataOrder::RowsFromBottom,
                          DataOrder::ColumnsFromLeft, DataOrder::ColumnsFromRight}) {
    for (pixmora::BitOrder bitOrder : {pixmora::BitOrder::MsbFirst, pixmora::BitOrder::LsbFirst}) {
      for (bool invert : {false, true}) {
        pixmora::FontLayout layout;
        layout.order = order;
        layout.bitOrder = bitOrder;
        layout.invert = invert;
        layouts.push_back(layout);
      }
    }
  }
  return layouts;
}

std::string LayoutName(const pixmora::FontLayout& layout) {
  return "order " + std::to_string(static_cast<int>(layout.order)) +
         (layout.bitOrder == pixmora::BitOrder::LsbFirst ? " lsb-first" : " msb-first") +
         (layout.invert ? " inverted" : "");
}

ReferenceGlyphs ScrambledGlyphs(int width, int height, uint32_t seed, int rangeFirst,
                                int rangeLast) {
  ReferenceGlyphs glyphs;
  glyphs.width = width;
  glyphs.height = height;
  // A range that ends at 255 or below leaves the default codes in place, so the glyphs may cover
  // more than was asked for.
  if (rangeLast > 255) {
    glyphs.first = rangeFirst;
    glyphs.count = rangeLast - rangeFirst + 1;
  }
  glyphs.ink.assign(static_cast<size_t>(glyphs.count) * width * height, 0);
  for (int code = glyphs.first; code < glyphs.first + glyphs.count; ++code) {
    // Each code's own stream, so that its pixels do not depend on the codes before it.
    uint32_t state = seed ^ (static_cast<uint32_t>(code) * 0x9E3779B9u);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // The unsigned arithmetic wraps by design. Bit 16 is taken because the lowest bits of such
        // a generator repeat after very few steps.
        state = state * 1103515245u + 12345u;
        const bool ink = code != 0 && code != 32 && ((state >> 16) & 1) != 0;
        glyphs.ink[(static_cast<size_t>(code - glyphs.first) * height + y) * width + x] =
            ink ? 1 : 0;
      }
    }
  }
  return glyphs;
}

// Size and code range are left at the defaults of ReferenceGlyphs, which must stay 8 x 8 and 0-255
// to agree with the 64 entries a code filled here.
ReferenceGlyphs GlyphsOfCells(const ReferenceCells& cells) {
  ReferenceGlyphs glyphs;
  glyphs.ink.assign(static_cast<size_t>(pixmora::kGlyphCount) * 64, 0);
  for (int code = 0; code < pixmora::kGlyphCount; ++code) {
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        glyphs.ink[(static_cast<size_t>(code) * 8 + y) * 8 + x] =
            (cells.rows[code][y] >> (7 - x)) & 1;
      }
    }
  }
  return glyphs;
}

// Packs the pixels into rows of whole bytes, leftmost pixel in the top bit: at width 12 a row has
// two bytes and x = 9 is 0x40 of the second. Bits are only ever set, so the new font has to start
// blank.
pixmora::Font FontOfGlyphs(const ReferenceGlyphs& glyphs) {
  pixmora::Font font(glyphs.width, glyphs.height);
  font.SetCodes(glyphs.first, glyphs.count);
  const size_t rowBytes = (static_cast<size_t>(glyphs.width) + 7) / 8;
  for (int code = glyphs.first; code < glyphs.first + glyphs.count; ++code) {
    for (int y = 0; y < glyphs.height; ++y) {
      uint8_t* row = font.cells.data() +
                     (static_cast<size_t>(code - glyphs.first) * glyphs.height + y) * rowBytes;
      for (int x = 0; x < glyphs.width; ++x) {
        if (glyphs.At(code, x, y))
          row[x / 8] = static_cast<uint8_t>(row[x / 8] | (0x80 >> (x % 8)));
      }
    }
  }
  return font;
}

// Places each pixel of a glyph by itself. Rows take (w + 7) / 8 bytes each; columns are cut into
// pages of eight pixels from the top.
std::vector<uint8_t> ReferenceStoredCell(const ReferenceGlyphs& glyphs, int code,
                                         const pixmora::FontLayout& layout) {
  using pixmora::DataOrder;
  const int w = glyphs.width;
  const int h = glyphs.height;
  const bool lsbFirst = layout.bitOrder == pixmora::BitOrder::LsbFirst;
  const bool columns =
      layout.order == DataOrder::ColumnsFromLeft || layout.order == DataOrder::ColumnsFromRight;
  const int rowBytes = (w + 7) / 8;
  const int pages = (h + 7) / 8;
  std::vector<uint8_t> bytes(static_cast<size_t>(columns ? w * pages : rowBytes * h), 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Skipped pixels keep their 0 bit. Padding bits beyond the width or height are not visited,
      // so they stay 0 in an inverted font too.
      if (glyphs.At(code, x, y) == layout.invert) continue;
      size_t at = 0;
      int along = 0;  // the pixel's place along its row or column within its byte
      if (!columns) {
        // Only the sequence of rows turns round; the bytes within a row still run from left to
        // right.
        const int r = layout.order == DataOrder::RowsFromTop ? y : h - 1 - y;
        at = static_cast<size_t>(r * rowBytes + x / 8);
        along = x % 8;
      } else {
        const int c = layout.order == DataOrder::ColumnsFromLeft ? x : w - 1 - x;
        // In a 12 x 16 cell taken from the left, the pixel at x = 3, y = 9 goes to byte 1 * 12 + 3
        // = 15 by page, but to byte 3 * 2 + 1 = 7 when each column's bytes stay together. Either
        // way it is pixel 1 within its byte.
        at = layout.columnBytes == pixmora::ColumnBytes::ByPage
                 ? static_cast<size_t>((y / 8) * w + c)
                 : static_cast<size_t>(c * pages + y / 8);
        along = y % 8;
      }
      bytes[at] = static_cast<uint8_t>(bytes[at] | (lsbFirst ? 1 << along : 0x80 >> along));
    }
  }
  return bytes;
}

std::vector<uint8_t> ReferenceStoredFont(const ReferenceGlyphs& glyphs,
                                         const pixmora::FontLayout& layout) {
  std::vector<uint8_t> bytes;
  // `last` is included, and a range with `last` below `first` gives no bytes.
  for (int code = layout.first; code <= layout.last; ++code) {
    std::vector<uint8_t> cell = ReferenceStoredCell(glyphs, code, layout);
    bytes.insert(bytes.end(), cell.begin(), cell.end());
  }
  return bytes;
}

// Both title lines are filled to 41 bytes before their closing mark. The Japanese one has three
// single-byte characters and otherwise two-byte ones, so its length is odd and padding by two
// lands on 41 exactly: for 8 x 8 it goes from 27 to 41 with seven spaces.
std::string ReferenceTitleBox(int width, int height) {
  // Full-width digits are U+FF10 on, three bytes each in UTF-8: EF BC 90 + digit.
  auto fullWidth = [](int number) {
    std::string text;
    for (char digit : std::to_string(number)) {
      text += "\xEF\xBC";
      text += static_cast<char>(0x90 + (digit - '0'));
    }
    return text;
  };
  std::string japanese =
      Cp932FromUtf8("/* 　" + fullWidth(width) + "ｘ" + fullWidth(height) + "　フォントデータ");
  static const std::string space = Cp932FromUtf8("　");
  while (japanese.size() < 41) japanese += space;
  std::string english =
      "/*    " + std::to_string(width) + "x" + std::to_string(height) + " Font Data";
  english += std::string(41 - english.size(), ' ');
  const std::string stars = "/*****************************************/\r\n";
  return stars + japanese + "*/\r\n" + english + "*/\r\n" + stars + "\r\n";
}

pixmora::FontLayout LayoutOf(const ReferenceSettings& settings) {
  pixmora::FontLayout layout;
  layout.order = settings.order;
  layout.bitOrder = settings.lsbFirst ? pixmora::BitOrder::LsbFirst : pixmora::BitOrder::MsbFirst;
  layout.columnBytes = settings.columnBytes;
  layout.first = settings.first;
  layout.last = settings.last;
  layout.invert = settings.invert;
  return layout;
}

std::string ReferenceSource(const ReferenceCells& cells, const ReferenceSettings& settings) {
  return ReferenceSource(GlyphsOfCells(cells), settings);
}

// Writes the whole C source with CR LF line ends. Row layouts put one pixel row on a line, so a 16
// pixel wide font has two values there; column layouts put one byte on a line.
std::string ReferenceSource(const ReferenceGlyphs& glyphs, const ReferenceSettings& settings) {
  const bool columns = settings.order == pixmora::DataOrder::ColumnsFromLeft ||
                       settings.order == pixmora::DataOrder::ColumnsFromRight;
  const size_t perLine = columns ? 1 : (static_cast<size_t>(glyphs.width) + 7) / 8;
  const pixmora::FontLayout layout = LayoutOf(settings);
  std::string text = ReferenceTitleBox(glyphs.width, glyphs.height);
  if (settings.progmem) text += "#include <avr/pgmspace.h>\r\n";
  if (!settings.headerName.empty()) text += "#include \"" + settings.headerName + "\"\r\n";
  // The blank line belongs to the includes and is left out when there are none.
  if (settings.progmem || !settings.headerName.empty()) text += "\r\n";
  text += "const ";
  if (!settings.qualifier.empty()) text += settings.qualifier + " ";
  // The size is written as a product, such as "[256 * 8]". Any glyph can be measured for it, since
  // a cell's byte count depends only on font size and layout.
  text += "unsigned char " + settings.name + "[" +
          std::to_string(settings.last - settings.first + 1) + " * " +
          std::to_string(ReferenceStoredCell(glyphs, glyphs.first, layout).size()) + "]";
  if (settings.progmem) text += " PROGMEM";
  if (!settings.attribute.empty()) text += " " + settings.attribute;
  text += " = {\r\n";

  for (int code = settings.first; code <= settings.last; ++code) {
    const std::vector<uint8_t> stored = ReferenceStoredCell(glyphs, code, layout);
    for (size_t line = 0; line * perLine < stored.size(); ++line) {
      text += "\t";
      for (size_t i = 0; i < perLine; ++i) {
        const unsigned value = stored[line * perLine + i];
        if (i != 0) text += ", ";
        if (settings.notation == pixmora::Notation::Hexadecimal) {
          text += "0x" + Hex2(value);
        } else {
          text += "0b";
          for (int bit = 7; bit >= 0; --bit) text += ((value >> bit) & 1) ? '1' : '0';
        }
      }
      text += ",";
      // Only the first line of a cell is labelled, with the character itself added for printable
      // ASCII alone.
      if (line == 0) {
        text += "\t\t/* " + HexCode(static_cast<unsigned>(code)) + "H";
        if (code >= 0x20 && code <= 0x7E) text += std::string(" '") + static_cast<char>(code) + "'";
        text += " */";
      }
      text += "\r\n";
    }
    text += "\r\n";
  }
  return text + "};\r\n";
}

// Splits at line feeds and keeps them, so text that ends in one gets a last number with nothing
// after it, and empty text gives "0000 ".
std::string ReferenceNumberedListing(const std::string& text) {
  std::string listing;
  // Sixteen bits wide, so the line after 65535 is numbered 0 again.
  uint16_t number = 0;
  char prefix[16];
  for (size_t line = 0;; ++number) {
    std::snprintf(prefix, sizeof prefix, "%04d ", number);
    listing += prefix;
    const size_t lineFeed = text.find('\n', line);
    if (lineFeed == std::string::npos) return listing + text.substr(line);
    listing.append(text, line, lineFeed + 1 - line);
    line = lineFeed + 1;
  }
}

// `capacity` counts the terminating 0, and SIZE_MAX means no limit. An empty file gives the
// heading and a CR LF.
std::string ReferenceHexListing(const ReferenceFile& file, size_t capacity) {
  std::string text = kHexHeading;
  for (size_t offset = 0; offset < file.count; offset += 16) {
    const size_t count = std::min<size_t>(16, file.count - offset);
    std::string line = HexListingLine(file.data, offset, count);
    // A line goes in only if what closes the listing after it still fits, with the terminator.
    const size_t left = file.count - offset - count;
    const size_t closing = left > 0 ? HexListingCut(left).size() : 2;
    if (capacity != SIZE_MAX && text.size() + line.size() + closing + 1 > capacity) {
      // The count includes the refused line. Its text fits because the line before was accepted
      // only with room for this same count; at offset 0 no such check has been made, so the
      // capacity must hold the heading and the cut text.
      return text + HexListingCut(file.count - offset);
    }
    text += line;
  }
  return text + "\r\n";
}

// Finds the largest file size whose listing fits uncut, by adding full lines and then trying the
// last one byte by byte. With capacity 130, the heading and one line of 55 make 111, and a second
// line of 7 + 3 * 4 = 19 fills the rest, giving 20 bytes.
size_t LargestWholeListing(size_t capacity) {
  size_t length = sizeof kHexHeading - 1 + 2 + 1;  // the heading, the closing CR LF, the 0
  for (size_t offset = 0;; offset += 16) {
    const size_t line = HexListingLine(nullptr, offset, 16).size();
    if (length + line > capacity) {
      size_t count = 0;
      while (count < 16 && length + HexListingLine(nullptr, offset, count + 1).size() <= capacity)
        ++count;
      return offset + count;
    }
    length += line;
  }
}

}  // namespace pixmora_test
