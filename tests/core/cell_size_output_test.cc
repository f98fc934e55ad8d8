// Every writer for fonts of cells of any size, against the tests' reference of the stored bytes,
// of the C source and of the picture, over one table of sizes.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/conversion.h"
#include "core/output_format.h"
#include "tests/cp932_text.h"
#include "tests/reference_model.h"
#include "tests/same_text.h"

namespace pixmora {
namespace {

using pixmora_test::FontOfGlyphs;
using pixmora_test::ReferenceGlyphs;
using pixmora_test::ReferenceStoredFont;
using pixmora_test::SameText;
using pixmora_test::ScrambledGlyphs;

// The sizes, from the smallest cell to the largest, with those on each side of a byte's
// boundary; the largest keep to a few codes, which is enough to place every byte of a cell.
struct SizeCase {
  // The codes run from first to last, both included, so 0xFE to 0xFF is two cells. The same pair
  // goes to ScrambledGlyphs and to the layout, which keeps the reference and the font on one
  // range.
  int width;
  int height;
  int first;
  int last;
};
// A row or column of n pixels takes (n + 7) / 8 bytes: 7 and 8 pixels fit in one byte, 9 need two,
// and 255 need 32. Widths and heights are varied apart from each other, because row orders round
// the width up and column orders the height. At 255x255 a cell is 255 * 32 = 8160 bytes, so two
// codes already give 16320.
constexpr SizeCase kSizes[] = {
    {1, 1, 0, 255},
    {1, 8, 0, 255},
    {8, 1, 0, 255},
    {7, 9, 0, 255},
    {8, 8, 0, 255},
    {9, 7, 0, 255},
    {8, 9, 0, 255},
    {9, 16, 0x20, 0x7F},
    {8, 16, 0, 255},
    {12, 24, 0x20, 0x7F},
    {16, 32, 0, 255},
    {17, 15, 0x30, 0x4F},
    {255, 1, 0, 255},
    {1, 255, 0, 255},
    {255, 255, 0xFE, 0xFF},
    // Codes past 255: the font holds the range's own, up to the last code there is.
    {8, 8, 0x100, 0x1FF},
    {12, 24, 0xF0, 0x10F},
    {9, 7, 0xFFF0, 0xFFFF},
    {1, 1, 0, 0xFFFF},
};

// Used in trace labels. Entries that differ only in their codes, such as the two of 8x8, get the
// same label.
std::string SizeName(const SizeCase& size) {
  return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// Every layout of the reference's list, and the columns orders once more by column.
std::vector<FontLayout> EveryLayoutOfAnySize() {
  // The result is a list of its own, apart from the one the loop walks, so appending to it cannot
  // invalidate the loop's iterators.
  std::vector<FontLayout> layouts = pixmora_test::EveryLayout();
  for (FontLayout layout : pixmora_test::EveryLayout()) {
    // ColumnBytes is varied for the columns orders alone, so a row order is not listed a second
    // time.
    if (!IsColumnsOrder(layout.order)) continue;
    layout.columnBytes = ColumnBytes::ByColumn;
    layouts.push_back(layout);
  }
  return layouts;
}

// The qualified call reaches the reference's function of the same name; without the qualifier this
// one would call itself. The suffix tells the layouts added by EveryLayoutOfAnySize from those
// they were copied from.
std::string LayoutName(const FontLayout& layout) {
  return pixmora_test::LayoutName(layout) +
         (layout.columnBytes == ColumnBytes::ByColumn ? " by-column" : "");
}

// The output of the font in the format, through the conversion as every front end calls it.
ConversionResult Convert(const Font& font, const ConversionOptions& options) {
  // The return code is dropped here, so a caller has to look at result.refusals before it relies
  // on the text. Tests that check the code itself call ConvertReadFont directly.
  ConversionResult result;
  ConvertReadFont(font, false, options, MessageWords(), &result);
  return result;
}

// Options not set here keep their defaults. A test adds the notation, declaration, base or sheet
// it needs to the returned copy.
ConversionOptions OptionsOf(OutputFormat format, const FontLayout& layout) {
  ConversionOptions options;
  options.format = format;
  options.layout = layout;
  options.quiet = true;
  return options;
}

// ConversionResult holds its output as a string, so stored bytes are turned into one to be
// compared with it. Building from the iterator range keeps zero bytes, which a C string would end
// at.
std::string Bytes(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// The binary output has to equal the reference's bytes exactly, with nothing before or after them.
// ASSERT leaves the whole test at the first difference, and the trace then names the size and
// layout that failed.
TEST(CellSizes, TheRomImageHoldsEveryPixelWhereTheLayoutPutsIt) {
  for (const SizeCase& size : kSizes) {
    const ReferenceGlyphs glyphs =
        ScrambledGlyphs(size.width, size.height, 7, size.first, size.last);
    // One font serves all the layouts of a size: Convert takes it as const, so a layout cannot
    // alter what the next one reads.
    const Font font = FontOfGlyphs(glyphs);
    // The layout is taken by value because its code range is replaced by that of the size below.
    for (FontLayout layout : EveryLayoutOfAnySize()) {
      layout.first = size.first;
      layout.last = size.last;
      SCOPED_TRACE(SizeName(size) + " " + LayoutName(layout));
      const ConversionResult result = Convert(font, OptionsOf(OutputFormat::Bin, layout));
      ASSERT_TRUE(result.refusals.empty());
      ASSERT_EQ(result.text, Bytes(ReferenceStoredFont(glyphs, layout)));
    }
  }
}

// Compares whole C sources with the reference's text for each size, in both notations and in four
// layouts. The layouts use each data order once and set the bit order, inversion and column bytes
// differently among them, which covers each setting without running every combination.
TEST(CellSizes, TheCSourceHasALineForEachRowOrByteOfEveryCell) {
  struct LayoutCase {
    DataOrder order;
    bool lsbFirst;
    bool invert;
    ColumnBytes columnBytes;
  };
  const LayoutCase layouts[] = {
      {DataOrder::RowsFromTop, false, false, ColumnBytes::ByPage},
      {DataOrder::RowsFromBottom, true, true, ColumnBytes::ByPage},
      {DataOrder::ColumnsFromLeft, false, false, ColumnBytes::ByPage},
      {DataOrder::ColumnsFromRight, true, false, ColumnBytes::ByColumn},
  };
  for (const SizeCase& size : kSizes) {
    const ReferenceGlyphs glyphs =
        ScrambledGlyphs(size.width, size.height, 21, size.first, size.last);
    const Font font = FontOfGlyphs(glyphs);
    for (Notation notation : {Notation::Binary, Notation::Hexadecimal}) {
      for (const LayoutCase& l : layouts) {
        // A fresh reference for each case, so no setting is carried over from the one before.
        pixmora_test::ReferenceSettings reference;
        reference.notation = notation;
        reference.order = l.order;
        reference.lsbFirst = l.lsbFirst;
        reference.invert = l.invert;
        reference.columnBytes = l.columnBytes;
        reference.first = size.first;
        reference.last = size.last;
        reference.name = "font";
        // One of them declared with every word the declaration can have.
        const bool declared = l.invert;
        // Only the RowsFromBottom case is inverted, so it alone gets the PROGMEM word, the header
        // and the attribute; the other three show the plain declaration.
        reference.progmem = declared;
        reference.headerName = declared ? "font.h" : "";
        reference.attribute = declared ? "__attribute__((aligned(2)))" : "";
        // The layout is derived from the reference, while the notation and the declaration are
        // copied by hand. A setting that changes the text has to be given to both sides, or the
        // comparison fails for a reason that has nothing to do with the writer.
        ConversionOptions options = OptionsOf(OutputFormat::C, pixmora_test::LayoutOf(reference));
        options.notation = notation;
        options.declaration.name = "font";
        options.declaration.progmem = reference.progmem;
        options.declaration.headerName = reference.headerName;
        options.declaration.attribute = reference.attribute;
        SCOPED_TRACE(SizeName(size) + " " + LayoutName(options.layout) +
                     (notation == Notation::Binary ? " binary" : " hex"));
        const ConversionResult result = Convert(font, options);
        ASSERT_TRUE(result.refusals.empty());
        ASSERT_TRUE(SameText(result.text, pixmora_test::ReferenceSource(glyphs, reference)));
      }
    }
  }
}

// 256 codes of 255 lines of 32 bytes are 2,088,960 stored bytes, so a text of more than 25,000,000
// characters comes to about 12 for each of them.
TEST(CellSizes, TheLargestFontsWholeSourceIsWritten) {
  // About 25 MB of binary text: no capacity of a text buffer cuts it.
  const ReferenceGlyphs glyphs = ScrambledGlyphs(255, 255, 99);
  // Left at its defaults, to match the default layout and declaration in the options; a changed
  // default on one side has to be followed on the other.
  pixmora_test::ReferenceSettings reference;
  ConversionOptions options = OptionsOf(OutputFormat::C, FontLayout());
  const ConversionResult result = Convert(FontOfGlyphs(glyphs), options);
  ASSERT_TRUE(result.refusals.empty());
  // The length is checked apart from the text, so that the test keeps its point if the reference
  // itself ever became shorter.
  EXPECT_GT(result.text.size(), 25000000u);
  ASSERT_TRUE(SameText(result.text, pixmora_test::ReferenceSource(glyphs, reference)));
}

// The width of the box is counted in bytes of code page 932, where a full-width character takes
// two. The Japanese line is 3 bytes of opening, 19 full-width characters and 2 bytes of closing: 3
// + 38 + 2 = 43. A longer size therefore has to be paid for with fewer trailing spaces, as 255x255
// shows.
TEST(CellSizes, TheTitleBoxNamesTheSizeInLinesOf43Bytes) {
  struct Case {
    int width;
    int height;
    const char* japanese;
    const char* english;
  };
  const Case cases[] = {
      {8, 8, "/* 　８ｘ８　フォントデータ　　　　　　　*/",
       "/*    8x8 Font Data                      */"},
      {8, 16, "/* 　８ｘ１６　フォントデータ　　　　　　*/",
       "/*    8x16 Font Data                     */"},
      {1, 1, "/* 　１ｘ１　フォントデータ　　　　　　　*/",
       "/*    1x1 Font Data                      */"},
      {255, 255, "/* 　２５５ｘ２５５　フォントデータ　　　*/",
       "/*    255x255 Font Data                  */"},
  };
  const std::string stars = "/*****************************************/\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.english);
    ConversionOptions options = OptionsOf(OutputFormat::C, FontLayout());
    // Keeps code 0 alone, which makes the text short; the box at its head depends on the size of
    // the cell and not on the codes.
    options.layout.last = 0;
    const std::string text = Convert(Font(c.width, c.height), options).text;
    // The literals here are UTF-8, in which the full-width characters take three bytes each, so
    // the Japanese line is converted before its bytes are compared or counted.
    const std::string box = stars + pixmora_test::Cp932FromUtf8(c.japanese) + "\r\n" + c.english +
                            "\r\n" + stars + "\r\n";
    EXPECT_EQ(text.substr(0, box.size()), box);
    // Holds the reference to the same literal, since other tests compare whole sources with what
    // the reference builds.
    EXPECT_EQ(box, pixmora_test::ReferenceTitleBox(c.width, c.height));
    // getline removes the line feed and leaves the carriage return. The four lines are the two
    // rows of stars with both titles between them; the empty line that ends the box is not
    // measured.
    std::istringstream lines(box);
    for (int i = 0; i < 4; ++i) {
      std::string line;
      std::getline(lines, line);
      EXPECT_EQ(line.size(), 44u) << line;  // 43 and the carriage return
    }
  }
}

// The whole header is compared, so the macros, the include guard made from the file's name and the
// sentence on the byte order are all fixed here. 0x20 to 0x7E is 0x7E - 0x20 + 1 = 95 codes.
TEST(CellSizes, TheHeaderDeclaresTheArrayWithTheCellsSizeAndBytes) {
  struct Case {
    int width;
    int height;
    DataOrder order;
    ColumnBytes columnBytes;
    const char* text;
  };
  // The bytes a code follow from the layout: 12x24 by rows is 2 bytes * 24 rows = 48, 8x16 by
  // pages is 2 pages * 8 columns = 16, and 5x7 by columns is 5 columns * 1 byte = 5. With a single
  // page, the last case's sentence does not mention pages.
  const Case cases[] = {
      {12, 24, DataOrder::RowsFromTop, ColumnBytes::ByPage,
       "/* 12x24 font data: font, codes 0x20 to 0x7E, 48 bytes a code */\r\n"
       "/* Each row from the top in 2 bytes, 8 pixels a byte from the left, the leftmost pixel in "
       "bit 7 (msb-first). */\r\n"
       "#ifndef FONT_H_\r\n#define FONT_H_\r\n\r\n"
       "#define font_FIRST 0x20\r\n#define font_LAST 0x7E\r\n"
       "#define font_WIDTH 12\r\n#define font_HEIGHT 24\r\n#define font_GLYPH_BYTES 48\r\n\r\n"
       "#ifdef __cplusplus\r\nextern \"C\" {\r\n#endif\r\n\r\n"
       "extern const unsigned char font[95 * 48];\r\n\r\n"
       "#ifdef __cplusplus\r\n}\r\n#endif\r\n\r\n#endif /* FONT_H_ */\r\n"},
      {8, 16, DataOrder::ColumnsFromLeft, ColumnBytes::ByPage,
       "/* 8x16 font data: font, codes 0x20 to 0x7E, 16 bytes a code */\r\n"
       "/* Page by page of 8 rows from the top, each byte a column from the left within its "
       "page, the top pixel in bit 7 (msb-first). */\r\n"
       "#ifndef FONT_H_\r\n#define FONT_H_\r\n\r\n"
       "#define font_FIRST 0x20\r\n#define font_LAST 0x7E\r\n"
       "#define font_WIDTH 8\r\n#define font_HEIGHT 16\r\n#define font_GLYPH_BYTES 16\r\n\r\n"
       "#ifdef __cplusplus\r\nextern \"C\" {\r\n#endif\r\n\r\n"
       "extern const unsigned char font[95 * 16];\r\n\r\n"
       "#ifdef __cplusplus\r\n}\r\n#endif\r\n\r\n#endif /* FONT_H_ */\r\n"},
      {5, 7, DataOrder::ColumnsFromRight, ColumnBytes::ByColumn,
       "/* 5x7 font data: font, codes 0x20 to 0x7E, 5 bytes a code */\r\n"
       "/* Each byte a column from the right, the top pixel in bit 7 (msb-first). */\r\n"
       "#ifndef FONT_H_\r\n#define FONT_H_\r\n\r\n"
       "#define font_FIRST 0x20\r\n#define font_LAST 0x7E\r\n"
       "#define font_WIDTH 5\r\n#define font_HEIGHT 7\r\n#define font_GLYPH_BYTES 5\r\n\r\n"
       "#ifdef __cplusplus\r\nextern \"C\" {\r\n#endif\r\n\r\n"
       "extern const unsigned char font[95 * 5];\r\n\r\n"
       "#ifdef __cplusplus\r\n}\r\n#endif\r\n\r\n#endif /* FONT_H_ */\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    FontLayout layout;
    layout.order = c.order;
    layout.columnBytes = c.columnBytes;
    layout.first = 0x20;
    layout.last = 0x7E;
    ConversionOptions options = OptionsOf(OutputFormat::C, layout);
    options.declaration.name = "font";
    options.declaration.headerName = "font.h";
    const ConversionResult result = Convert(Font(c.width, c.height), options);
    ASSERT_TRUE(result.refusals.empty());
    EXPECT_EQ(result.headerFile, c.text);
    // The definition in the source has to give the same array size as the extern line in the
    // header. Here the size comes from StoredCellBytes, which ties that function to the literals
    // above.
    EXPECT_NE(result.text.find(std::string("const unsigned char font[95 * ") +
                               std::to_string(StoredCellBytes({c.width, c.height}, layout)) +
                               "] = {\r\n"),
              std::string::npos);
  }
}

// The ranges lie on both sides of a change in the number of digits, such as 0xFF to 0x100, where a
// fixed width would cut or pad one of the two. The first loop looks at the text of the C and
// assembler outputs, the second at the C header.
TEST(CellSizes, CodesPast255AreNamedInAsManyDigitsAsTheyNeed) {
  struct Case {
    OutputFormat format;
    int first;
    int last;
    std::vector<std::string> lines;  // each found whole in the text
  };
  const Case cases[] = {
      {OutputFormat::C,
       0xFF,
       0x100,
       {"\t0x00,\t\t/* FFH */\r\n", "\t0x00,\t\t/* 100H */\r\n", "font[2 * 16]"}},
      {OutputFormat::C, 0xFFFE, 0xFFFF, {"/* FFFEH */\r\n", "/* FFFFH */\r\n"}},
      {OutputFormat::AsmGnu,
       0x1FF,
       0x200,
       {"/* 8 x 16 font font: codes 0x1FF to 0x200, 16 bytes a glyph */\r\n", "\t/* 0x1FF */\r\n",
        "\t/* 0x200 */\r\n"}},
      {OutputFormat::AsmSdas, 0x1000, 0x1000, {"; 0x1000\r\n"}},
      {OutputFormat::AsmGpasm, 0xFFFF, 0xFFFF, {"codes 0xFFFF to 0xFFFF", "; 0xFFFF\r\n"}},
      {OutputFormat::AsmCa65, 0x100, 0x101, {"codes $100 to $101", "; $100\r\n", "; $101\r\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(FormatInfo(c.format).name) + " " + c.lines[0]);
    FontLayout layout;
    layout.first = c.first;
    layout.last = c.last;
    ConversionOptions options = OptionsOf(c.format, layout);
    options.notation = Notation::Hexadecimal;
    options.declaration.name = "font";
    Font font(8, 16);
    // SetCodes takes the first code and a count, not the last code: 0x1FF to 0x200 is a count of
    // 2.
    font.SetCodes(c.first, c.last - c.first + 1);
    const ConversionResult result = Convert(font, options);
    ASSERT_TRUE(result.refusals.empty());
    for (const std::string& line : c.lines) {
      EXPECT_NE(result.text.find(line), std::string::npos) << line << " in\n" << result.text;
    }
  }
  // The header's macros and its first line, and within 0-255 the two digits of today.
  for (const auto& [first, last, firstText, lastText] :
       {std::tuple<int, int, const char*, const char*>{0x100, 0xFFFF, "0x100", "0xFFFF"},
        {0x20, 0x7E, "0x20", "0x7E"},
        {0xFF, 0x1000, "0xFF", "0x1000"}}) {
    FontLayout layout;
    layout.first = first;
    layout.last = last;
    ConversionOptions options = OptionsOf(OutputFormat::C, layout);
    options.declaration.name = "font";
    options.declaration.headerName = "font.h";
    Font font(5, 7);
    // A font as constructed already covers 0-255, so only a range that ends past it needs its own
    // codes. 0xFF to 0x1000 gives 0x1000 - 0xFF + 1 = 0xF02 of them.
    if (last > 255) font.SetCodes(first, last - first + 1);
    const ConversionResult result = Convert(font, options);
    ASSERT_TRUE(result.refusals.empty());
    // Only the first line is compared, up to its carriage return. Its 7 bytes a code are the 7
    // rows of a 5x7 cell, one byte each.
    EXPECT_EQ(result.headerFile.substr(0, result.headerFile.find("\r\n")),
              std::string("/* 5x7 font data: font, codes ") + firstText + " to " + lastText +
                  ", 7 bytes a code */");
    EXPECT_NE(result.headerFile.find(std::string("#define font_FIRST ") + firstText + "\r\n" +
                                     "#define font_LAST " + lastText + "\r\n"),
              std::string::npos)
        << result.headerFile;
  }
}

// The byte values of an assembler table's data lines, and the most on any one line.
std::vector<uint8_t> TableValues(const std::string& text, const std::string& directive,
                                 const std::string& prefix, size_t* longest) {
  // Reads the table back as an assembler would see it, so the check does not depend on where the
  // writer breaks its lines.
  std::vector<uint8_t> values;
  *longest = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // Labels, comments and other directives are passed over; a data line has to start with the
    // directive, including the tabs around it.
    if (line.compare(0, directive.size(), directive) != 0) continue;
    size_t count = 0;
    for (size_t at = line.find(prefix, directive.size()); at != std::string::npos;
         at = line.find(prefix, at + 1)) {
      // Only the values before the comment, which names the code with the same prefix.
      if (line.find('\t', directive.size()) < at) break;
      // Two hexadecimal digits are read after the prefix, so the values must be written as whole
      // bytes in two digits.
      values.push_back(
          static_cast<uint8_t>(std::stoi(line.substr(at + prefix.size(), 2), nullptr, 16)));
      ++count;
    }
    if (count > *longest) *longest = count;
  }
  return values;
}

// The values of each table, joined over all its lines, have to be the reference's stored bytes.
// GNU as and ca65 share the .byte directive and differ in the prefix, which is why each format
// gives both.
TEST(CellSizes, AssemblerTablesHoldTheStoredBytesSixteenALineAtMost) {
  struct Case {
    OutputFormat format;
    const char* directive;
    const char* prefix;
  };
  const Case formats[] = {{OutputFormat::AsmGnu, "\t.byte\t", "0x"},
                          {OutputFormat::AsmSdas, "\t.db\t", "0x"},
                          {OutputFormat::AsmGpasm, "\tdt\t", "0x"},
                          {OutputFormat::AsmCa65, "\t.byte\t", "$"}};
  for (const SizeCase& size : kSizes) {
    const ReferenceGlyphs glyphs =
        ScrambledGlyphs(size.width, size.height, 3, size.first, size.last);
    const Font font = FontOfGlyphs(glyphs);
    FontLayout layout;
    // Even widths are stored by columns and odd ones by rows, so the table of sizes tries both
    // kinds without another loop.
    layout.order = size.width % 2 == 0 ? DataOrder::ColumnsFromLeft : DataOrder::RowsFromBottom;
    layout.first = size.first;
    layout.last = size.last;
    for (const Case& f : formats) {
      SCOPED_TRACE(SizeName(size) + " " + FormatInfo(f.format).name);
      ConversionOptions options = OptionsOf(f.format, layout);
      options.declaration.name = "font";
      const ConversionResult result = Convert(font, options);
      ASSERT_TRUE(result.refusals.empty());
      size_t longest = 0;
      // TableValues sets longest while it collects the bytes, so the limit on a line can be
      // checked only after this call.
      EXPECT_EQ(Bytes(TableValues(result.text, f.directive, f.prefix, &longest)),
                Bytes(ReferenceStoredFont(glyphs, layout)));
      EXPECT_LE(longest, 16u);
    }
  }
}

// Reads the BMP header's fields first, then compares each bit of the picture with the reference's
// glyphs. The strip is 256 cells in one row, the sheet 16 rows of 16.
TEST(CellSizes, TheBitmapIsTheStripOrTheSheetOfTheFontsCells) {
  // BMP numbers are little-endian, so the bytes are joined from the highest address down: 3E 00 00
  // 00 gives 62. The cast to uint8_t matters where char is signed, since a byte of 0x80 or more
  // would otherwise fill the upper bits with ones.
  auto u32 = [](const std::string& file, size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(file[at + i]);
    return value;
  };
  for (const SizeCase& size : kSizes) {
    const ReferenceGlyphs glyphs =
        ScrambledGlyphs(size.width, size.height, 9, size.first, size.last);
    for (SheetLayout sheet : {SheetLayout::Strip, SheetLayout::Grid}) {
      SCOPED_TRACE(SizeName(size) + (sheet == SheetLayout::Strip ? " strip" : " sheet"));
      // Past 255 the picture holds the range's codes from its first, 256 at most (a longer
      // range is refused by the settings check).
      const bool past255 = size.last > 255;
      // This leaves out the one entry with all 65536 codes; 0x100 to 0x1FF is exactly 256 codes
      // and is kept.
      if (past255 && size.last - size.first + 1 > 256) continue;
      FontLayout layout;
      layout.first = size.first;
      layout.last = size.last;
      ConversionOptions options = OptionsOf(OutputFormat::Bmp, layout);
      options.sheet = sheet;
      const std::string file = Convert(FontOfGlyphs(glyphs), options).text;
      const int across = sheet == SheetLayout::Strip ? 256 : 16;
      const uint32_t width = static_cast<uint32_t>(across * size.width);
      const uint32_t height = static_cast<uint32_t>(256 / across * size.height);
      // Rounds the bits up to whole groups of 32: a sheet of cells 9 wide has 144 pixels a row,
      // (144 + 31) / 32 = 5 groups, so 20 bytes of which 18 hold pixels.
      const uint32_t stride = (width + 31) / 32 * 4;  // each row padded to 4 bytes
      // Checked with ASSERT because the loops below index the file by this size and would read
      // past a shorter one.
      ASSERT_EQ(file.size(), 62 + size_t{stride} * height);
      EXPECT_EQ(file.substr(0, 2), "BM");
      EXPECT_EQ(u32(file, 2), file.size());
      EXPECT_EQ(u32(file, 10), 62u);
      EXPECT_EQ(u32(file, 18), width);
      EXPECT_EQ(u32(file, 22), height);
      // The bits a pixel are a 16-bit field, so the upper half of the four bytes read belongs to
      // the next field and is masked off.
      EXPECT_EQ(u32(file, 28) & 0xFFFF, 1u);  // one bit a pixel
      // Every bit of every row, bottom-up: the cell's pixel, or 0 in the padding.
      bool same = true;
      // The flag ends both loops at the first wrong pixel, so a picture that is wrong throughout
      // gives one failure and not thousands.
      for (uint32_t y = 0; y < height && same; ++y) {
        for (uint32_t x = 0; x < stride * 8 && same; ++x) {
          // y counts from the top of the picture while the file starts with the bottom row, hence
          // height - 1 - y. Within a byte the leftmost pixel is the highest bit.
          const uint8_t byte =
              static_cast<uint8_t>(file[62 + size_t{height - 1 - y} * stride + x / 8]);
          const bool bit = (byte >> (7 - x % 8)) & 1;
          bool ink = false;
          if (x < width) {
            // In a sheet of 8x8 cells, pixel x = 20, y = 9 lies in cell 9 / 8 * 16 + 20 / 8 = 18,
            // at column 4 and row 1 of it.
            const int cell = static_cast<int>(y / size.height * across + x / size.width);
            const int code = past255 ? size.first + cell : cell;
            // Within 0-255 the cell's number is its code, whatever range the layout keeps. Past
            // 255, cells after the last code are blank: 0xF0 to 0x10F fills 32 cells of the 256.
            // The comparison comes first, so the glyphs are not asked for a code beyond the range.
            ink = code <= (past255 ? size.last : 255) &&
                  glyphs.At(code, static_cast<int>(x % size.width),
                            static_cast<int>(y % size.height));
          }
          if (bit != ink) {
            same = false;
            ADD_FAILURE() << "pixel " << x << ", " << y;
          }
        }
      }
    }
  }
}

// The length function of each format has to agree to the byte with the text the conversion then
// writes, so a change to a writer needs the same change in its length.
TEST(CellSizes, EveryFormatKnowsItsOutputsLengthBeforeWritingIt) {
  for (const SizeCase& size : kSizes) {
    const Font font =
        FontOfGlyphs(ScrambledGlyphs(size.width, size.height, 5, size.first, size.last));
    for (const OutputFormatInfo& info : kOutputFormats) {
      for (bool alternative : {false, true}) {
        FontLayout layout;
        layout.first = size.first;
        layout.last = size.last;
        // The alternative run changes the order, notation and sheet together, and adds the options
        // that only some formats take just where they apply.
        if (alternative) layout.order = DataOrder::ColumnsFromRight;
        ConversionOptions options = OptionsOf(info.format, layout);
        options.declaration.name = "font";
        options.notation = alternative ? Notation::Hexadecimal : Notation::Binary;
        options.sheet = alternative ? SheetLayout::Grid : SheetLayout::Strip;
        options.pic18 = alternative && info.format == OutputFormat::AsmGpasm;
        options.declaration.progmem = alternative && (info.uses & kUsesProgmem) != 0;
        // 0xFFF8 lies 8 bytes below 0x10000, so the addresses of the data pass a 64 KiB boundary
        // early in the output.
        if ((info.uses & kUsesBase) != 0) options.base = alternative ? 0xFFF8 : 0;
        SCOPED_TRACE(SizeName(size) + " " + info.name + (alternative ? " alternative" : ""));
        // A format's own check may refuse the cells (u8x8's whole tiles) or the font read (GFX's
        // signed 8-bit offsets).
        Message refused;
        // A null check means the format has none of its own. Where one refuses, there is no output
        // to measure, so the combination is passed over.
        if (info.check != nullptr && info.check(font.Size(), &font, options, &refused) != 0) {
          continue;
        }
        const ConversionResult result = Convert(font, options);
        ASSERT_TRUE(result.refusals.empty());
        EXPECT_EQ(info.length(font, options), result.text.size());
      }
    }
  }
}

// Tries a text of exactly 64 << 20 = 67108864 bytes, then one a byte longer, so a limit compared
// with the wrong operator fails on one of the two.
TEST(CellSizes, AnOutputOf64MiBIsWrittenAndOneByteMoreRefused) {
  // The C source's attribute words make the text as long as wanted: the reference's text with
  // an attribute of one byte, less that byte, is what the rest of it takes.
  pixmora_test::ReferenceSettings reference;
  // One byte and not an empty attribute, so that whatever the writer puts around an attribute is
  // already counted in rest.
  reference.attribute = "a";
  const ReferenceGlyphs glyphs = ScrambledGlyphs(8, 16, 1);
  const size_t rest = pixmora_test::ReferenceSource(glyphs, reference).size() - 1;
  const size_t limit = size_t{64} << 20;
  for (size_t extra : {0, 1}) {
    SCOPED_TRACE(extra);
    ConversionOptions options = OptionsOf(OutputFormat::C, FontLayout());
    // The text is then rest + (limit - rest + extra) = limit + extra bytes.
    options.declaration.attribute = std::string(limit - rest + extra, 'a');
    ConversionResult result;
    const int converted =
        ConvertReadFont(FontOfGlyphs(glyphs), false, options, MessageWords(), &result);
    if (extra == 0) {
      ASSERT_EQ(converted, 0);
      EXPECT_EQ(result.text.size(), limit);
    } else {
      EXPECT_EQ(converted, -1);
      EXPECT_TRUE(result.text.empty());
      ASSERT_EQ(result.refusals.size(), 1u);
      EXPECT_EQ(result.refusals[0].text,
                "the output would be 67108865 bytes, more than the 67108864 (64 MiB) written at "
                "most");
      // The same result is used again, so finding one refusal after this call also shows that the
      // earlier one was not kept beside it.
      ConvertReadFont(FontOfGlyphs(glyphs), false, options,
                      {MessageLanguage::Japanese, FrontEnd::Converter}, &result);
      ASSERT_EQ(result.refusals.size(), 1u);
      EXPECT_EQ(result.refusals[0].text,
                "出力は 67108865 バイトになり、書き出せる 67108864 バイト (64 MiB) を越えます");
    }
  }
}

// These options can be judged only with the size of the cells: the base because the size gives the
// number of bytes, the listing because it takes 8x8 alone. Each limit is tried with a value that
// passes and a near one that is refused.
TEST(CellSizes, WhatTheSizeDecidesIsRefusedOnceTheFontIsRead) {
  struct Case {
    int width;
    int height;
    OutputFormat format;
    OutputKind kind;
    uint32_t base;
    const char* refusal;  // null: converted
  };
  // The base may be at most 0x100000000 less the number of bytes. 12288 is 0x3000, which gives
  // 0xFFFFD000; 256 cells of 1x1 take a byte each, 0x100 in all, which gives 0xFFFFFF00.
  const Case cases[] = {
      // 256 cells of 48 bytes: 12288 bytes, which end at the last address from 0xFFFFD000.
      {12, 24, OutputFormat::Ihex, OutputKind::Source, 0xFFFFD000, nullptr},
      {12, 24, OutputFormat::Ihex, OutputKind::Source, 0xFFFFD001,
       "option '--base': the 12288 bytes would run past address 0xFFFFFFFF"},
      {1, 1, OutputFormat::Ihex, OutputKind::Source, 0xFFFFFF00, nullptr},
      {1, 1, OutputFormat::Ihex, OutputKind::Source, 0xFFFFFF01,
       "option '--base': the 256 bytes would run past address 0xFFFFFFFF"},
      {8, 8, OutputFormat::C, OutputKind::Listing, 0, nullptr},
      {8, 16, OutputFormat::C, OutputKind::Listing, 0,
       "option '--listing' numbers the source of 8x8 fonts only, not of 8x16 cells"},
      {7, 8, OutputFormat::C, OutputKind::Listing, 0,
       "option '--listing' numbers the source of 8x8 fonts only, not of 7x8 cells"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " +
                 FormatInfo(c.format).name);
    ConversionOptions options = OptionsOf(c.format, FontLayout());
    options.kind = c.kind;
    options.base = c.base;
    ConversionResult result;
    const int converted =
        ConvertReadFont(Font(c.width, c.height), false, options, MessageWords(), &result);
    // A conversion that passes is checked for having any output at all; what it contains is not
    // looked at here.
    if (c.refusal == nullptr) {
      EXPECT_EQ(converted, 0);
      EXPECT_FALSE(result.text.empty());
      continue;
    }
    EXPECT_EQ(converted, -1);
    EXPECT_TRUE(result.text.empty());
    ASSERT_EQ(result.refusals.size(), 1u);
    EXPECT_EQ(result.refusals[0].text, c.refusal);
  }
  // The listing's refusal in Japanese.
  ConversionOptions options = OptionsOf(OutputFormat::C, FontLayout());
  options.kind = OutputKind::Listing;
  ConversionResult result;
  ConvertReadFont(Font(8, 16), false, options, {MessageLanguage::Japanese, FrontEnd::Converter},
                  &result);
  ASSERT_EQ(result.refusals.size(), 1u);
  EXPECT_EQ(result.refusals[0].text,
            "オプション '--listing' は 8x8 のフォントのソースにだけ使えます（8x16 "
            "のセルには使えません）");
}

}  // namespace
}  // namespace pixmora
