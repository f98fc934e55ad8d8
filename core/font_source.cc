#include "core/font_source.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pixmora {

FontSourceText g_fontSourceText;
NumberedListing g_numberedListing;
FontHeaderText g_fontHeaderText;

namespace {

// The box of comment lines that opens every generated file. The second line's full-width
// characters take two bytes each in Shift_JIS, so it is 43 bytes wide like its neighbours.
constexpr char kSourceBox[] =
    "/*****************************************/\r\n"
    // "/* 　８ｘ８　フォントデータ　　　　　　　*/" (8 x 8 font data)
    "/* \x81\x40\x82\x57\x82\x98\x82\x57\x81\x40\x83\x74\x83\x48\x83\x93\x83\x67\x83\x66\x81\x5B"
    "\x83\x5E\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40*/\r\n"
    "/*    8x8 Font Data                      */\r\n"
    "/*****************************************/\r\n"
    "\r\n";
constexpr char kSourceTail[] = "};\r\n";

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Every element line of every byte value in one notation, ready to copy: "\t0xHH,\r\n" (8 bytes)
// or "\t0bBBBBBBBB,\r\n" (14), each held in 16 so that a line is one fixed-size copy. The first
// line of a block puts its comment between the comma and the line end, so there the element
// alone is taken: its first elementLength bytes.
struct ElementLines {
  char line[256][16];
  size_t elementLength;
};

// The comment of each code: "\t\t/* %02XH", " '%c'" for printable ASCII, " */", then the line
// end; at most 17 bytes, in 24.
struct Comment {
  char text[24];
  size_t length;
};

struct LineTables {
  ElementLines hex;
  ElementLines binary;
  Comment comment[256];
};

constexpr LineTables MakeLineTables() {
  LineTables t{};
  t.hex.elementLength = 6;
  t.binary.elementLength = 12;
  for (int v = 0; v < 256; ++v) {
    const char hex[8] = {'\t', '0', 'x', kHexDigits[v >> 4], kHexDigits[v & 0xF], ',', '\r', '\n'};
    for (int i = 0; i < 8; ++i) t.hex.line[v][i] = hex[i];
    char* binary = t.binary.line[v];
    binary[0] = '\t';
    binary[1] = '0';
    binary[2] = 'b';
    for (int bit = 0; bit < 8; ++bit) binary[3 + bit] = (v & (0x80 >> bit)) ? '1' : '0';
    binary[11] = ',';
    binary[12] = '\r';
    binary[13] = '\n';

    Comment& c = t.comment[v];
    size_t n = 0;
    for (char ch : {'\t', '\t', '/', '*', ' ', kHexDigits[v >> 4], kHexDigits[v & 0xF], 'H'}) {
      c.text[n++] = ch;
    }
    if (v >= 0x20 && v <= 0x7E) {
      for (char ch : {' ', '\'', static_cast<char>(v), '\''}) c.text[n++] = ch;
    }
    for (char ch : {' ', '*', '/', '\r', '\n'}) c.text[n++] = ch;
    c.length = n;
  }
  return t;
}
constexpr LineTables kLines = MakeLineTables();

}  // namespace

size_t FormatGlyph(int code, const GlyphRows& rows, Notation notation, char* out) {
  // The fixed-size copies write up to 24 bytes at the current end; what they write past the
  // text is overwritten by the next piece, and the caller keeps room for the last one.
  const ElementLines& lines = notation == Notation::Hexadecimal ? kLines.hex : kLines.binary;
  const size_t lineLength = lines.elementLength + 2;
  const Comment& comment = kLines.comment[code & 0xFF];
  char* p = out;
  std::memcpy(p, lines.line[rows.bytes[0]], 16);
  p += lines.elementLength;
  std::memcpy(p, comment.text, sizeof comment.text);
  p += comment.length;
  for (int k = 1; k < 8; ++k) {
    std::memcpy(p, lines.line[rows.bytes[k]], 16);
    p += lineLength;
  }
  *p++ = '\r';
  *p++ = '\n';
  return static_cast<size_t>(p - out);
}

namespace {

// Appends pieces to a text, remembering the first that did not fit.
template <size_t Capacity>
class TextAppender {
 public:
  explicit TextAppender(FixedText<Capacity>* text) : text_(text) {}
  TextAppender& operator<<(std::string_view piece) {
    if (text_->Append(piece.data(), piece.size()) != 0) failed_ = true;
    return *this;
  }
  TextAppender& operator<<(int number) {
    char digits[16];
    int n = std::snprintf(digits, sizeof digits, "%d", number);
    return *this << std::string_view(digits, static_cast<size_t>(n));
  }
  int Result() const { return failed_ ? -1 : 0; }

