#include "core/writers/font_source.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace pixmora {

namespace {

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

// Every value as the piece of a line of several values it makes where it stands: the first
// "\t0xHH, ", one between "0xHH, ", the last "0xHH,\r\n", or the only one "\t0xHH,\r\n" (or
// the same with "0bBBBBBBBB"), each kept in a slot of kSlot bytes so that it is one copy of a
// fixed size.
template <size_t kSlot>
struct LineItems {
  char first[256][kSlot];
  char middle[256][kSlot];
  char last[256][kSlot];
  char only[256][kSlot];
};

// "0xHH" or "0bBBBBBBBB" into `to`; its length.
constexpr size_t PutValue(bool hex, int v, char* to) {
  to[0] = '0';
  to[1] = hex ? 'x' : 'b';
  if (hex) {
    to[2] = kHexDigits[v >> 4];
    to[3] = kHexDigits[v & 0xF];
    return 4;
  }
  for (int bit = 0; bit < 8; ++bit) to[2 + bit] = (v & (0x80 >> bit)) ? '1' : '0';
  return 10;
}

template <size_t kSlot>
constexpr LineItems<kSlot> MakeLineItems(bool hex) {
  LineItems<kSlot> items{};
  for (int v = 0; v < 256; ++v) {
    char value[10] = {};
    const size_t n = PutValue(hex, v, value);
    auto put = [&](char* to, bool tab, const char* after) {
      size_t at = 0;
      if (tab) to[at++] = '\t';
      for (size_t i = 0; i < n; ++i) to[at++] = value[i];
      for (const char* c = after; *c != '\0'; ++c) to[at++] = *c;
    };
    put(items.first[v], true, ", ");
    put(items.middle[v], false, ", ");
    put(items.last[v], false, ",\r\n");
    put(items.only[v], true, ",\r\n");
  }
  return items;
}
constexpr LineItems<8> kHexItems = MakeLineItems<8>(true);
constexpr LineItems<16> kBinaryItems = MakeLineItems<16>(false);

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

// The comment of any code: the table's for 0-255, "\t\t/* 100H */" and the line end past them,
// with as many digits as the code needs.
Comment CommentOf(int code) {
  if (code < 256) return kLines.comment[code];
  Comment comment{};
  const int n = std::snprintf(comment.text, sizeof comment.text, "\t\t/* %XH */\r\n",
                              static_cast<unsigned>(code));
  comment.length = static_cast<size_t>(n);
  return comment;
}

// The block of an 8 x 8 cell in the notation whose element is kElement bytes long ("\t0xHH," 6,
// or "\t0bBBBBBBBB," 12), written from `block`: the sizes are constants, so each piece is a
// copy of a known size. Returns the end of the block.
template <size_t kElement>
char* PutBlock8(const ElementLines& lines, const Comment& comment, const GlyphRows& rows,
                char* block) {
  constexpr size_t kLine = kElement + 2;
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
  return block + 2;
}

size_t Block8Length(const Comment& comment, Notation notation) {
  const ElementLines& lines = notation == Notation::Hexadecimal ? kLines.hex : kLines.binary;
  return lines.elementLength + comment.length + 7 * lines.lineLength + 2;
}

// How the stored bytes of a cell are laid out in its block: `lines` lines of `perLine` bytes,
// one pixel row a line in a rows order, one byte a line in a columns order.
struct BlockShape {
  size_t bytes;
  size_t perLine;
  size_t lines;
};

BlockShape ShapeOf(CellSize size, const FontLayout& layout) {
  const size_t bytes = StoredCellBytes(size, layout);
  const size_t perLine = IsColumnsOrder(layout.order) ? 1 : static_cast<size_t>(size.width + 7) / 8;
  return {bytes, perLine, bytes / perLine};
}

bool IsEightByEight(CellSize size) { return size.width == 8 && size.height == 8; }

// The bytes of a block but its comment: for each line a tab, its items ("0xHH" or "0bBBBBBBBB")
// joined by ", ", a comma and (but the first, whose comment ends it) a line end; then the empty
// line.
size_t BlockLengthWithoutComment(const BlockShape& shape, Notation notation) {
  const size_t item = notation == Notation::Hexadecimal ? 4 : 10;
  return shape.bytes * item + (shape.bytes - shape.lines) * 2 + shape.lines * 2 +
         (shape.lines - 1) * 2 + 2;
}

// The block of a cell of any size whose stored bytes are `stored`, written from `at`, its values
// kValue bytes long ("0xHH" 4, "0bBBBBBBBB" 10). A piece is copied as its whole slot where the
// slot's bytes past it fall on what the block writes next: after a line's first and middle
// pieces comes its last, and after a last or only piece at least the block's closing line end,
// so no copy passes the block. Returns the end of the block.
template <size_t kValue, size_t kSlot>
char* PutBlock(const LineItems<kSlot>& items, const Comment& comment, const uint8_t* stored,
               const BlockShape& shape, char* at) {
  constexpr size_t kFirst = kValue + 3;  // "\t" VALUE ", "
  constexpr size_t kMiddle = kValue + 2;
  constexpr size_t kLast = kValue + 3;  // VALUE ",\r\n"
  constexpr size_t kOnly = kValue + 4;
  static_assert(kSlot - kMiddle <= kLast && kSlot - kFirst <= kLast, "a copy passes the line");
  constexpr size_t kCloser = 2;  // the block's empty line, the least that follows a line
  constexpr size_t kLastCopy = kSlot - kLast <= kCloser ? kSlot : kLast;
  constexpr size_t kOnlyCopy = kSlot - kOnly <= kCloser ? kSlot : kOnly;
  const size_t perLine = shape.perLine;
  auto putLine = [&](const uint8_t* values) {
    if (perLine == 1) {
      std::memcpy(at, items.only[values[0]], kOnlyCopy);
      at += kOnly;
      return;
    }
    std::memcpy(at, items.first[values[0]], kSlot);
    at += kFirst;
    for (size_t b = 1; b + 1 < perLine; ++b) {
      std::memcpy(at, items.middle[values[b]], kSlot);
      at += kMiddle;
    }
    std::memcpy(at, items.last[values[perLine - 1]], kLastCopy);
    at += kLast;
  };
  // The first line's comment stands before its line end.
  putLine(stored);
  at -= 2;
  CopyBytes(at, comment.text, comment.length);
  at += comment.length;
  for (size_t line = 1; line < shape.lines; ++line) putLine(stored + line * perLine);
  at[0] = '\r';
  at[1] = '\n';
  return at + 2;
}

}  // namespace

