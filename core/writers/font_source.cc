#include "core/writers/font_source.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace pixmora {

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

// Every element line of every byte value in one notation: "\t0xHH,\r\n" (8 bytes) or
// "\t0bBBBBBBBB,\r\n" (14). The first line of a block puts its comment between the comma and
// the line end, so there the element alone is taken: its first elementLength bytes.
struct ElementLines {
  char line[256][14];
  size_t elementLength;
  size_t lineLength;
};

// The comment of each code: "\t\t/* %02XH", " '%c'" for printable ASCII, " */", then the line
// end; at most 17 bytes, kept in 24 so that each is one copy of a fixed size.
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
  t.hex.lineLength = 8;
  t.binary.elementLength = 12;
  t.binary.lineLength = 14;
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

namespace {

// A cell's block in the notation whose element is kElement bytes long ("\t0xHH," 6, or
// "\t0bBBBBBBBB," 12): the sizes are constants, so each piece is a copy of a known size.
template <size_t kElement>
void FormatBlock(const ElementLines& lines, const Comment& comment, const GlyphRows& rows,
                 TextCursor* out) {
  constexpr size_t kLine = kElement + 2;
  char* block = out->Take(kElement + comment.length + 7 * kLine + 2);
  if (block == nullptr) return;
  std::memcpy(block, lines.line[rows.bytes[0]], kElement);
  block += kElement;
  // The whole of the comment's 24 bytes lies inside the block, whose seven lines that follow
  // the comment write over what is past its end.
  static_assert(sizeof comment.text <= 7 * kLine + 2, "the comment's copy passes the block");
  std::memcpy(block, comment.text, sizeof comment.text);
  block += comment.length;
  for (int k = 1; k < 8; ++k, block += kLine) std::memcpy(block, lines.line[rows.bytes[k]], kLine);
  block[0] = '\r';
  block[1] = '\n';
}

}  // namespace

void FormatGlyph(int code, const GlyphRows& rows, Notation notation, TextCursor* out) {
  const Comment& comment = kLines.comment[code & 0xFF];
  if (notation == Notation::Hexadecimal) {
    FormatBlock<6>(kLines.hex, comment, rows, out);
  } else {
    FormatBlock<12>(kLines.binary, comment, rows, out);
  }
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
                      const Declaration& declaration) {
  out << "const ";
  if (!declaration.qualifier.empty()) out << declaration.qualifier << " ";
  out << "unsigned char " << declaration.name << "[" << layout.Count() << " * 8]";
  if (declaration.progmem) out << " PROGMEM";
  if (!declaration.attribute.empty()) out << " " << declaration.attribute;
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

int WriteFontSource(const Font& font, const FontLayout& layout, Notation notation,
                    const Declaration& declaration, FontSourceText* text) {
  text->Clear();
  TextAppender<kTextCapacity> out(text);
  out << std::string_view(kSourceBox, sizeof kSourceBox - 1);
  if (declaration.progmem) out << kProgmemInclude;
  if (!declaration.headerName.empty()) {
    out << "#include \"" << declaration.headerName << "\"\r\n";
  }
  if (declaration.progmem || !declaration.headerName.empty()) out << "\r\n";
  AppendDeclarator(out, layout, declaration);
  out << " = {\r\n";
  if (out.Result() != 0) return -1;
  // The room for the longest block of each code is made sure of at once.
  if (text->Room() <
      static_cast<size_t>(layout.Count()) * kGlyphTextCapacity + sizeof kSourceTail - 1) {
    return -1;
  }
  TextCursor cursor(text);
  for (int code = layout.first; code <= layout.last; ++code) {
    GlyphRows stored = EncodeGlyph(font.Rows8(code), layout);
    FormatGlyph(code, stored, notation, &cursor);
  }
  cursor.Put(kSourceTail, sizeof kSourceTail - 1);
  return cursor.Finish();
}

int WriteFontHeader(const FontLayout& layout, const Declaration& declaration,
                    HeaderFileText* text) {
  text->Clear();
  TextAppender<kTextCapacity> out(text);
  const OrderWords words = WordsOf(layout.order);
  const bool lsbFirst = layout.bitOrder == BitOrder::LsbFirst;
  char first[8];
  char last[8];
  out << "/* 8x8 font data: " << declaration.name << ", codes " << CodeText(layout.first, first)
      << " to " << CodeText(layout.last, last) << ", 8 bytes a code */\r\n"
      << "/* Each byte " << words.bytes << ", the " << words.first << " pixel in bit "
      << (lsbFirst ? "0 (lsb-first)" : "7 (msb-first)") << (layout.invert ? "; ink is a 0 bit" : "")
      << ". */\r\n";
  out << "#ifndef ";
  AppendGuard(out, declaration.headerName);
  out << "\r\n#define ";
  AppendGuard(out, declaration.headerName);
  out << "\r\n\r\n";
  if (declaration.progmem) out << kProgmemInclude << "\r\n";
  out << "#define " << declaration.name << "_FIRST " << CodeText(layout.first, first) << "\r\n"
      << "#define " << declaration.name << "_LAST " << CodeText(layout.last, last) << "\r\n"
      << "#define " << declaration.name << "_GLYPH_BYTES 8\r\n"
      << "\r\n"
      << "#ifdef __cplusplus\r\n"
      << "extern \"C\" {\r\n"
      << "#endif\r\n"
      << "\r\n"
      << "extern ";
  AppendDeclarator(out, layout, declaration);
  out << ";\r\n"
      << "\r\n"
      << "#ifdef __cplusplus\r\n"
      << "}\r\n"
      << "#endif\r\n"
      << "\r\n"
      << "#endif /* ";
  AppendGuard(out, declaration.headerName);
  out << " */\r\n";
  return out.Result();
}

}  // namespace pixmora