 private:
  FixedText<Capacity>* text_;
  bool failed_ = false;
};

constexpr char kProgmemInclude[] = "#include <avr/pgmspace.h>\r\n";

// "const QUALIFIER unsigned char NAME[COUNT * 8] PROGMEM ATTRIBUTE", each part only when asked
// for; the definition and the header's declaration are the same words.
template <size_t Capacity>
void AppendDeclarator(TextAppender<Capacity>& out, const FontLayout& layout,
                      const SourceSettings& settings) {
  out << "const ";
  if (!settings.qualifier.empty()) out << settings.qualifier << " ";
  out << "unsigned char " << settings.name << "[" << layout.Count() << " * 8]";
  if (settings.progmem) out << " PROGMEM";
  if (!settings.attribute.empty()) out << " " << settings.attribute;
}

// "0x20": the codes as the per-glyph comments name them.
std::string_view CodeText(int code, char (&buffer)[8]) {
  int n = std::snprintf(buffer, sizeof buffer, "0x%02X", code & 0xFF);
  return {buffer, static_cast<size_t>(n)};
}

struct OrderWords {
  const char* bytes;  // what each byte holds
  const char* first;  // the pixel the bit order puts first
};
OrderWords WordsOf(DataOrder order) {
  switch (order) {
    case DataOrder::RowsFromTop:
      return {"a row from the top", "leftmost"};
    case DataOrder::RowsFromBottom:
      return {"a row from the bottom", "leftmost"};
    case DataOrder::ColumnsFromLeft:
      return {"a column from the left", "top"};
    case DataOrder::ColumnsFromRight:
      return {"a column from the right", "top"};
  }
  return {"", ""};
}

// An include guard from a file name: its letters and digits in upper case, anything else '_',
// and a leading letter so that it is an identifier no implementation reserves.
template <size_t Capacity>
void AppendGuard(TextAppender<Capacity>& out, std::string_view fileName) {
  if (fileName.empty() || !std::isalpha(static_cast<unsigned char>(fileName[0]))) {
    out << "FONT_";
  }
  for (char c : fileName) {
    unsigned char u = static_cast<unsigned char>(c);
    const char guard = u < 0x80 && std::isalnum(u) ? static_cast<char>(std::toupper(u)) : '_';
    out << std::string_view(&guard, 1);
  }
  out << "_";
}

}  // namespace

int WriteFontSource(const Font& font, const FontLayout& layout, const SourceSettings& settings,
                    FontSourceText* text) {
  text->Clear();
  TextAppender<kTextCapacity> out(text);
  out << std::string_view(kSourceBox, sizeof kSourceBox - 1);
  if (settings.progmem) out << kProgmemInclude;
  if (!settings.headerName.empty()) out << "#include \"" << settings.headerName << "\"\r\n";
  if (settings.progmem || !settings.headerName.empty()) out << "\r\n";
  AppendDeclarator(out, layout, settings);
  out << " = {\r\n";
  if (out.Result() != 0) return -1;
  // The blocks are written in place; the room for the longest of each is made sure of at once.
  if (text->Room() <
      static_cast<size_t>(layout.Count()) * kGlyphTextCapacity + sizeof kSourceTail) {
    return -1;
  }
  for (int code = layout.first; code <= layout.last; ++code) {
    GlyphRows stored = EncodeGlyph(font.glyphs[code], layout);
    text->length += FormatGlyph(code, stored, settings.notation, text->bytes + text->length);
  }
  return text->Append(kSourceTail, sizeof kSourceTail - 1);
}

int WriteFontHeader(const FontLayout& layout, const SourceSettings& settings,
                    FontHeaderText* text) {
  text->Clear();
  TextAppender<kTextCapacity> out(text);
  const OrderWords words = WordsOf(layout.order);
  const bool lsbFirst = layout.bitOrder == BitOrder::LsbFirst;
  char first[8];
  char last[8];
  out << "/* 8x8 font data: " << settings.name << ", codes " << CodeText(layout.first, first)
      << " to " << CodeText(layout.last, last) << ", 8 bytes a code */\r\n"
      << "/* Each byte " << words.bytes << ", the " << words.first << " pixel in bit "
      << (lsbFirst ? "0 (lsb-first)" : "7 (msb-first)") << (layout.invert ? "; ink is a 0 bit" : "")
      << ". */\r\n";
  out << "#ifndef ";
  AppendGuard(out, settings.headerName);
  out << "\r\n#define ";
  AppendGuard(out, settings.headerName);
  out << "\r\n\r\n";
  if (settings.progmem) out << kProgmemInclude << "\r\n";
  out << "#define " << settings.name << "_FIRST " << CodeText(layout.first, first) << "\r\n"
      << "#define " << settings.name << "_LAST " << CodeText(layout.last, last) << "\r\n"
      << "#define " << settings.name << "_GLYPH_BYTES 8\r\n"
      << "\r\n"
      << "#ifdef __cplusplus\r\n"
      << "extern \"C\" {\r\n"
      << "#endif\r\n"
      << "\r\n"
      << "extern ";
  AppendDeclarator(out, layout, settings);
  out << ";\r\n"
      << "\r\n"
      << "#ifdef __cplusplus\r\n"
      << "}\r\n"
      << "#endif\r\n"
      << "\r\n"
      << "#endif /* ";
  AppendGuard(out, settings.headerName);
  out << " */\r\n";
  return out.Result();
}