void FormatGlyph(int code, const GlyphRows& rows, Notation notation, TextCursor* out) {
  const Comment& comment = kLines.comment[code & 0xFF];
  char* block = out->Take(Block8Length(comment, notation));
  if (block == nullptr) return;
  if (notation == Notation::Hexadecimal) {
    PutBlock8<6>(kLines.hex, comment, rows, block);
  } else {
    PutBlock8<12>(kLines.binary, comment, rows, block);
  }
}

namespace {

// Appends pieces to a text.
class TextAppender {
 public:
  explicit TextAppender(std::string* text) : text_(text) {}
  TextAppender& operator<<(std::string_view piece) {
    text_->append(piece.data(), piece.size());
    return *this;
  }
  TextAppender& operator<<(int number) { return *this << std::to_string(number); }
  TextAppender& operator<<(size_t number) { return *this << std::to_string(number); }

 private:
  std::string* text_;
};

constexpr char kProgmemInclude[] = "#include <avr/pgmspace.h>\r\n";
constexpr char kBoxEdge[] = "/*****************************************/\r\n";
constexpr size_t kBoxWidth = 43;  // every line of the box, before its line end

// The size as the box's Japanese line names it: full-width digits and x, two Shift_JIS bytes
// each ("８ｘ１６").
std::string FullWidthSize(CellSize size) {
  std::string text;
  auto digits = [&](int value) {
    for (char c : std::to_string(value)) {
      text += '\x82';
      text += static_cast<char>(0x4F + (c - '0'));  // ０ is 82 4F
    }
  };
  digits(size.width);
  text += "\x82\x98";  // ｘ
  digits(size.height);
  return text;
}

// The box of comment lines that opens every generated file, naming the cell's size. The second
// line's full-width characters take two bytes each in Shift_JIS, so it is 43 bytes wide like
// its neighbours.
std::string SourceBox(CellSize size) {
  // "/* 　８ｘ８　フォントデータ　　　　　　　*/" (8 x 8 font data), full-width spaces to the end.
  std::string japanese = "/* \x81\x40" + FullWidthSize(size) +
                         "\x81\x40\x83\x74\x83\x48\x83\x93\x83\x67\x83\x66\x81\x5B\x83\x5E";
  while (japanese.size() + 2 < kBoxWidth) japanese += "\x81\x40";
  std::string english =
      "/*    " + std::to_string(size.width) + "x" + std::to_string(size.height) + " Font Data";
  english.append(kBoxWidth - 2 - english.size(), ' ');
  return kBoxEdge + japanese + "*/\r\n" + english + "*/\r\n" + kBoxEdge + "\r\n";
}

// "const QUALIFIER unsigned char NAME[COUNT * BYTES] PROGMEM ATTRIBUTE", each part only when
// asked for; the definition and the header's declaration are the same words.
void AppendDeclarator(TextAppender& out, size_t cellBytes, const FontLayout& layout,
                      const Declaration& declaration) {
  out << "const ";
  if (!declaration.qualifier.empty()) out << declaration.qualifier << " ";
  out << "unsigned char " << declaration.name << "[" << layout.Count() << " * " << cellBytes << "]";
  if (declaration.progmem) out << " PROGMEM";
  if (!declaration.attribute.empty()) out << " " << declaration.attribute;
}

// Everything before the first block: the box, the includes and the array's opening line.
std::string SourceOpening(CellSize size, const FontLayout& layout, const Declaration& declaration) {
  std::string text = SourceBox(size);
  TextAppender out(&text);
  if (declaration.progmem) out << kProgmemInclude;
  if (!declaration.headerName.empty()) {
    out << "#include \"" << declaration.headerName << "\"\r\n";
  }
  if (declaration.progmem || !declaration.headerName.empty()) out << "\r\n";
  AppendDeclarator(out, StoredCellBytes(size, layout), layout, declaration);
  out << " = {\r\n";
  return text;
}

size_t BlocksLength(CellSize size, const FontLayout& layout, Notation notation) {
  size_t comments = 0;
  for (int code = layout.first; code <= layout.last; ++code) {
    comments += CommentOf(code).length;
  }
  return static_cast<size_t>(layout.Count()) *
             BlockLengthWithoutComment(ShapeOf(size, layout), notation) +
         comments;
}

// Writes the blocks of the layout's codes and the closing line from `at`, which has room for
// them. Returns the end of the text.
char* PutBlocksAndTail(const Font& font, const FontLayout& layout, Notation notation, char* at) {
  if (IsEightByEight(font.Size())) {
    for (int code = layout.first; code <= layout.last; ++code) {
      const GlyphRows stored = EncodeGlyph(font.Rows8(code), layout);
      const Comment comment = CommentOf(code);
      at = notation == Notation::Hexadecimal ? PutBlock8<6>(kLines.hex, comment, stored, at)
                                             : PutBlock8<12>(kLines.binary, comment, stored, at);
    }
  } else {
    const BlockShape shape = ShapeOf(font.Size(), layout);
    std::vector<uint8_t> stored(shape.bytes);
    for (int code = layout.first; code <= layout.last; ++code) {
      EncodeCell(font, code, layout, stored.data());
      const Comment comment = CommentOf(code);
      at = notation == Notation::Hexadecimal
               ? PutBlock<4>(kHexItems, comment, stored.data(), shape, at)
               : PutBlock<10>(kBinaryItems, comment, stored.data(), shape, at);
    }
  }
  std::memcpy(at, kSourceTail, sizeof kSourceTail - 1);
  return at + sizeof kSourceTail - 1;
}

// The source written from `to`, which has room for the whole of it.
void PutSource(const Font& font, const FontLayout& layout, Notation notation,
               const std::string& opening, char* to) {
  opening.copy(to, opening.size());
  PutBlocksAndTail(font, layout, notation, to + opening.size());
}

}  // namespace

