#include "core/font_source.h"

#include <array>
#include <cstring>

namespace pixmora {

FontSourceText g_fontSourceText;
NumberedListing g_numberedListing;

namespace {

// The box of comment lines that opens every generated file. The second line's full-width
// characters take two bytes each in Shift_JIS, so it is 43 bytes wide like its neighbours.
constexpr char kSourceHead[] =
    "/*****************************************/\r\n"
    // "/* 　８ｘ８　フォントデータ　　　　　　　*/" (8 x 8 font data)
    "/* \x81\x40\x82\x57\x82\x98\x82\x57\x81\x40\x83\x74\x83\x48\x83\x93\x83\x67\x83\x66\x81\x5B"
    "\x83\x5E\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40*/\r\n"
    "/*    8x8 Font Data                      */\r\n"
    "/*****************************************/\r\n"
    "\r\n"
    "const unsigned char pixmora[256 * 8] = {\r\n";
constexpr char kSourceTail[] = "};\r\n";

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Per-byte-value digits, so that formatting a line is a few copies and no printf.
struct DigitTables {
  char binary[256][8];
  char hex[256][2];
};

constexpr DigitTables MakeDigitTables() {
  DigitTables t{};
  for (int v = 0; v < 256; ++v) {
    for (int bit = 0; bit < 8; ++bit) t.binary[v][bit] = (v & (0x80 >> bit)) ? '1' : '0';
    t.hex[v][0] = kHexDigits[v >> 4];
    t.hex[v][1] = kHexDigits[v & 0xF];
  }
  return t;
}
constexpr DigitTables kDigits = MakeDigitTables();

char* Put(char* out, const char* text, size_t n) {
  std::memcpy(out, text, n);
  return out + n;
}

}  // namespace

size_t FormatGlyph(int code, const GlyphRows& rows, Notation notation,
                   char (&out)[kGlyphTextCapacity]) {
  char* p = out;
  for (int k = 0; k < 8; ++k) {
    uint8_t value = rows.bytes[k];
    if (notation == Notation::Hexadecimal) {
      p = Put(p, "\t0x", 3);
      p = Put(p, kDigits.hex[value], 2);
    } else {
      p = Put(p, "\t0b", 3);
      p = Put(p, kDigits.binary[value], 8);
    }
    *p++ = ',';
    if (k == 0) {
      // "\t\t/* %02XH" then " '%c'" for printable ASCII, then " */"
      p = Put(p, "\t\t/* ", 5);
      p = Put(p, kDigits.hex[code & 0xFF], 2);
      *p++ = 'H';
      if (code >= 0x20 && code <= 0x7E) {
        const char quoted[4] = {' ', '\'', static_cast<char>(code), '\''};
        p = Put(p, quoted, 4);
      }
      p = Put(p, " */", 3);
    }
    p = Put(p, "\r\n", 2);
  }
  p = Put(p, "\r\n", 2);
  return static_cast<size_t>(p - out);
}

int BuildFontSource(Notation notation, DataOrder order) {
  FontSourceText& text = g_fontSourceText;
  text.Clear();
  if (text.Append(kSourceHead, sizeof kSourceHead - 1) != 0) return -1;
  char block[kGlyphTextCapacity];
  uint32_t pixelOffset = g_headerFields.pixelOffset;
  for (int code = 0; code < kGlyphCount; ++code) {
    GlyphRows rows = GatherGlyph(code, pixelOffset);
    ReorderGlyph(rows, order);
    size_t n = FormatGlyph(code, rows, notation, block);
    if (text.Append(block, n) != 0) return -1;
  }
  return text.Append(kSourceTail, sizeof kSourceTail - 1);
}

namespace {

// "%04d " of a 16-bit line number; returns the length written (5 or 6).
size_t FormatLineNumber(uint16_t number, char* out) {
  char digits[5];
  int n = 0;
  unsigned value = number;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  size_t length = 0;
  for (int pad = n; pad < 4; ++pad) out[length++] = '0';
  while (n > 0) out[length++] = digits[--n];
  out[length++] = ' ';
  return length;
}

}  // namespace

int BuildNumberedListing() {
  NumberedListing& listing = g_numberedListing;
  const FontSourceText& source = g_fontSourceText;
  listing.Clear();
  char number[8];
  uint16_t lineNumber = 0;
  if (listing.Append(number, FormatLineNumber(lineNumber, number)) != 0) return -1;
  const char* p = source.bytes;
  const char* end = source.bytes + source.length;
  while (p < end) {
    const char* lineFeed = static_cast<const char*>(std::memchr(p, '\n', end - p));
    const char* lineEnd = lineFeed != nullptr ? lineFeed + 1 : end;
    if (listing.Append(p, static_cast<size_t>(lineEnd - p)) != 0) return -1;
    if (lineFeed != nullptr) {
      ++lineNumber;
      if (listing.Append(number, FormatLineNumber(lineNumber, number)) != 0) return -1;
    }
    p = lineEnd;
  }
  return 0;
}

}  // namespace pixmora