int BuildFontSource(Notation notation, DataOrder order) {
  static Font font;
  GatherFont(&font);
  FontLayout layout;
  layout.order = order;
  SourceSettings settings;
  settings.notation = notation;
  return WriteFontSource(font, layout, settings, &g_fontSourceText);
}

namespace {

// The four-digit line numbers 0000 to 9999 as little-endian words of their characters, so
// that the next number is one look-up rather than a carry through its digits.
struct FourDigitTable {
  uint32_t word[10000];
};
constexpr FourDigitTable MakeFourDigitTable() {
  FourDigitTable t{};
  for (uint32_t n = 0; n < 10000; ++n) {
    t.word[n] = ('0' + n / 1000) | ('0' + n / 100 % 10) << 8 | ('0' + n / 10 % 10) << 16 |
                ('0' + n % 10) << 24;
  }
  return t;
}
constexpr FourDigitTable kFourDigits = MakeFourDigitTable();

// The line number as "%04d " text, held in one 64-bit word (first character in the lowest
// byte) so that it is stored with a single write, and never read back from memory.
class LineNumberText {
 public:
  LineNumberText() { Set(0); }
  size_t size() const { return size_; }
  void CopyTo(char* out) const { std::memcpy(out, &word_, 8); }  // writes 8 bytes

  void Next() {
    ++value_;  // 16 bits wide: 65535 is followed by 0000
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    if (value_ < 10000) {
      word_ = kFourDigits.word[value_] | uint64_t{' '} << 32;
      size_ = 5;
      return;
    }
#endif
    Set(value_);
  }

 private:
  void Set(uint16_t value) {
    value_ = value;
    char digits[5];
    int n = 0;
    do {
      digits[n++] = static_cast<char>('0' + value % 10);
      value = static_cast<uint16_t>(value / 10);
    } while (value != 0);
    char text[8] = {};
    size_t length = 0;
    for (int pad = n; pad < 4; ++pad) text[length++] = '0';
    while (n > 0) text[length++] = digits[--n];
    text[length++] = ' ';
    size_ = length;
    std::memcpy(&word_, text, 8);
  }

  uint16_t value_;
  uint64_t word_;
  size_t size_;
};

// Exact size of the listing of `source`: every byte, and a number before each line.
size_t NumberedSize(const char* source, size_t length) {
  size_t size = length;
  LineNumberText number;
  size += number.size();
  for (size_t i = 0; i < length; ++i) {
    if (source[i] == '\n') {
      number.Next();
      size += number.size();
    }
  }
  return size;
}

// Bit i set when byte i of the 16 at p is a line feed.
unsigned LineFeedMask16(const char* p) {
#if defined(__SSE2__)
  __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\n'))));
#else
  unsigned mask = 0;
  for (unsigned i = 0; i < 16; ++i) mask |= (p[i] == '\n' ? 1u : 0u) << i;
  return mask;
#endif
}

}  // namespace

int BuildNumberedListing() {
  NumberedListing& listing = g_numberedListing;
  const FontSourceText& source = g_fontSourceText;
  listing.Clear();
  const char* p = source.bytes;
  const char* const end = source.bytes + source.length;

  // Each source byte grows by at most a six-byte number; only when even that bound does not
  // fit is the exact size counted. 16 bytes more for what the fixed-size copies may write past
  // the end.
  constexpr size_t kSlack = 16;
  if (source.length * 7 + 6 + kSlack > listing.Room() &&
      NumberedSize(source.bytes, source.length) + kSlack > listing.Room()) {
    return -1;
  }

  char* out = listing.bytes;
  LineNumberText number;
  number.CopyTo(out);
  out += number.size();
  // The source in blocks of 16 bytes, found by address alone, so that finding the line feeds
  // of one block never waits for the copying of the last. Every copy moves 16 bytes; what it
  // writes past the piece it is for is overwritten by the next piece.
  // The copies read up to 32 bytes beyond p, which must stay inside the source's buffer.
  const char* copied = p;  // source bytes before this are in the listing
  const char* const lastBlock = source.bytes + FontSourceText::kCapacity - 32;
  for (; end - p >= 16 && p <= lastBlock; p += 16) {
    for (unsigned mask = LineFeedMask16(p); mask != 0; mask &= mask - 1) {
      const char* lineEnd = p + __builtin_ctz(mask) + 1;
      std::memcpy(out, copied, 16);
      out += lineEnd - copied;
      copied = lineEnd;
      number.Next();
      number.CopyTo(out);
      out += number.size();
    }
    std::memcpy(out, copied, 16);
    out += p + 16 - copied;
    copied = p + 16;
  }
  p = copied;
  while (p < end) {
    char c = *p++;
    *out++ = c;
    if (c == '\n') {
      number.Next();
      number.CopyTo(out);
      out += number.size();
    }
  }
  *out = '\0';
  listing.length = static_cast<size_t>(out - listing.bytes);
  return 0;
}

}  // namespace pixmora