size_t FontSourceLength(CellSize size, const FontLayout& layout, Notation notation,
                        const Declaration& declaration) {
  return SourceOpening(size, layout, declaration).size() + BlocksLength(size, layout, notation) +
         sizeof kSourceTail - 1;
}

void WriteFontSource(const Font& font, const FontLayout& layout, Notation notation,
                     const Declaration& declaration, std::string* text) {
  const std::string opening = SourceOpening(font.Size(), layout, declaration);
  const size_t length =
      opening.size() + BlocksLength(font.Size(), layout, notation) + sizeof kSourceTail - 1;
  text->resize(length);
  PutSource(font, layout, notation, opening, text->data());
}

int WriteFontSource(const Font& font, const FontLayout& layout, Notation notation,
                    const Declaration& declaration, FontSourceText* text) {
  text->Clear();
  const std::string opening = SourceOpening(font.Size(), layout, declaration);
  const size_t length =
      opening.size() + BlocksLength(font.Size(), layout, notation) + sizeof kSourceTail - 1;
  // The room for the whole text and its terminator is made sure of at once.
  if (length >= FontSourceText::kCapacity) return -1;
  PutSource(font, layout, notation, opening, text->bytes);
  text->length = length;
  text->bytes[length] = '\0';
  return 0;
}

