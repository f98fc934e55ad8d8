// The fuzz entry point: one input is the bytes of a file the user loads. It runs what Load and
// Convert run (load, header fields and their texts, hex listing, check and, for an accepted
// image, the source text in every notation and order with its numbered listing, and the cells
// read back from what each byte order and bit order stores) and checks what must hold whatever the
// file holds. A broken rule aborts, which libFuzzer reports as a crash and the corpus replay as a
// failed test.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/fixed_text.h"
#include "core/font_model.h"
#include "core/font_source.h"
#include "core/hex_listing.h"
#include "core/image_buffer.h"
#include "core/image_check.h"
#include "core/messages_cp932.h"
#include "fuzz/fuzz_check.h"

namespace pixmora {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// The input as the loaded buffer must show it: the file's bytes up to the load limit, a 0 right
// after them, and 0xFF everywhere else in the data area.
struct LoadedFile {
  const uint8_t* data;
  uint32_t count;

  uint8_t At(uint64_t offset) const {
    if (offset < count) return data[offset];
    return offset == count ? 0 : 0xFF;
  }
  uint16_t U16(uint64_t offset) const {
    return static_cast<uint16_t>(At(offset) | (At(offset + 1) << 8));
  }
  uint32_t U32(uint64_t offset) const {
    return uint32_t{U16(offset)} | (uint32_t{U16(offset + 2)} << 16);
  }
};

// Inside its capacity, zero-terminated at its length, and no zero byte before that.
template <size_t Capacity>
void CheckText(const FixedText<Capacity>& text) {
  FUZZ_CHECK(text.length < Capacity);
  FUZZ_CHECK(text.bytes[text.length] == '\0');
  FUZZ_CHECK(std::memchr(text.bytes, '\0', text.length) == nullptr);
}

bool HasAt(const char* text, size_t length, size_t at, const char* piece, size_t n) {
  return at <= length && n <= length - at && std::memcmp(text + at, piece, n) == 0;
}

size_t CountLineFeeds(const char* text, size_t length) {
  size_t count = 0;
  for (size_t i = 0; i < length; ++i) count += text[i] == '\n';
  return count;
}

void CheckLoad(const LoadedFile& file, size_t size) {
  FUZZ_CHECK(g_imageBuffer.byteCount == (size < kImageDataCapacity ? size : kImageDataCapacity));
  FUZZ_CHECK(file.count == 0 || std::memcmp(g_imageBuffer.bytes, file.data, file.count) == 0);
  FUZZ_CHECK(g_imageBuffer.bytes[file.count] == 0);
  static uint8_t fill[kImageDataCapacity];
  if (fill[0] != 0xFF) std::memset(fill, 0xFF, sizeof fill);
  if (file.count + 1 < kImageDataCapacity) {
    size_t rest = kImageDataCapacity - (file.count + 1);
    FUZZ_CHECK(std::memcmp(g_imageBuffer.bytes + file.count + 1, fill, rest) == 0);
  }
}

void CheckHeaderFields(const LoadedFile& file) {
  const HeaderFields& h = g_headerFields;
  FUZZ_CHECK(h.signature[0] == static_cast<char>(file.At(0)));
  FUZZ_CHECK(h.signature[1] == static_cast<char>(file.At(1)));
  FUZZ_CHECK(h.signature[2] == '\0');
  FUZZ_CHECK(h.fileSize == file.U32(2));
  FUZZ_CHECK(h.pixelOffset == file.U32(10));
  FUZZ_CHECK(h.width == file.U32(18));
  FUZZ_CHECK(h.height == file.U32(22));
  FUZZ_CHECK(h.planes == file.U16(26));
  FUZZ_CHECK(h.bitDepth == file.U16(28));
  FUZZ_CHECK(h.xResolution == file.U32(38));
  FUZZ_CHECK(h.yResolution == file.U32(42));

  struct Shown {
    HeaderField field;
    uint32_t value;
  };
  const Shown decimal[] = {
      {HeaderField::FileSize, h.fileSize},       {HeaderField::Width, h.width},
      {HeaderField::Height, h.height},           {HeaderField::Planes, h.planes},
      {HeaderField::BitDepth, h.bitDepth},       {HeaderField::XResolution, h.xResolution},
      {HeaderField::YResolution, h.yResolution},
  };
  char expected[16];
  for (const Shown& shown : decimal) {
    std::snprintf(expected, sizeof expected, "%u", static_cast<unsigned>(shown.value));
    FUZZ_CHECK(std::strcmp(FormatHeaderField(shown.field), expected) == 0);
  }
  std::snprintf(expected, sizeof expected, "%04X", static_cast<unsigned>(h.pixelOffset & 0xFFFF));
  FUZZ_CHECK(std::strcmp(FormatHeaderField(HeaderField::PixelOffset), expected) == 0);
  FUZZ_CHECK(std::strcmp(FormatHeaderField(HeaderField::Signature), h.signature) == 0);
}

// "\r\n%04X " then " %02X" for each byte of the line; returns the length.
size_t FormatListingLine(const LoadedFile& file, uint32_t offset, uint32_t bytesOnLine, char* out) {
  char* p = out;
  *p++ = '\r';
  *p++ = '\n';
  int digits = 4;
  while (digits < 8 && (offset >> (4 * digits)) != 0) ++digits;
  for (int d = digits - 1; d >= 0; --d) *p++ = kHexDigits[(offset >> (4 * d)) & 0xF];
  *p++ = ' ';
  for (uint32_t i = 0; i < bytesOnLine; ++i) {
    uint8_t value = file.data[offset + i];
    *p++ = ' ';
    *p++ = kHexDigits[value >> 4];
    *p++ = kHexDigits[value & 0xF];
  }
  return static_cast<size_t>(p - out);
}

// "\r\n残り%uバイト省略\r\n"
size_t FormatCutLine(uint32_t omitted, char* out) {
  int n = std::snprintf(out, 64, "%s%u%s", kListingCutBefore, static_cast<unsigned>(omitted),
                        kListingCutAfter);
  return static_cast<size_t>(n);
}

uint32_t BytesOnLine(const LoadedFile& file, uint32_t offset) {
  return file.count - offset < 16 ? file.count - offset : 16;
}

// Either every loaded byte under its offset and a closing "\r\n", or the whole lines that fit
// and the line telling how many bytes were left out; cut only when the next line would not fit.
void CheckHexListing(const LoadedFile& file) {
  static constexpr char kHeading[] = " No.  00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F";
  const HexListing& listing = g_hexListing;
  CheckText(listing);
  const char* text = listing.bytes;
  const size_t length = listing.length;
  FUZZ_CHECK(HasAt(text, length, 0, kHeading, sizeof kHeading - 1));
  size_t at = sizeof kHeading - 1;
  uint32_t offset = 0;
  char line[80];
  char cutLine[64];
  while (offset < file.count) {
    if (HasAt(text, length, at, kListingCutBefore, sizeof kListingCutBefore - 1)) break;
    uint32_t bytesOnLine = BytesOnLine(file, offset);
    size_t n = FormatListingLine(file, offset, bytesOnLine, line);
    FUZZ_CHECK(HasAt(text, length, at, line, n));
    at += n;
    offset += bytesOnLine;
  }
  if (offset == file.count) {
    FUZZ_CHECK(length == at + 2 && HasAt(text, length, at, "\r\n", 2));
    return;
  }
  size_t n = FormatCutLine(file.count - offset, cutLine);
  FUZZ_CHECK(length == at + n && HasAt(text, length, at, cutLine, n));
  // The line that was left out would not have fitted together with what closes it.
  uint32_t bytesOnLine = BytesOnLine(file, offset);
  size_t next = FormatListingLine(file, offset, bytesOnLine, line);
  uint32_t left = file.count - offset - bytesOnLine;
  size_t closing = left > 0 ? FormatCutLine(left, cutLine) : 2;
  FUZZ_CHECK(at + next + closing + 1 > HexListing::kCapacity);
}

// The verdict and messages the check must give, worked out from the file's bytes.
int CheckExpected(const LoadedFile& file, char* messages, size_t capacity) {
  messages[0] = '\0';
  auto refuse = [&](const char* message) { std::strncat(messages, message, capacity - 1); };
  if (file.At(0) != 'B' || file.At(1) != 'M') refuse(kWrongSignature);
  if (file.U32(22) != 8) refuse(kWrongHeight);
  if (file.U32(18) != 2048) refuse(kWrongWidth);
  if (file.U16(28) != 1) refuse(kNotTwoLevel);
  // The 2048 pixel bytes must lie inside the data area; this sum cannot wrap in 64 bits.
  if (uint64_t{file.U32(10)} + 2047 >= kImageDataCapacity) refuse(kWrongPixelOffset);
  return messages[0] == '\0' ? 0 : -1;
}

// The 256 cells as the file's bytes give them, rows from the top: the file stores the bottom
// row first, and the pixel offset may point past the file into the fill.
struct Cells {
  uint8_t rows[kGlyphCount][8];
};

void ReadExpectedCells(const LoadedFile& file, Cells* cells) {
  uint64_t pixelOffset = file.U32(10);
  for (int code = 0; code < kGlyphCount; ++code) {
    for (int r = 0; r < 8; ++r) {
      cells->rows[code][r] = file.At(pixelOffset + static_cast<uint32_t>(code) + 256u * (7 - r));
    }
  }
}

// Byte k of a cell in `order`, from the definitions of the orders, bit by bit.
uint8_t ExpectedCellByte(const uint8_t (&rows)[8], DataOrder order, int k) {
  uint8_t byte = 0;
  switch (order) {
    case DataOrder::RowsFromTop:
      return rows[k];
    case DataOrder::RowsFromBottom:
      return rows[7 - k];
    case DataOrder::ColumnsFromLeft:
      for (int r = 0; r < 8; ++r) {
        if ((rows[r] >> (7 - k)) & 1) byte |= static_cast<uint8_t>(0x80 >> r);
      }
      return byte;
    case DataOrder::ColumnsFromRight:
      for (int r = 0; r < 8; ++r) {
        if ((rows[r] >> k) & 1) byte |= static_cast<uint8_t>(0x80 >> r);
      }
      return byte;
  }
  return 0;
}

char* PutHexByte(char* p, unsigned value) {
  *p++ = kHexDigits[(value >> 4) & 0xF];
  *p++ = kHexDigits[value & 0xF];
  return p;
}

// The 256 character blocks as they must read, written out one character at a time.
size_t FormatExpectedBlocks(const Cells& cells, Notation notation, DataOrder order, char* out) {
  char* p = out;
  for (int code = 0; code < kGlyphCount; ++code) {
    for (int k = 0; k < 8; ++k) {
      uint8_t value = ExpectedCellByte(cells.rows[code], order, k);
      *p++ = '\t';
      *p++ = '0';
      if (notation == Notation::Hexadecimal) {
        *p++ = 'x';
        p = PutHexByte(p, value);
      } else {
        *p++ = 'b';
        for (int bit = 7; bit >= 0; --bit) *p++ = ((value >> bit) & 1) ? '1' : '0';
      }
      *p++ = ',';
      if (k == 0) {
        std::memcpy(p, "\t\t/* ", 5);
        p = PutHexByte(p + 5, static_cast<unsigned>(code));
        *p++ = 'H';
        if (code >= 0x20 && code <= 0x7E) {
          *p++ = ' ';
          *p++ = '\'';
          *p++ = static_cast<char>(code);
          *p++ = '\'';
        }
        std::memcpy(p, " */", 3);
        p += 3;
      }
      *p++ = '\r';
      *p++ = '\n';
    }
    *p++ = '\r';
    *p++ = '\n';
  }
  return static_cast<size_t>(p - out);
}

// Six lines of head ending in the array's opening line, the 256 blocks, and "};\r\n".
void CheckFontSource(const Cells& cells, Notation notation, DataOrder order) {
  static constexpr char kOpening[] = "const unsigned char pixmora[256 * 8] = {\r\n";
  static char expected[kGlyphCount * kGlyphTextCapacity];
  const FontSourceText& source = g_fontSourceText;
  CheckText(source);
  const char* head = source.bytes;
  size_t headLength = 0;
  for (int lines = 0; lines < 6; ++lines) {
    const void* lineFeed = std::memchr(head + headLength, '\n', source.length - headLength);
    FUZZ_CHECK(lineFeed != nullptr);
    headLength = static_cast<size_t>(static_cast<const char*>(lineFeed) - head) + 1;
  }
  FUZZ_CHECK(headLength >= sizeof kOpening - 1);
  FUZZ_CHECK(
      HasAt(head, headLength, headLength - (sizeof kOpening - 1), kOpening, sizeof kOpening - 1));
  size_t n = FormatExpectedBlocks(cells, notation, order, expected);
  FUZZ_CHECK(HasAt(source.bytes, source.length, headLength, expected, n));
  FUZZ_CHECK(source.length == headLength + n + 4);
  FUZZ_CHECK(HasAt(source.bytes, source.length, headLength + n, "};\r\n", 4));
}

// Each line of the source behind "%04d " with its number from 0, and a last line holding only
// the number after the final line feed: one line more than the source.
void CheckNumberedListing() {
  const FontSourceText& source = g_fontSourceText;
  const NumberedListing& listing = g_numberedListing;
  CheckText(listing);
  size_t from = 0;
  size_t at = 0;
  char number[5] = {'0', '0', '0', '0', ' '};
  for (unsigned line = 0;; ++line) {
    // "%04d " counting up; the source has far fewer than 10000 lines
    FUZZ_CHECK(line < 10000);
    for (int d = 3, v = static_cast<int>(line); d >= 0; --d, v /= 10) {
      number[d] = static_cast<char>('0' + v % 10);
    }
    FUZZ_CHECK(HasAt(listing.bytes, listing.length, at, number, sizeof number));
    at += sizeof number;
    if (from == source.length) break;
    const void* lineFeed = std::memchr(source.bytes + from, '\n', source.length - from);
    FUZZ_CHECK(lineFeed != nullptr);  // the source ends with a line end
    size_t to = static_cast<size_t>(static_cast<const char*>(lineFeed) - source.bytes) + 1;
    FUZZ_CHECK(HasAt(listing.bytes, listing.length, at, source.bytes + from, to - from));
    at += to - from;
    from = to;
  }
  FUZZ_CHECK(at == listing.length);
  // Every source line ends with a line feed; the listing has the same line feeds and one line
  // after the last of them.
  size_t sourceLines = CountLineFeeds(source.bytes, source.length);
  size_t listingLines = CountLineFeeds(listing.bytes, listing.length) + 1;
  FUZZ_CHECK(listingLines == sourceLines + 1);
}

// The cells read back from the bytes each layout stores, as a display driver reads them,
// must be the cells of the file.
void CheckStoredCells(const Cells& cells, DataOrder order, BitOrder bitOrder) {
  static Font font;
  GatherFont(&font);
  FontLayout layout;
  layout.order = order;
  layout.bitOrder = bitOrder;
  for (int code = 0; code < kGlyphCount; ++code) {
    GlyphRows back = DecodeGlyph(EncodeGlyph(font.glyphs[code], layout), layout);
    for (int y = 0; y < 8; ++y) FUZZ_CHECK(back.bytes[y] == cells.rows[code][y]);
  }
}

}  // namespace
}  // namespace pixmora

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pixmora;
  LoadImageBytes(data, size);
  const LoadedFile file = {data, g_imageBuffer.byteCount};
  CheckLoad(file, size);

  ReadHeaderFields();
  CheckHeaderFields(file);

  BuildHexListing();
  CheckHexListing(file);

  char expectedMessages[sizeof g_checkMessages.bytes];
  int expected = CheckExpected(file, expectedMessages, sizeof expectedMessages);
  int result = CheckImage(g_headerFields);
  CheckText(g_checkMessages);
  FUZZ_CHECK(result == expected);
  FUZZ_CHECK(std::strcmp(g_checkMessages.bytes, expectedMessages) == 0);
  if (result != 0) return 0;  // a refused image goes no further, as in the program

  static Cells cells;
  ReadExpectedCells(file, &cells);
  for (Notation notation : {Notation::Binary, Notation::Hexadecimal}) {
    for (DataOrder order : {DataOrder::RowsFromTop, DataOrder::RowsFromBottom,
                            DataOrder::ColumnsFromLeft, DataOrder::ColumnsFromRight}) {
      FUZZ_CHECK(BuildFontSource(notation, order) == 0);
      CheckFontSource(cells, notation, order);
      FUZZ_CHECK(BuildNumberedListing() == 0);
      CheckNumberedListing();
      if (notation == Notation::Binary) {
        CheckStoredCells(cells, order, BitOrder::MsbFirst);
        CheckStoredCells(cells, order, BitOrder::LsbFirst);
      }
    }
  }
  return 0;
}