namespace {

// "0x20", "0x100": the codes as the per-glyph comments name them, in as many digits as they
// need.
std::string CodeText(int code) {
  char buffer[12];
  int n = std::snprintf(buffer, sizeof buffer, "0x%02X", static_cast<unsigned>(code));
  return {buffer, static_cast<size_t>(n)};
}

// What the bytes of a cell hold under the layout, as the header's second comment line says it.
std::string BytesWords(CellSize size, const FontLayout& layout) {
  const bool lsbFirst = layout.bitOrder == BitOrder::LsbFirst;
  const bool columns = IsColumnsOrder(layout.order);
  const char* along = nullptr;
  switch (layout.order) {
    case DataOrder::RowsFromTop:
      along = "a row from the top";
      break;
    case DataOrder::RowsFromBottom:
      along = "a row from the bottom";
      break;
    case DataOrder::ColumnsFromLeft:
      along = "a column from the left";
      break;
    case DataOrder::ColumnsFromRight:
      along = "a column from the right";
      break;
  }
  const int perLine = columns ? (size.height + 7) / 8 : (size.width + 7) / 8;
  std::string text;
  if (perLine == 1) {
    text = std::string("Each byte ") + along;
  } else if (!columns) {
    text = std::string("Each ") + (along + 2) + " in " + std::to_string(perLine) +
           " bytes, 8 pixels a byte from the left";
  } else if (layout.columnBytes == ColumnBytes::ByPage) {
    text =
        "Page by page of 8 rows from the top, each byte " + std::string(along) + " within its page";
  } else {
    text = std::string("Each ") + (along + 2) + " in " + std::to_string(perLine) +
           " bytes, 8 pixels a byte from the top";
  }
  text += std::string(", the ") + (columns ? "top" : "leftmost") + " pixel in bit " +
          (lsbFirst ? "0 (lsb-first)" : "7 (msb-first)");
  if (layout.invert) text += "; ink is a 0 bit";
  return text;
}

// An include guard from a file name: its letters and digits in upper case, anything else '_',
// and a leading letter so that it is an identifier no implementation reserves.
void AppendGuard(TextAppender& out, std::string_view fileName) {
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

void WriteFontHeader(CellSize size, const FontLayout& layout, const Declaration& declaration,
                     std::string* text) {
  text->clear();
  TextAppender out(text);
  const size_t cellBytes = StoredCellBytes(size, layout);
  out << "/* " << size.width << "x" << size.height << " font data: " << declaration.name
      << ", codes " << CodeText(layout.first) << " to " << CodeText(layout.last) << ", "
      << cellBytes << " bytes a code */\r\n"
      << "/* " << BytesWords(size, layout) << ". */\r\n";
  out << "#ifndef ";
  AppendGuard(out, declaration.headerName);
  out << "\r\n#define ";
  AppendGuard(out, declaration.headerName);
  out << "\r\n\r\n";
  if (declaration.progmem) out << kProgmemInclude << "\r\n";
  out << "#define " << declaration.name << "_FIRST " << CodeText(layout.first) << "\r\n"
      << "#define " << declaration.name << "_LAST " << CodeText(layout.last) << "\r\n"
      << "#define " << declaration.name << "_WIDTH " << size.width << "\r\n"
      << "#define " << declaration.name << "_HEIGHT " << size.height << "\r\n"
      << "#define " << declaration.name << "_GLYPH_BYTES " << cellBytes << "\r\n"
      << "\r\n"
      << "#ifdef __cplusplus\r\n"
      << "extern \"C\" {\r\n"
      << "#endif\r\n"
      << "\r\n"
      << "extern ";
  AppendDeclarator(out, cellBytes, layout, declaration);
  out << ";\r\n"
      << "\r\n"
      << "#ifdef __cplusplus\r\n"
      << "}\r\n"
      << "#endif\r\n"
      << "\r\n"
      << "#endif /* ";
  AppendGuard(out, declaration.headerName);
  out << " */\r\n";
}

}  // namespace pixmora
