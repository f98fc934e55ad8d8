// The font readers and the BMP writer against files made by the tests' own encoders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/conversion.h"
#include "core/font_formats.h"
#include "core/messages.h"
#include "core/model/code_plan.h"
#include "core/readers/bdf_reader.h"
#include "core/readers/c_array_reader.h"
#include "core/readers/cell_fit.h"
#include "core/readers/pcf_reader.h"
#include "core/readers/picture_reader.h"
#include "core/readers/psf_reader.h"
#include "core/strip/image_buffer.h"
#include "core/strip/image_check.h"
#include "core/strip/strip_font.h"
#include "core/text/charset_tables.h"
#include "core/writers/bmp_writer.h"
#include "tests/font_files.h"
#include "tests/strip_buffers.h"

namespace pixmora {
namespace {

using pixmora_test::BdfFile;
using pixmora_test::BdfWithRegistry;
using pixmora_test::BmpFile;
using pixmora_test::DrawFont;
using pixmora_test::Gzip;
using pixmora_test::kRingAbove;
using pixmora_test::kTableBase;
using pixmora_test::PcfFile;
using pixmora_test::PcfStorage;
using pixmora_test::PcfWithProperties;
using pixmora_test::Picture;
using pixmora_test::PngFile;
using pixmora_test::PsfFile;
using pixmora_test::PsfWithUnicodeTable;
using pixmora_test::Rgba;
using pixmora_test::ScrambledFont;
using pixmora_test::Utf8;

std::vector<uint8_t> Bytes(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// The cell that differs first, for a readable failure; -1 when the fonts are equal.
int FirstDifference(const Font& a, const Font& b) {
  // Fonts of different sizes count as differing at cell 0. Comparing them would be wrong, because
  // memcmp takes its length from the first font and could read past a smaller cell of the second.
  // Only codes 0 to 255 are compared, so fonts with another range need their own checks.
  if (a.Size() != b.Size()) return 0;
  for (int code = 0; code < kGlyphCount; ++code) {
    if (std::memcmp(a.Cell(code), b.Cell(code), a.CellBytes()) != 0) return code;
  }
  return -1;
}

// A reader's messages as the converter's English lines.
using Lines = std::vector<std::string>;
// The default options given as {} yield English in the command line's words, with names such as
// --size. The page's wording differs and has to be asked for, as one of the picture tests does.
Lines English(const FontMessages& messages) {
  Lines lines;
  for (const Message& message : messages) lines.push_back(MessageText(message, {}));
  return lines;
}

using Reader = std::function<int(const std::vector<uint8_t>&, Font*, Lines*)>;

// Each reader with its messages in English.
template <typename Read>
int Formatted(Read read, Lines* lines) {
  // The messages start empty for each read and replace what the caller's lines held, so a test
  // sees the lines of this read alone. The reader's result is passed on unchanged.
  FontMessages messages;
  int result = read(&messages);
  *lines = English(messages);
  return result;
}
// In these wrappers {} as the cell keeps the size the file gives, and a default CodePlan takes
// glyphs by number for codes 0 to 255.
int ReadPsf(const std::vector<uint8_t>& b, Font* f, Lines* m) {
  return Formatted(
      [&](FontMessages* raw) { return ReadPsfFont(b.data(), b.size(), {}, CodePlan(), f, raw); },
      m);
}
int ReadBdf(const std::vector<uint8_t>& b, Font* f, Lines* m) {
  return Formatted(
      [&](FontMessages* raw) { return ReadBdfFont(b.data(), b.size(), {}, CodePlan(), f, raw); },
      m);
}
int ReadPcf(const std::vector<uint8_t>& b, Font* f, Lines* m) {
  return Formatted(
      [&](FontMessages* raw) { return ReadPcfFont(b.data(), b.size(), {}, CodePlan(), f, raw); },
      m);
}
// The readers of fonts of their own size, into the cells --size gives.
Reader BdfIn(CellSize cell) {
  // The cell is captured by value because the returned function is called after BdfIn has returned
  // and its parameter is gone.
  return [cell](const std::vector<uint8_t>& b, Font* f, Lines* m) {
    return Formatted(
        [&](FontMessages* raw) {
          return ReadBdfFont(b.data(), b.size(), cell, CodePlan(), f, raw);
        },
        m);
  };
}
Reader PcfIn(CellSize cell) {
  return [cell](const std::vector<uint8_t>& b, Font* f, Lines* m) {
    return Formatted(
        [&](FontMessages* raw) {
          return ReadPcfFont(b.data(), b.size(), cell, CodePlan(), f, raw);
        },
        m);
  };
}
int ReadImage(const std::vector<uint8_t>& b, Font* f, Lines* m) {
  // No plan is passed: a drawing has only the places of its cells to go by.
  return Formatted(
      [&](FontMessages* raw) { return ReadPictureFont(b.data(), b.size(), {}, f, raw); }, m);
}
int ReadC(const std::vector<uint8_t>& b, Font* f, Lines* m) {
  return Formatted(
      [&](FontMessages* raw) {
        // A list of bytes does not say its own shape, so the layout and the cell come from the
        // caller. With the defaults the reader expects 256 codes of 8 x 8, that is 2048 values.
        return ReadCArrayFont(b.data(), b.size(), FontLayout(), {}, f, raw);
      },
      m);
}

// Reads and expects the font, with no messages.
void ExpectFont(Reader read, const std::vector<uint8_t>& file, const Font& expected) {
  Font font;
  Lines messages;
  // A failed ASSERT leaves only this helper, not the test that called it. Failures are also
  // reported at this line, which is why callers in loops set a SCOPED_TRACE first.
  ASSERT_EQ(read(file, &font, &messages), 0) << testing::PrintToString(messages);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(FirstDifference(font, expected), -1);
}

// Refused with exactly these lines.
void ExpectRefusal(Reader read, const std::vector<uint8_t>& file, const Lines& expected) {
  Font font;
  Lines messages;
  // The result and the whole list of messages must match, so one extra line fails the test. What
  // the reader left in the font is not looked at.
  EXPECT_EQ(read(file, &font, &messages), -1);
  EXPECT_EQ(messages, expected);
}

TEST(PsfReader, BothVersionsPlainAndCompressedGiveTheFirst256Glyphs) {
  const Font font = ScrambledFont(11);
  Font first100{};
  // Codes 100 to 255 stay blank here, which is what a font of 100 glyphs must give.
  for (int code = 0; code < 100; ++code) first100.SetRows8(code, font.Rows8(code));
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    // A reference, so the fonts named in the table have to outlive it. They are locals declared
    // before it.
    const Font& expected;
  };
  // The fonts of 512 glyphs must give the first 256 only. The 48-byte header makes the reader find
  // the glyphs by the header size written in the file rather than at byte 32.
  const Case cases[] = {
      {"PSF1 of 256", PsfFile(font, 1, 256), font},
      {"PSF1 of 512", PsfFile(font, 1, 512), font},
      {"PSF2 of 512", PsfFile(font, 2, 512), font},
      {"PSF2 with a longer header", PsfFile(font, 2, 256, 48), font},
      {"PSF2 of 100: the rest blank", PsfFile(font, 2, 100), first100},
      {"gzip PSF1", Gzip(PsfFile(font, 1, 256)), font},
      {"gzip PSF2", Gzip(PsfFile(font, 2, 512)), font},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectFont(ReadPsf, c.file, c.expected);
  }
}

TEST(PsfReader, RefusesOtherGlyphSizesAndDamagedFilesSayingWhatWasFound) {
  const Font font = ScrambledFont(3);
  std::vector<uint8_t> flat1 = PsfFile(font, 1, 256);
  // Byte 3 of a PSF1 header is the number of rows in a glyph. The width is not stored, as it is 8
  // in that version.
  flat1[3] = 0;
  std::vector<uint8_t> tall1 = PsfFile(font, 1, 256);
  tall1[3] = 16;  // the glyphs say 16 rows, the file holds 8
  std::vector<uint8_t> wide2 = PsfFile(font, 2, 256);
  // PSF2 numbers are 32-bit, least significant byte first: header size at 8, flags at 12, glyph
  // count at 16, bytes per glyph at 20, height at 24 and width at 28. Nine columns take two bytes
  // a row, so 16 rows need 32 bytes while the header still says 8.
  wide2[28] = 9;   // width: two bytes a row, the glyph size still 8
  wide2[24] = 16;  // height
  std::vector<uint8_t> huge2 = PsfFile(font, 2, 256);
  // Byte 29 is the second byte of the width, so 8 becomes 256 + 8 = 264. A reader that looked at
  // the low byte alone would take it for 8.
  huge2[29] = 1;  // width 264
  std::vector<uint8_t> wideTall2 = PsfFile(font, 2, 256);
  // With the low byte zero the width is exactly 256, one more than a side may have.
  wideTall2[28] = 0;
  wideTall2[29] = 1;  // width 256
  std::vector<uint8_t> empty2 = PsfFile(font, 2, 256);
  empty2[24] = 0;  // height 0
  std::vector<uint8_t> glyphs2 = PsfFile(font, 2, 256);
  // The count 256 is stored as 00 01 00 00, and these three changes make it FF 00 00 FF. The total
  // of 4278190335 x 8 + 32 = 34225522712 bytes must be worked out in 64 bits, or the wrapped sum
  // could look small enough for the file.
  glyphs2[16] = 0xFF;
  glyphs2[17] = 0;
  glyphs2[19] = 0xFF;  // 4278190335 glyphs: the count times 8 bytes overflows 32 bits
  std::vector<uint8_t> short2 = PsfFile(font, 2, 256);
  // A header and 255 glyphs, one glyph less than the header promises: 32 + 2040 = 2072 bytes.
  short2.resize(32 + 255 * 8);
  std::vector<uint8_t> badCrc = Gzip(PsfFile(font, 1, 256));
  // A gzip file ends with four bytes of CRC and four of contents size, so the eighth byte from the
  // end is the first of the CRC.
  badCrc[badCrc.size() - 8] ^= 1;
  std::vector<uint8_t> cut = Gzip(PsfFile(font, 1, 256));
  cut.erase(cut.begin() + 100, cut.begin() + 200);  // the trailer still says 2052 bytes
  std::vector<uint8_t> huge = Gzip(PsfFile(font, 1, 256));
  // The last byte is the most significant of the contents size. 2052 is 0x804, so the claim
  // becomes 0x7F000804 = 2130708484 bytes, far over the 33554432 that are read at most.
  huge[huge.size() - 1] = 0x7F;
  // 3000000 bytes from the font's 2052 in one stored block (5 bytes of block header): no
  // deflate data expands that far.
  std::vector<uint8_t> inflated = Gzip(PsfFile(font, 1, 256));
  // Chosen below the limit of 33554432 bytes, so that the limit cannot be what refuses it. Deflate
  // reaches about 1032 to 1 at best, so 2057 compressed bytes can give some 2.1 million and not 3
  // million.
  const uint32_t claimed = 3000000;
  for (int i = 0; i < 4; ++i)
    inflated[inflated.size() - 4 + i] = static_cast<uint8_t>(claimed >> (8 * i));
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    Lines messages;
  };
  const Case cases[] = {
      {"8 x 0 PSF1", flat1, {"glyphs are 8 x 0 pixels, each side must be 1-255"}},
      {"8 x 16 PSF1 of 8 x 8 glyphs",
       tall1,
       {"PSF font of 256 glyphs needs 4100 bytes, the file has 2052"}},
      {"9 x 16 PSF2 of 8 bytes a glyph",
       wide2,
       {"glyphs take 8 bytes each, must be 32 for 9 x 16 pixels"}},
      {"264 x 8 PSF2", huge2, {"glyphs are 264 x 8 pixels, each side must be 1-255"}},
      {"256 x 8 PSF2", wideTall2, {"glyphs are 256 x 8 pixels, each side must be 1-255"}},
      {"8 x 0 PSF2", empty2, {"glyphs are 8 x 0 pixels, each side must be 1-255"}},
      {"PSF2 of 4278190335 glyphs",
       glyphs2,
       {"PSF font of 4278190335 glyphs needs 34225522712 bytes, the file has 2080"}},
      {"short PSF2", short2, {"PSF font of 256 glyphs needs 2080 bytes, the file has 2072"}},
      {"short PSF1 header", {0x36, 0x04, 0}, {"PSF1 header is cut short: 3 bytes, needs 4"}},
      {"no signature",
       Bytes("hello"),
       {"not a PSF font: no PSF1 (36 04) or PSF2 (72 B5 4A 86) signature"}},
      {"gzip with a wrong CRC", badCrc, {"damaged gzip data"}},
      {"gzip cut short", cut, {"damaged gzip data"}},
      {"gzip claiming too much",
       inflated,
       {"gzip file gives its contents as 3000000 bytes, more than 2057 compressed bytes can hold"}},
      {"gzip of a giant",
       huge,
       {"gzip file gives its contents as 2130708484 bytes, at most 33554432 are read"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectRefusal(ReadPsf, c.file, c.messages);
  }
}

TEST(PsfReader, EverySizeTheFileGives) {
  struct Case {
    int version;
    int width;
    int height;
  };
  // PSF1 glyphs are 8 wide, so only their height varies. The PSF2 sizes include widths that fill
  // their last byte only in part, such as 1, 6, 9, 12, 17 and 255, where the unused bits must not
  // disturb the pixels, and the largest cell of 255 x 255.
  const Case cases[] = {
      {1, 8, 1},  {1, 8, 14},  {1, 8, 16},  {1, 8, 255}, {2, 1, 1},     {2, 6, 12},
      {2, 9, 16}, {2, 12, 24}, {2, 16, 32}, {2, 8, 8},   {2, 255, 255}, {2, 17, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("PSF" + std::to_string(c.version) + " " + std::to_string(c.width) + " x " +
                 std::to_string(c.height));
    const Font font = ScrambledFont(11, c.width, c.height);
    ExpectFont(ReadPsf, PsfFile(font, c.version, 256), font);
    ExpectFont(ReadPsf, Gzip(PsfFile(font, c.version, 512)), font);
  }
}

TEST(PsfReader, SizeGivenPlacesEachCellAtTheTopLeftAndRefusesCutInk) {
  // 8 x 14 glyphs whose ink spans columns 1-6 and rows 2-11 (glyph 41H), and one dot (glyph 7EH).
  Font font(8, 14);
  // The two pixels are opposite corners of the ink: columns 1 to 6 and rows 2 to 11 make 6 x 10.
  // The smallest cell that holds it unmoved is therefore 7 x 12, which is one of the cases.
  font.SetPixel(0x41, 1, 2, true);
  font.SetPixel(0x41, 6, 11, true);
  // A dot in the very corner shows that a glyph is not moved: centring it in a larger cell would
  // shift the dot.
  font.SetPixel(0x7E, 0, 0, true);
  const std::vector<uint8_t> file = PsfFile(font, 2, 256);
  struct Case {
    CellSize cell;
    Lines messages;  // empty: read
  };
  const Case cases[] = {
      {{8, 16}, {}},
      {{7, 12}, {}},
      {{16, 32}, {}},
      {{255, 255}, {}},
      {{8, 14}, {}},
      {{8, 11},
       {"glyph 41H has ink of 6 x 10 pixels at column 1, row 2; it must fit the 8 x 11 cell"}},
      {{6, 16},
       {"glyph 41H has ink of 6 x 10 pixels at column 1, row 2; it must fit the 6 x 16 cell"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cell.width) + " x " + std::to_string(c.cell.height));
    Font read;
    FontMessages raw;
    const int result = ReadPsfFont(file.data(), file.size(), c.cell, CodePlan(), &read, &raw);
    EXPECT_EQ(English(raw), c.messages);
    // The messages stand for the expected outcome: a case with a message must be refused, and
    // there are then no cells to compare.
    if (!c.messages.empty()) {
      EXPECT_EQ(result, -1);
      continue;
    }
    ASSERT_EQ(result, 0);
    ASSERT_EQ(read.Size(), c.cell);
    for (int code = 0; code < kGlyphCount; ++code) {
      for (int y = 0; y < c.cell.height; ++y) {
        for (int x = 0; x < c.cell.width; ++x) {
          // The first two tests keep the lookup inside the 8 x 14 source. Beyond it a larger cell
          // must be blank.
          const bool ink = x < 8 && y < 14 && pixmora_test::Ink(font, code, x, y);
          ASSERT_EQ(read.Pixel(code, x, y), ink) << code << " " << x << " " << y;
        }
      }
    }
  }
}

TEST(PsfReader, HeadersAndGlyphDataAtTheirBounds) {
  const Font font = ScrambledFont(4);
  struct Case {
    std::string what;
    std::vector<uint8_t> file;
    Lines messages;  // empty: read
  };
  std::vector<Case> cases;
  const std::vector<uint8_t> psf2 = PsfFile(font, 2, 256);
  // A PSF2 header of 32 bytes cut short by one to four bytes; then whole, with no glyph data.
  for (size_t size = 28; size <= 32; ++size) {
    Case c{"PSF2 of " + std::to_string(size) + " bytes",
           std::vector<uint8_t>(psf2.begin(), psf2.begin() + size),
           {"PSF2 header is cut short: " + std::to_string(size) + " bytes, needs 32"}};
    if (size == 32) c.messages = {"PSF font of 256 glyphs needs 2080 bytes, the file has 32"};
    cases.push_back(c);
  }
  cases.push_back({"PSF2 one byte short of its glyphs",
                   std::vector<uint8_t>(psf2.begin(), psf2.end() - 1),
                   {"PSF font of 256 glyphs needs 2080 bytes, the file has 2079"}});
  cases.push_back({"PSF2 with exactly its glyphs", psf2, {}});
  std::vector<uint8_t> header31 = psf2;
  // The header size field is the number at byte 8. A size under 32 would place the glyphs inside
  // the header's own fields.
  header31[8] = 31;
  cases.push_back({"PSF2 header size 31", header31, {"PSF2 header size 31, must be at least 32"}});
  const std::vector<uint8_t> psf1 = PsfFile(font, 1, 256);
  cases.push_back({"PSF1 header of 4 bytes alone",
                   std::vector<uint8_t>(psf1.begin(), psf1.begin() + 4),
                   {"PSF font of 256 glyphs needs 2052 bytes, the file has 4"}});
  cases.push_back({"PSF1 one byte short of its glyphs",
                   std::vector<uint8_t>(psf1.begin(), psf1.end() - 1),
                   {"PSF font of 256 glyphs needs 2052 bytes, the file has 2051"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A case without messages is a file that must read as the whole font.
    if (c.messages.empty()) {
      ExpectFont(ReadPsf, c.file, font);
    } else {
      ExpectRefusal(ReadPsf, c.file, c.messages);
    }
  }
}

// The gzip file of `bytes` with an extra field of `extraBytes` bytes and no name, its length
// field saying `extraBytes + lengthDelta`.
std::vector<uint8_t> GzipWithExtra(const std::vector<uint8_t>& bytes, size_t extraBytes,
                                   size_t lengthDelta) {
  // The plain file starts with the fixed 10-byte header and the name, which takes 8 letters and a
  // zero: 10 + 9 = 19 bytes come before the deflate data. The name is dropped below by copying
  // from byte 19.
  const std::vector<uint8_t> plain = Gzip(bytes);  // 10 bytes, "font.psf" and its zero, ...
  std::vector<uint8_t> file(plain.begin(), plain.begin() + 10);
  // Byte 3 holds the flags. Writing it whole also clears the flag for the name, which would
  // otherwise make the reader look for a name in the deflate data.
  file[3] = 0x04;  // an extra field, nothing else
  const size_t length = extraBytes + lengthDelta;
  // The extra field's length is two bytes, low byte first. With a delta it claims more bytes than
  // are inserted, so a reader that believes it steps into the deflate data.
  file.push_back(static_cast<uint8_t>(length));
  file.push_back(static_cast<uint8_t>(length >> 8));
  file.insert(file.end(), extraBytes, 'e');
  file.insert(file.end(), plain.begin() + 19, plain.end());
  return file;
}

TEST(PsfReader, GzipExtraFieldAtItsBounds) {
  const Font font = ScrambledFont(8);
  const std::vector<uint8_t> psf = PsfFile(font, 1, 256);
  // The deflate data between the header and the 8-byte trailer.
  const size_t deflate = Gzip(psf).size() - 19 - 8;
  const std::vector<uint8_t> trailer(8, 0);
  // After the 10 fixed bytes comes a single byte of the two-byte length. The 8 zero bytes added
  // next must be kept for the trailer and not serve as the missing half.
  std::vector<uint8_t> oneLengthByte = {0x1F, 0x8B, 8, 0x04, 0, 0, 0, 0, 0, 3, 0};
  oneLengthByte.insert(oneLengthByte.end(), trailer.begin(), trailer.end());
  // The length is complete and zero, so the header is well formed and ends at the trailer. With no
  // deflate data in between, it is the decompression that must fail, even though the trailer
  // claims no contents.
  std::vector<uint8_t> emptyExtra = {0x1F, 0x8B, 8, 0x04, 0, 0, 0, 0, 0, 3, 0, 0};
  emptyExtra.insert(emptyExtra.end(), trailer.begin(), trailer.end());
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    Lines messages;  // empty: read
  };
  // The claimed length grows until the field reaches the trailer, then one byte into it. The first
  // leaves a whole header with nothing behind it, the second is a header that runs past its room,
  // and the messages keep the two apart.
  const Case cases[] = {
      {"an extra field of 5 bytes", GzipWithExtra(psf, 5, 0), {}},
      // The header fits; what follows it cannot hold the contents.
      {"extra field up to the trailer",
       GzipWithExtra(psf, 5, deflate),
       {"gzip file gives its contents as 2052 bytes, more than 0 compressed bytes can hold"}},
      {"extra field one byte into the trailer",
       GzipWithExtra(psf, 5, deflate + 1),
       {"gzip header runs past the end of the file"}},
      {"empty extra field, nothing after it", emptyExtra, {"damaged gzip data"}},
      {"half of the extra field's length",
       oneLengthByte,
       {"gzip header runs past the end of the file"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.messages.empty()) {
      ExpectFont(ReadPsf, c.file, font);
    } else {
      ExpectRefusal(ReadPsf, c.file, c.messages);
    }
  }
}

TEST(BdfReader, PlacesCroppedGlyphsByTheirBoxesAgainstTheFontBox) {
  const Font font = ScrambledFont(5);
  ExpectFont(ReadBdf, Bytes(BdfFile(font)), font);

  // A 5-column font whose box starts left of the origin: its glyphs sit at the cell's left;
  // codes 65 and 300 are given, 300 is not a cell and 66 stays blank.
  // A 5-column font whose box starts left of the origin, in CR LF lines: its glyphs sit at
  // the cell's left. Code 300 is no cell, however large; 66 stays blank.
  std::string rows;
  // Twenty rows of 16 pixels for the glyph of code 300. It fits none of the cells tried here, so
  // reading succeeds only if the fit is not demanded of a glyph that no code takes.
  for (int r = 0; r < 20; ++r) rows += "FFFF\n";
  const std::string text =
      "STARTFONT 2.1\nFONTBOUNDINGBOX 5 7 -1 -2\nCHARS 2\n"
      "STARTCHAR A\nENCODING 65\nBBX 3 2 0 -1\nBITMAP\nA0\n40\nENDCHAR\n"
      "STARTCHAR far\nENCODING 300\nBBX 16 20 0 0\nBITMAP\n" +
      rows + "ENDCHAR\nENDFONT\n";
  // Top row (7 - 2) - (2 - 1) = 4, left column 0 - (-1) = 1: in cells of the font's box, and
  // with --size 8x8 in the 8 x 8 cells of before.
  for (const CellSize cell : {CellSize{5, 7}, CellSize{8, 8}, CellSize{16, 9}}) {
    SCOPED_TRACE(std::to_string(cell.width) + " x " + std::to_string(cell.height));
    Font expected(cell.width, cell.height);
    // Row A0 is 1010 0000, so columns 0 and 2 are ink, and row 40 is 0100 0000, column 1. Moved by
    // the left column 1 and the top row 4, they land at (1, 4), (3, 4) and (2, 5).
    for (const auto& [x, y] : {std::pair{1, 4}, {3, 4}, {2, 5}}) expected.SetPixel(65, x, y, true);
    // For the font's own box no size is passed at all, so that the reader has to take 5 x 7 from
    // the file.
    ExpectFont(BdfIn(cell == CellSize{5, 7} ? CellSize{} : cell), Bytes(text), expected);
  }
}

TEST(BdfReader, CellsOfTheFontBoxAtItsBoundsAndOfTheSizeGiven) {
  // One glyph at code 41H, its rows given as hexadecimal text of `rowBytes` bytes each: a box of
  // width x height pixels at the font box's bottom left (both offsets 0), its pixels set where
  // (x + y) % 3 == 0.
  auto font = [](int boxWidth, int boxHeight, int width, int height) {
    std::string text = "STARTFONT 2.1\nFONTBOUNDINGBOX " + std::to_string(boxWidth) + " " +
                       std::to_string(boxHeight) + " 0 0\nSTARTCHAR A\nENCODING 65\nBBX " +
                       std::to_string(width) + " " + std::to_string(height) + " 0 0\nBITMAP\n";
    for (int y = 0; y < height; ++y) {
      std::string row;
      // Rows are padded to whole bytes: 12 columns take (12 + 7) / 8 = 2 bytes, written as four
      // digits.
      for (int b = 0; b < (width + 7) / 8; ++b) {
        int byte = 0;
        for (int bit = 0; bit < 8 && 8 * b + bit < width; ++bit) {
          // Bit 7 is the leftmost pixel. In row 0 of an 8-wide box the columns 0, 3 and 6 are set,
          // which gives 0x80 + 0x10 + 0x02 = 0x92.
          if ((8 * b + bit + y) % 3 == 0) byte |= 0x80 >> bit;
        }
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X", byte);
        row += hex;
      }
      text += row + "\n";
    }
    return Bytes(text + "ENDCHAR\nENDFONT\n");
  };
  struct Case {
    int boxWidth, boxHeight, width, height;
    CellSize cell;   // --size
    Lines messages;  // empty: read, the glyph at the cell's bottom left
  };
  const Case cases[] = {
      {1, 1, 1, 1, {}, {}},
      {12, 24, 12, 24, {}, {}},
      {9, 3, 9, 3, {}, {}},
      {255, 255, 255, 255, {}, {}},
      {255, 255, 255, 255, {255, 255}, {}},
      {12, 24, 12, 24, {16, 32}, {}},
      {256,
       8,
       8,
       8,
       {},
       {"BDF line 2: FONTBOUNDINGBOX of 256 x 8 pixels, each side must be 1-255"}},
      {8, 0, 8, 8, {}, {"BDF line 2: FONTBOUNDINGBOX of 8 x 0 pixels, each side must be 1-255"}},
      {256, 8, 8, 8, {8, 8}, {}},
      {12,
       24,
       12,
       24,
       {12, 23},
       {"BDF line " + std::to_string(31) +
        ": glyph 41H is 12 x 24 pixels at column 0, row 0; it must fit the 12 x 23 cell"}},
      {256,
       256,
       256,
       256,
       {255, 255},
       {"BDF line 263: glyph 41H is 256 x 256 pixels at column 0, row 0; it must fit the 255 x "
        "255 cell"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " in " +
                 std::to_string(c.cell.width) + " x " + std::to_string(c.cell.height));
    const std::vector<uint8_t> file = font(c.boxWidth, c.boxHeight, c.width, c.height);
    if (!c.messages.empty()) {
      ExpectRefusal(BdfIn(c.cell), file, c.messages);
      continue;
    }
    const CellSize cell = c.cell.Given() ? c.cell : CellSize{c.boxWidth, c.boxHeight};
    // A cell larger than the box gets its extra room at the right and below: the 12 x 24 glyph in
    // a 16 x 32 cell still starts at row 0.
    Font expected(cell.width, cell.height);
    // Top row (box height + 0) - (height + 0).
    const int top = c.boxHeight - c.height;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        if ((x + y) % 3 == 0) expected.SetPixel(65, x, top + y, true);
      }
    }
    ExpectFont(BdfIn(c.cell), file, expected);
  }
}

TEST(BdfReader, RefusesGlyphsThatDoNotFitAndMalformedFonts) {
  const std::string head = "STARTFONT 2.1\nFONTBOUNDINGBOX 8 8 0 -1\n";
  struct Case {
    const char* what;
    std::string text;
    Lines messages;
  };
  const Case cases[] = {
      {"empty rows",
       head + "STARTCHAR x\nENCODING 66\nBBX 8 9 0 -1\nBITMAP\n" + std::string(9 * 3, '\n') +
           "ENDCHAR\nENDFONT\n",
       {"BDF line 7: empty line in a BITMAP"}},
      {"too tall, rows given",
       head + "STARTCHAR x\nENCODING 66\nBBX 8 9 0 -1\nBITMAP\n" +
           "FF\nFF\nFF\nFF\nFF\nFF\nFF\nFF\nFF\nENDCHAR\nENDFONT\n",
       {"BDF line 16: glyph 42H is 8 x 9 pixels at column 0, row -1; it must fit the 8 x 8 cell"}},
      {"too far right",
       head + "STARTCHAR x\nENCODING 200\nBBX 4 1 5 0\nBITMAP\nF0\nENDCHAR\nENDFONT\n",
       {"BDF line 8: glyph C8H is 4 x 1 pixels at column 5, row 6; it must fit the 8 x 8 cell"}},
      {"not hexadecimal",
       head + "STARTCHAR x\nENCODING 1\nBBX 1 1 0 0\nBITMAP\nZZ\nENDCHAR\nENDFONT\n",
       {"BDF line 7: 'ZZ' is not a hexadecimal row"}},
      {"not text",
       head + "STARTCHAR x\nENCODING 1\nBBX 1 1 0 0\nBITMAP\nF\r\xFF\nENDCHAR\nENDFONT\n",
       {"BDF line 7: 'F\\x0D\\xFF' is not a hexadecimal row"}},
      {"rows missing",
       head + "STARTCHAR x\nENCODING 1\nBBX 1 2 0 0\nBITMAP\n80\nENDCHAR\nENDFONT\n",
       {"BDF line 8: glyph has 1 BITMAP rows, its BBX says 2"}},
      {"a code twice",
       head + "STARTCHAR x\nENCODING 1\nBBX 0 0 0 0\nBITMAP\nENDCHAR\n" +
           "STARTCHAR y\nENCODING 1\nBBX 0 0 0 0\nBITMAP\nENDCHAR\nENDFONT\n",
       {"BDF line 12: a second glyph for code 01H"}},
      {"cut inside a glyph",
       head + "STARTCHAR x\nENCODING 1\n",
       {"BDF line 4: the file ends inside a glyph"}},
      {"no STARTFONT", "FONTBOUNDINGBOX 8 8 0 0\n", {"BDF line 1: does not start with STARTFONT"}},
      {"bad box",
       "STARTFONT 2.1\nFONTBOUNDINGBOX 8 x 0 0\n",
       {"BDF line 2: FONTBOUNDINGBOX needs four numbers"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectRefusal(ReadBdf, Bytes(c.text), c.messages);
  }
}

TEST(BdfReader, GlyphsAtTheEdgesOfTheCellFitAndOnePixelPastIsRefused) {
  // Against a box of 8 x 8 with its baseline one row above the bottom, a glyph of BBX w h x y
  // has its top row at (8 - 1) - (h + y) and its left column at x.
  struct Case {
    const char* what;
    const char* bbx;
    const char* rows;
    // Rows count from the top of the cell: an offset of 6 with height 1 gives 7 - 7 = 0, and an
    // offset of -1 gives 7 - 0 = 7.
    int row;  // where the glyph's one row lands, with its byte
    uint8_t byte;
    const char* refusal;  // or null
  };
  // The cases go in pairs, the last place that fits and the next one that does not, on each of the
  // four sides. The final pair does the same for the number of rows: the third row of a box two
  // high is refused at its own line, 9, without waiting for ENDCHAR.
  const Case cases[] = {
      {"top row", "8 1 0 6", "FF\n", 0, 0xFF, nullptr},
      {"one row above", "8 1 0 7", "FF\n", 0, 0,
       "BDF line 8: glyph 41H is 8 x 1 pixels at column 0, row -1; it must fit the 8 x 8 cell"},
      {"bottom row", "8 1 0 -1", "FF\n", 7, 0xFF, nullptr},
      {"one row below", "8 1 0 -2", "FF\n", 0, 0,
       "BDF line 8: glyph 41H is 8 x 1 pixels at column 0, row 8; it must fit the 8 x 8 cell"},
      {"left column", "1 1 0 0", "80\n", 6, 0x80, nullptr},
      {"one column left", "1 1 -1 0", "80\n", 0, 0,
       "BDF line 8: glyph 41H is 1 x 1 pixels at column -1, row 6; it must fit the 8 x 8 cell"},
      {"right column", "1 1 7 0", "80\n", 6, 0x01, nullptr},
      {"one column right", "1 1 8 0", "80\n", 0, 0,
       "BDF line 8: glyph 41H is 1 x 1 pixels at column 8, row 6; it must fit the 8 x 8 cell"},
      {"as many rows as its height", "8 2 0 -1", "FF\n81\n", 6, 0xFF, nullptr},
      {"one row more than its height", "8 2 0 -1", "FF\n81\n42\n", 0, 0,
       "BDF line 9: more BITMAP rows than the BBX height 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Glyph 42H after it: a row written past the cell would land in it.
    const std::string text = std::string("STARTFONT 2.1\nFONTBOUNDINGBOX 8 8 0 -1\n") +
                             "STARTCHAR A\nENCODING 65\nBBX " + c.bbx + "\nBITMAP\n" + c.rows +
                             "ENDCHAR\nSTARTCHAR B\nENCODING 66\nBBX 0 0 0 0\nBITMAP\nENDCHAR\n"
                             "ENDFONT\n";
    if (c.refusal != nullptr) {
      ExpectRefusal(ReadBdf, Bytes(text), {c.refusal});
      continue;
    }
    Font expected{};
    *expected.Row(65, c.row) = c.byte;
    // This is the only glyph of two rows among those that are read. The table holds its first
    // byte, FF at row 6, so the second, 81, is set here at row 7.
    if (std::string(c.bbx) == "8 2 0 -1") *expected.Row(65, 7) = 0x81;
    ExpectFont(ReadBdf, Bytes(text), expected);
  }
}

TEST(PcfReader, EveryStorageOfNumbersAndPixelsGivesTheFont) {
  const Font font = ScrambledFont(17);
  // The pad is an index and not a number of bytes: 0 to 3 stand for rows padded to 1, 2, 4 and 8
  // bytes. The unit 0 to 2 stands for groups of 1, 2 and 4 bytes, inside which the byte order
  // applies. With the three switches that makes 4 x 3 x 8 = 96 files, and each must give the same
  // font.
  for (int pad = 0; pad < 4; ++pad) {
    for (int unit = 0; unit < 3; ++unit) {
      for (bool msbByte : {false, true}) {
        for (bool msbBit : {false, true}) {
          for (bool compressed : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "pad " << pad << " unit " << unit << " msb byte " << msbByte
                         << " msb bit " << msbBit << " compressed " << compressed);
            const PcfStorage storage{pad, unit, msbByte, msbBit, compressed};
            ExpectFont(ReadPcf, PcfFile(font, storage), font);
          }
        }
      }
    }
  }
  // Compressed with gzip, and with a glyph at a code beyond 255, which no cell takes.
  ExpectFont(ReadPcf, Gzip(PcfFile(font, PcfStorage())), font);
  // The glyph at 0x141 must be left out quietly, neither put in a cell nor reported.
  ExpectFont(ReadPcf, PcfFile(font, PcfStorage(), 0x141), font);
}

TEST(PcfReader, FontsOfEverySizeInCellsOfTheirBoxOrOfTheSizeGiven) {
  // Each glyph cropped to its ink; a scrambled font's inks reach every side of its cell, so the
  // font's box is the cell.
  struct Case {
    int width, height;
    CellSize cell;  // --size
  };
  const Case cases[] = {
      {1, 2, {}},       {5, 7, {}},        {6, 13, {}},    {9, 15, {}},
      {10, 20, {}},     {16, 32, {}},      {17, 3, {}},    {255, 255, {}},
      {6, 13, {8, 16}}, {9, 15, {16, 16}}, {5, 7, {5, 7}}, {255, 255, {255, 255}},
  };
  for (const Case& c : cases) {
    const Font font = ScrambledFont(23, c.width, c.height);
    // Without a size the cells must come out as the font's box. With one, the box sits at the top
    // left of the cell and the rest stays blank.
    const CellSize cell = c.cell.Given() ? c.cell : font.Size();
    Font expected(cell.width, cell.height);
    for (int code = 0; code < kGlyphCount; ++code) {
      for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
          // Pixels are copied one by one because the two fonts may have cells of different sizes,
          // whose bytes do not line up.
          if (pixmora_test::Ink(font, code, x, y)) expected.SetPixel(code, x, y, true);
        }
      }
    }
    // The smallest and the largest row padding, 1 and 8 bytes, each in both orders. The larger one
    // leaves the most unused bytes after a narrow row.
    for (int pad : {0, 3}) {
      for (bool msb : {false, true}) {
        SCOPED_TRACE(testing::Message()
                     << c.width << " x " << c.height << " in " << cell.width << " x " << cell.height
                     << " pad " << pad << " msb " << msb);
        const PcfStorage storage{pad, 2, msb, msb, false};
        ExpectFont(PcfIn(c.cell), PcfFile(font, storage), expected);
      }
    }
  }
}

// The number of `bytes` bytes at `at`, most significant first.
void SetBigEndian(std::vector<uint8_t>& file, size_t at, uint32_t value, int bytes) {
  // Overwrites bytes that are already there and never makes the file longer, so `at` + `bytes`
  // must lie within it. The first byte written holds the highest bits.
  for (int i = 0; i < bytes; ++i)
    file[at + i] = static_cast<uint8_t>(value >> (8 * (bytes - 1 - i)));
}
uint32_t LittleEndian32(const std::vector<uint8_t>& file, size_t at) {
  // The last byte is made unsigned before its shift: as a plain int, a byte of 0x80 or more
  // shifted by 24 would not fit.
  return file[at] | file[at + 1] << 8 | file[at + 2] << 16 |
         static_cast<uint32_t>(file[at + 3]) << 24;
}

TEST(PcfReader, BoxesWiderThan255AreRefusedUnlessTheSizeIsGiven) {
  // Blank glyphs 0 and 32 (no rows, so no bitmap bytes) given bearings -1 to 0 and 0 to
  // `right`: the font's box runs from -1 to `right`. Metrics of two bytes each, most significant
  // first.
  const Font blocks = ScrambledFont(3);
  const std::vector<uint8_t> good = PcfFile(blocks, {2, 0, true, true, false});
  // The table of contents starts at byte 8, after the signature and the count. Its entries are 16
  // bytes: type, format, size and offset, so the offset is 12 bytes into an entry. The metrics are
  // the first entry. The further 8 skip the table's format and its glyph count, which takes four
  // bytes when the metrics are not compressed.
  const size_t glyphMetrics = LittleEndian32(good, 8 + 12) + 8;
  auto withRight = [&](uint32_t right) {
    std::vector<uint8_t> file = good;
    SetBigEndian(file, glyphMetrics, 0xFFFF, 2);  // glyph 0's left bearing: -1
    // Uncompressed metrics are six numbers of two bytes, 12 bytes a glyph: left bearing, right
    // bearing, advance, ascent, descent and attributes. The right bearing is the second, hence +
    // 2.
    SetBigEndian(file, glyphMetrics + 32 * 12 + 2, right, 2);
    return file;
  };
  // From -1 to 255 is 256 columns, one too many. The 254 used below gives exactly 255.
  ExpectRefusal(ReadPcf, withRight(255),
                {"PCF font box of 256 x 8 pixels, each side must be 1-255"});
  Font expected(255, 8);
  for (int code = 0; code < kGlyphCount; ++code) {
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        // The box now starts one column left of the origin, so every glyph that starts at the
        // origin moves one column to the right.
        if (pixmora_test::Ink(blocks, code, x, y)) expected.SetPixel(code, x + 1, y, true);
      }
    }
  }
  // 255 wide from the font's box, or from --size for a narrower box.
  ExpectFont(ReadPcf, withRight(254), expected);
  // The box from -1 to 200 is 201 wide. In cells of 255 the glyphs keep the same places, as the
  // extra columns are at the right.
  ExpectFont(PcfIn({255, 8}), withRight(200), expected);
}

TEST(PcfReader, RefusesDamagedFilesAtTheirBoundsSayingWhatWasFound) {
  // Three glyphs of ink, each a full 8 x 8 block: 'A', 'B' and 255, the last in the bitmap data.
  Font blocks{};
  // Eight rows padded to 4 bytes make 32 bytes of bitmap for each of these glyphs. The remaining
  // glyphs have no ink, which makes the offsets and the end of the data easy to work out in the
  // cases below.
  for (int code : {65, 66, 255}) std::memset(blocks.Cell(code), 0xFF, 8);
  const std::vector<uint8_t> good = PcfFile(blocks, PcfStorage());  // rows padded to 4 bytes
  // The tables as the table of contents places them; numbers inside them most significant first.
  const size_t metrics = LittleEndian32(good, 8 + 12);
  const size_t bitmaps = LittleEndian32(good, 24 + 12);
  const size_t encodings = LittleEndian32(good, 40 + 12);
  // Compressed metrics have a count of two bytes, so the glyphs begin after 4 + 2 = 6. Their five
  // bytes are left, right, advance, ascent and descent.
  const size_t glyphMetrics = metrics + 6;  // five bytes a glyph, each 0x80 above its value
  const size_t glyphOffsets = bitmaps + 8;  // after the format and the count
  // The 256 offsets are followed by four total sizes, one for each possible row padding. The third
  // is the one for this file.
  const size_t dataSize = glyphOffsets + 256 * 4 + 4 * 2;  // the size for 4-byte padding
  const uint32_t data = (good[dataSize] << 24) | (good[dataSize + 1] << 16) |
                        (good[dataSize + 2] << 8) | good[dataSize + 3];
  // The encodings begin with the format, 4 bytes, and five numbers of 2 bytes: the ranges of the
  // low and high byte of a code and the default character. 4 + 10 = 14 bytes in come the glyph
  // indices, two bytes for each code.
  const size_t glyphIndices = encodings + 14;

  struct Case {
    std::string what;
    std::vector<uint8_t> file;
    Lines messages;  // empty: read
    CellSize cell;   // --size
  };
  std::vector<Case> cases;
  // Each change is made to a fresh copy of the good file, so no case carries another's damage.
  auto changed = [&](const std::string& what, auto change, Lines messages, CellSize cell = {}) {
    std::vector<uint8_t> file = good;
    change(file);
    cases.push_back({what, file, messages, cell});
  };
  // Three entries of 16 bytes after the first 8 end at byte 56. A file of 55 bytes cuts the table
  // of contents itself.
  changed("table of contents one byte short", [](std::vector<uint8_t>& f) { f.resize(55); },
          {"PCF table of contents of 3 entries runs past the end of the file"});
  // At 56 bytes the table of contents is whole, and the refusal must move on to the first table,
  // which would start just where the file ends.
  changed("table of contents alone", [](std::vector<uint8_t>& f) { f.resize(56); },
          {"PCF metrics table at offset 56 of " + std::to_string(LittleEndian32(good, 8 + 8)) +
           " bytes runs past the end of the file (56 bytes)"});
  // The size in the encodings entry, at 40 + 8, is stretched to the last byte of the file. A table
  // may claim more than its contents need, as long as it ends inside the file.
  changed("encodings up to the end of the file",
          [&](std::vector<uint8_t>& f) {
            const uint32_t size = static_cast<uint32_t>(f.size() - encodings);
            for (int i = 0; i < 4; ++i) f[40 + 8 + i] = static_cast<uint8_t>(size >> (8 * i));
          },
          {});
  changed("encodings one byte past the end of the file",
          [&](std::vector<uint8_t>& f) {
            const uint32_t size = static_cast<uint32_t>(f.size() - encodings + 1);
            for (int i = 0; i < 4; ++i) f[40 + 8 + i] = static_cast<uint8_t>(size >> (8 * i));
          },
          {"PCF encodings table at offset " + std::to_string(encodings) + " of " +
           std::to_string(good.size() - encodings + 1) + " bytes runs past the end of the file (" +
           std::to_string(good.size()) + " bytes)"});
  // A full glyph takes 32 bytes, so data - 32 is the last offset that still fits. One more, in the
  // next case, reaches one byte past the end.
  changed("last glyph ending at the end of the bitmap data",
          [&](std::vector<uint8_t>& f) { SetBigEndian(f, glyphOffsets + 255 * 4, data - 32, 4); },
          {});
  changed("last glyph one byte past the bitmap data",
          [&](std::vector<uint8_t>& f) { SetBigEndian(f, glyphOffsets + 255 * 4, data - 31, 4); },
          {"PCF glyph 255 of 8 x 8 pixels at offset " + std::to_string(data - 31) +
           " runs past the bitmap data (" + std::to_string(data) + " bytes)"});
  changed("a code naming the last glyph",
          [&](std::vector<uint8_t>& f) { SetBigEndian(f, glyphIndices, 255, 2); }, {});
  // Glyphs are numbered from 0, so index 256 is the first that a font of 256 glyphs does not have.
  changed("a code naming one glyph past the last",
          [&](std::vector<uint8_t>& f) { SetBigEndian(f, glyphIndices, 256, 2); },
          {"PCF encoding of code 0 names glyph 256, the font has 256"});
  changed("bitmaps of one glyph fewer than the metrics",
          [&](std::vector<uint8_t>& f) { SetBigEndian(f, bitmaps + 4, 255, 4); },
          {"PCF bitmaps table holds 255 glyphs, its metrics 256"});
  // Compressed bearings are stored with 0x80 added, so 0x7F is a right bearing of -1. With the
  // left bearing at 0 the width would be -1.
  changed("a right bearing left of the left one",
          [&](std::vector<uint8_t>& f) { f[glyphMetrics + 1] = 0x80 - 1; },
          {"PCF glyph 0 has bearings 0 to -1 and ascent 0, descent 0: a negative width or height"});
  // A glyph a row taller or a column wider makes the font's box so; with --size 8x8 it is cut.
  changed("a glyph a row taller than the cell",
          [&](std::vector<uint8_t>& f) { ++f[glyphMetrics + 'A' * 5 + 3]; },
          {"glyph 41H is 8 x 9 pixels at column 0, row 0; it must fit the 8 x 8 cell"}, {8, 8});
  // Only 'A' grows, and more glyph data follows its own bitmap. The longer glyph thus stays within
  // the bitmap data, and the size of the cell is the sole reason for the refusal.
  changed("a glyph a column wider than the cell",
          [&](std::vector<uint8_t>& f) { ++f[glyphMetrics + 'A' * 5 + 1]; },
          {"glyph 41H is 9 x 8 pixels at column 0, row 0; it must fit the 8 x 8 cell"}, {8, 8});
  changed("a glyph a row taller, the box too",
          [&](std::vector<uint8_t>& f) { ++f[glyphMetrics + 'A' * 5 + 3]; }, {});
  // With every right bearing equal to its left one, the glyphs keep their heights but have no
  // width, and so has the box around them all.
  changed("no glyph of any width",
          [&](std::vector<uint8_t>& f) {
            for (size_t g = 0; g < 256; ++g) {
              f[glyphMetrics + g * 5 + 1] = f[glyphMetrics + g * 5];  // right = left
            }
          },
          {"PCF font box of 0 x 8 pixels, each side must be 1-255"});
  // The first byte of the third entry is its type. With another type there, the table is still in
  // the file but is no longer the encodings.
  changed("no encodings table", [&](std::vector<uint8_t>& f) { f[40] = 0x40; },
          {"PCF font without its encodings table"});
  // The text is split because a hexadecimal escape takes every digit that follows: joined, \x01
  // would swallow the letters f and c. The last byte is q where the signature has p.
  cases.push_back({"no signature",
                   Bytes("\x01"
                         "fcq"),
                   {"not a PCF font: no PCF signature (01 66 63 70)"},
                   {}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.messages.empty()) {
      Font font;
      Lines messages;
      // Files that are accepted are checked for the result alone. Several of them change which
      // bitmap a glyph takes, so their pixels are not those of the original font.
      EXPECT_EQ(PcfIn(c.cell)(c.file, &font, &messages), 0) << testing::PrintToString(messages);
    } else {
      ExpectRefusal(PcfIn(c.cell), c.file, c.messages);
    }
  }
}

// The font as C source the way a firmware project might keep it, in one notation.
enum class Literal { Hex, Binary, Decimal, Octal, Character };

std::string LiteralText(uint8_t v, Literal literal) {
  char text[16];
  switch (literal) {
    case Literal::Hex:
      // The suffix u is there on purpose: C sources often carry it, and the reader must not take
      // it for a part of the digits.
      std::snprintf(text, sizeof text, "0x%02Xu", v);
      break;
    case Literal::Binary: {
      std::string bits = "0b";
      for (int bit = 7; bit >= 0; --bit) bits += ((v >> bit) & 1) ? '1' : '0';
      // Returns at once, since the buffer below serves only the notations made by snprintf.
      return bits;
    }
    case Literal::Decimal:
      std::snprintf(text, sizeof text, "%u", v);
      break;
    case Literal::Octal:
      // The leading zero is what marks the number as octal: 8 becomes 010, which must be read as 8
      // and not as 10.
      std::snprintf(text, sizeof text, "0%o", v);
      break;
    case Literal::Character:
      // The quote and the backslash would end or change the literal, and control bytes and bytes
      // from 0x7F up are not plain text, so they are all written as hexadecimal escapes.
      if (v >= 0x20 && v < 0x7F && v != '\'' && v != '\\') {
        std::snprintf(text, sizeof text, "'%c'", v);
      } else {
        std::snprintf(text, sizeof text, "'\\x%x'", v);
      }
      break;
  }
  return text;
}

// [count][8] with a comment before each cell, or one flat list.
std::string CArraySource(const std::vector<uint8_t>& stored, Literal literal, bool nested) {
  // The comment holds a brace and numbers ahead of the real list. A reader that looked for the
  // first brace without skipping comments would read 1 and 2 from here.
  std::string text = "/* font { 1, 2 } */\n#include <stdint.h>\n";
  text += nested ? "const uint8_t font[][8] = {\n" : "static const unsigned char f[] = {\n";
  for (size_t i = 0; i < stored.size(); ++i) {
    // The brace inside this comment would close the list early if comments were not skipped
    // between values too.
    if (i % 8 == 0) text += "  /* '}' cell */ " + std::string(nested ? "{" : "") + "\n";
    text += "    " + LiteralText(stored[i], literal) + ",  // value\n";
    if (i % 8 == 7 && nested) text += "  },\n";
  }
  // The last value keeps its comma, as C allows. The second list after the first must be ignored,
  // or its two values would spoil the count.
  return text + "};\nint after[] = {1, 2};\n";
}

TEST(CArrayReader, ReadsEveryNotationInEveryLayout) {
  const Font font = ScrambledFont(9);
  for (DataOrder order : {DataOrder::RowsFromTop, DataOrder::RowsFromBottom,
                          DataOrder::ColumnsFromLeft, DataOrder::ColumnsFromRight}) {
    for (BitOrder bitOrder : {BitOrder::MsbFirst, BitOrder::LsbFirst}) {
      for (Literal literal :
           {Literal::Hex, Literal::Binary, Literal::Decimal, Literal::Octal, Literal::Character}) {
        for (bool nested : {false, true}) {
          SCOPED_TRACE(testing::Message() << "order " << static_cast<int>(order) << " lsb "
                                          << (bitOrder == BitOrder::LsbFirst) << " literal "
                                          << static_cast<int>(literal) << " nested " << nested);
          FontLayout layout;
          layout.order = order;
          layout.bitOrder = bitOrder;
          std::vector<uint8_t> stored(2048);
          // The font is stored and read back under the same layout, so this shows that the two
          // agree. The bytes of each layout are checked elsewhere against fonts drawn by hand or
          // by a separate model.
          StoreFont(font, layout, stored.data());
          std::vector<uint8_t> source = Bytes(CArraySource(stored, literal, nested));
          Font read;
          FontMessages messages;
          ASSERT_EQ(ReadCArrayFont(source.data(), source.size(), layout, {}, &read, &messages), 0)
              << testing::PrintToString(English(messages));
          EXPECT_EQ(FirstDifference(read, font), -1);
        }
      }
    }
  }
}

TEST(CArrayReader, ARangeReadsItsCodesAndLeavesTheRestBlank) {
  // Codes 'A' and 'B', rows from the top: written out by hand.
  const std::string text =
      "const unsigned char f[2 * 8] = {\n"
      "0x18, 0x24, 0x42, 0x7E, 0x42, 0x42, 0x42, 0x00,\n"
      "0x7C, 0x42, 0x42, 0x7C, 0x42, 0x42, 0x7C, 0x00 };\n";
  FontLayout layout;
  layout.first = 'A';
  layout.last = 'B';
  Font read;
  FontMessages messages;
  // The list holds the two codes of the range and nothing for the others: the first 8 values go to
  // 'A' and not to code 0.
  ASSERT_EQ(ReadCArrayFont(reinterpret_cast<const uint8_t*>(text.data()), text.size(), layout, {},
                           &read, &messages),
            0);
  Font expected{};
  const uint8_t a[8] = {0x18, 0x24, 0x42, 0x7E, 0x42, 0x42, 0x42, 0x00};
  const uint8_t b[8] = {0x7C, 0x42, 0x42, 0x7C, 0x42, 0x42, 0x7C, 0x00};
  std::memcpy(expected.Cell(0x41), a, 8);  // 'A'
  std::memcpy(expected.Cell(0x42), b, 8);  // 'B'
  EXPECT_EQ(FirstDifference(read, expected), -1);

  // Cleared so that the comparison below sees the lines of the next read only.
  messages.clear();
  // The default layout covers all 256 codes, so the same 16 values are now too few: 256 x 8 =
  // 2048.
  EXPECT_EQ(ReadCArrayFont(reinterpret_cast<const uint8_t*>(text.data()), text.size(), FontLayout(),
                           {}, &read, &messages),
            -1);
  EXPECT_EQ(English(messages), Lines{"the list holds 16 values, must be 2048"});
  layout.last = 'C';
  messages.clear();
  EXPECT_EQ(ReadCArrayFont(reinterpret_cast<const uint8_t*>(text.data()), text.size(), layout, {},
                           &read, &messages),
            -1);
  EXPECT_EQ(English(messages), Lines{"the list holds 16 values, must be 24 (3 codes x 8)"});
}

TEST(CArrayReader, BlocksOfTheStoredBytesOfTheSizeGiven) {
  // The list written here from the font's pixels in a rows order (ceil(W / 8) bytes a row, bit 7
  // left) and in a columns order by column (ceil(H / 8) bytes a column, bit 0 top).
  struct Case {
    int width, height;
    bool columns;
    int valuesLess;  // values left out of the list
    Lines messages;  // empty: read
  };
  const Case cases[] = {
      {8, 8, false, 0, {}},
      {8, 16, false, 0, {}},
      {12, 6, false, 0, {}},
      {1, 1, false, 0, {}},
      {8, 16, true, 0, {}},
      {5, 7, true, 0, {}},
      {255, 3, false, 0, {}},
      {3, 255, true, 0, {}},
      {8,
       16,
       false,
       1,
       {"the list holds 4095 values, must be 4096 (256 codes x 16 bytes of a 8 x "
        "16 cell)"}},
      {12,
       6,
       true,
       16,
       {"the list holds 3056 values, must be 3072 (256 codes x 12 bytes of a 12 x "
        "6 cell)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.width << " x " << c.height << (c.columns ? " columns" : ""));
    const Font font = ScrambledFont(51, c.width, c.height);
    std::string text = "const unsigned char font[] = {";
    for (int code = 0; code < kGlyphCount; ++code) {
      // One loop writes both orders. A line is a row or a column, and `along` is the number of
      // pixels in it: for 5 x 7 by columns there are 5 lines of 7 pixels, one byte each.
      const int lines = c.columns ? c.width : c.height;
      const int along = c.columns ? c.height : c.width;
      for (int line = 0; line < lines; ++line) {
        for (int b = 0; b < (along + 7) / 8; ++b) {
          unsigned byte = 0;
          for (int bit = 0; bit < 8 && 8 * b + bit < along; ++bit) {
            const int x = c.columns ? line : 8 * b + bit;
            const int y = c.columns ? 8 * b + bit : line;
            // In rows the first pixel is the highest bit, in columns the lowest, in keeping with
            // the LsbFirst layout set below for columns.
            if (pixmora_test::Ink(font, code, x, y)) byte |= c.columns ? 1u << bit : 0x80u >> bit;
          }
          text += std::to_string(byte) + ",";
        }
      }
    }
    // Takes values off the end. The search starts before the last comma, finds the one ahead of it
    // and keeps the text up to there: "12,7," becomes "12,".
    for (int k = 0; k < c.valuesLess; ++k) text.resize(text.rfind(',', text.size() - 2) + 1);
    text += "};\n";
    FontLayout layout;
    if (c.columns) {
      layout.order = DataOrder::ColumnsFromLeft;
      layout.bitOrder = BitOrder::LsbFirst;
      // For cells taller than 8 this puts all bytes of one column together, which is the order in
      // which the list above was written.
      layout.columnBytes = ColumnBytes::ByColumn;
    }
    Font read;
    FontMessages raw;
    const int result = ReadCArrayFont(reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                                      layout, {c.width, c.height}, &read, &raw);
    // The count in the message follows from the cell. 12 x 6 by columns is 12 columns of one byte,
    // so 256 x 12 = 3072 values are needed, and 16 fewer leave 3056.
    EXPECT_EQ(English(raw), c.messages);
    if (c.messages.empty()) {
      ASSERT_EQ(result, 0);
      EXPECT_EQ(read.Size(), font.Size());
      EXPECT_EQ(FirstDifference(read, font), -1);
    } else {
      EXPECT_EQ(result, -1);
    }
  }
}

TEST(CArrayReader, RefusesBadValuesNamingTheirLine) {
  struct Case {
    std::string text;
    std::string message;
  };
  // These lists are all far shorter than a font, yet no message speaks of the count: a bad value
  // or a broken list is reported first. A number too large for 32 bits is reported as 4294967295
  // and must not wrap round to something that looks like a byte. A zero in front makes 09 octal,
  // where 9 is no digit.
  const Case cases[] = {
      {"x = {\n1,\n256,\n};", "line 3: value 256 is outside 0-255"},
      {"x = {\n -1 };", "line 2: value -1 is outside 0-255"},
      {"x = {\n 0x1FFFFFFFFFFFFFFFFFFFF };", "line 2: value 4294967295 is outside 0-255"},
      {"x = { 1, two };", "line 1: 'two' is not a number"},
      {"x = { 1, 09 };", "line 1: '09' is not a number"},
      {"x = { 1 2 };", "line 1: a comma is missing between two values"},
      {"x = { 1,, 2 };", "line 1: a comma without a value before it"},
      {"x = { 1, \"s\" };", "line 1: '\\x22' where a byte value was expected"},
      {"x = { 'ab' };", "line 1: malformed character literal"},
      {"x = {\n 1, \x01 };", "line 2: '\\x01' where a byte value was expected"},
      {"x = { 1, /* open", "line 1: comment never closed"},
      {"x = { 1, 2", "the list opened by '{' is never closed"},
      {"int x = 3;", "no brace-enclosed list of byte values"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ExpectRefusal(ReadC, Bytes(c.text), {c.message});
  }
}

TEST(CArrayReader, OctalAndHexadecimalEscapesTakeTheirDigitsAndNoMore) {
  struct Case {
    const char* literal;
    // The int can hold -1, which no byte is, to mark a literal that must be refused.
    int value;  // -1: refused with the message
    const char* message;
  };
  // An octal escape stops after three digits, so in '\0101' the last 1 is a second character and
  // the literal is malformed. A hexadecimal one has no such limit, so '\x100' is well formed but
  // its value 256 is too large.
  const Case cases[] = {
      {"'\\7'", 7, nullptr},
      {"'\\77'", 63, nullptr},
      {"'\\101'", 65, nullptr},
      {"'\\377'", 255, nullptr},
      {"'\\0101'", -1, "line 1: malformed character literal"},  // an escape takes three digits
      {"'\\400'", -1, "line 1: value 256 is outside 0-255"},
      {"'\\18'", -1, "line 1: malformed character literal"},  // 8 is no octal digit
      {"'\\x41'", 65, nullptr},
      {"'\\x041'", 65, nullptr},  // a hexadecimal escape takes every digit
      {"'\\x100'", -1, "line 1: value 256 is outside 0-255"},
      {"'\\x'", -1, "line 1: malformed character literal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.literal);
    std::string text = std::string("x = { ") + c.literal;
    // Zeros fill the list up to 2048 values. A literal that is read right then gives a whole font,
    // and one that is refused cannot be blamed on the count.
    for (int i = 1; i < 2048; ++i) text += ", 0";
    text += " };";
    if (c.value < 0) {
      ExpectRefusal(ReadC, Bytes(text), {c.message});
      continue;
    }
    // The first value of the list is the top row of code 0, so the rest of the font stays blank.
    Font expected{};
    *expected.Row(0, 0) = static_cast<uint8_t>(c.value);
    ExpectFont(ReadC, Bytes(text), expected);
  }
}

TEST(ImageReader, InkIsDarkerThanMiddleGreyOverWhite) {
  struct Case {
    Rgba pixel;
    bool ink;
  };
  // 299 R + 587 G + 114 B against 128000, each channel first taken over white:
  // c a / 255 + 255 (255 - a) / 255.
  const Case cases[] = {
      {{127, 128, 128, 255}, true},   // 127999.xx: 299*127 + 701*128 = 127701
      {{128, 128, 128, 255}, false},  // exactly 128000
      {{0, 0, 255, 255}, true},       // pure blue: 29070
      {{255, 255, 0, 255}, false},    // yellow: 226950
      {{0, 0, 0, 0}, false},          // fully transparent black is background
      {{0, 0, 0, 128}, true},         // over white: 127.0 each
      {{0, 0, 0, 127}, false},        // over white: 128.0 each
      {{255, 255, 255, 255}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.pixel.r} << "," << int{c.pixel.g} << ","
                                    << int{c.pixel.b} << "," << int{c.pixel.a});
    // The three weights add up to 1000, so a grey of level v weighs 1000 v and the border lies at
    // 128. Black at alpha 128 becomes 127 over white and is ink. At alpha 127 it becomes 128,
    // which is no longer below the border.
    EXPECT_EQ(IsInk(c.pixel.r, c.pixel.g, c.pixel.b, c.pixel.a), c.ink);
  }
}

TEST(ImageReader, EveryPngAndBmpKindInBothLayoutsGivesTheFont) {
  const Font font = ScrambledFont(21);
  const Rgba black = {0, 0, 0, 255};
  const Rgba white = {255, 255, 255, 255};
  // Both colours have to fall on the right side of middle grey: navy weighs 114 x 128 = 14592, and
  // this yellow 299 x 255 + 587 x 240 = 217125, against the border of 128000.
  const Rgba navy = {0, 0, 128, 255};
  const Rgba yellow = {255, 240, 0, 255};
  const Rgba clear = {0, 0, 0, 0};
  // Black at alpha 200 over white gives 55 in each channel, still ink, while fully clear black
  // turns into white. Without the alpha both would be the same black.
  const Rgba shadow = {0, 0, 0, 200};
  for (bool grid : {false, true}) {
    struct Case {
      const char* what;
      std::vector<uint8_t> file;
    };
    const Picture plain = DrawFont(font, grid, black, white);
    const Picture coloured = DrawFont(font, grid, navy, yellow);
    const Picture seeThrough = DrawFont(font, grid, shadow, clear);
    // The numbers given to PngFile are the colour type and the bit depth of the PNG format: 0
    // grey, 2 RGB, 3 palette, 4 grey with alpha, 6 RGB with alpha. Grey kinds get the black and
    // white drawing, and kinds with an alpha channel the transparent one. The BMP kinds cover rows
    // stored from the bottom and from the top.
    const Case cases[] = {
        {"PNG grey 1 bit", PngFile(plain, 0, 1)},
        {"PNG grey 2 bits", PngFile(plain, 0, 2)},
        {"PNG grey 4 bits", PngFile(plain, 0, 4)},
        {"PNG grey 8 bits", PngFile(plain, 0, 8)},
        {"PNG grey 16 bits", PngFile(plain, 0, 16)},
        {"PNG RGB 8 bits", PngFile(coloured, 2, 8)},
        {"PNG RGB 16 bits", PngFile(coloured, 2, 16)},
        {"PNG palette 1 bit", PngFile(coloured, 3, 1)},
        {"PNG palette 4 bits", PngFile(coloured, 3, 4)},
        {"PNG palette 8 bits, transparent", PngFile(seeThrough, 3, 8)},
        {"PNG grey and alpha", PngFile(seeThrough, 4, 8)},
        {"PNG grey and alpha 16 bits", PngFile(seeThrough, 4, 16)},
        {"PNG RGBA", PngFile(seeThrough, 6, 8)},
        {"PNG RGBA 16 bits", PngFile(seeThrough, 6, 16)},
        {"BMP 4 bits", BmpFile(coloured, 4, false)},
        {"BMP 8 bits top-down", BmpFile(coloured, 8, true)},
        {"BMP 24 bits", BmpFile(coloured, 24, false)},
        {"BMP 24 bits top-down", BmpFile(plain, 24, true)},
        {"BMP 32 bits", BmpFile(coloured, 32, false)},
        {"1-bit strip as written",
         WriteBmpFont(font, grid ? SheetLayout::Grid : SheetLayout::Strip)},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << (grid ? ", grid" : ", strip"));
      ExpectFont(ReadImage, c.file, font);
    }
  }
}

TEST(ImageReader, StripsAndSheetsOfEverySizeTheirsOrGiven) {
  struct Case {
    int width, height;  // of the font's cells
    bool grid;
    CellSize cell;   // --size
    Lines messages;  // empty: read
  };
  // Without a size the reader derives the cells from the picture, up to 64 pixels a side. Cells of
  // 65 x 2 in a strip make 256 x 65 = 16640 columns, which is refused unless the size is given.
  // The picture of 256 x 32 divides both ways, as 256 / 256 by 32 and as 256 / 16 by 32 / 16, and
  // the reader must ask and not choose.
  const Case cases[] = {
      {8, 8, false, {}, {}},
      {8, 8, true, {}, {}},
      {1, 1, false, {}, {}},
      {1, 1, true, {}, {}},
      {6, 13, false, {}, {}},
      {5, 7, true, {}, {}},
      {64, 64, true, {}, {}},
      {64, 64, false, {}, {}},
      {12, 24, true, {12, 24}, {}},
      {65, 2, false, {65, 2}, {}},
      {255, 255, true, {255, 255}, {}},
      {255, 2, false, {255, 2}, {}},
      {65,
       2,
       false,
       {},
       {"image is 16640 x 2 pixels, neither a strip of 256 cells nor a sheet of "
        "16 x 16 cells of 1-64 pixels a side (2048 x 8 or 128 x 128 for 8 x 8 "
        "cells; larger cells need --size)"}},
      // 256 x 32: a strip of 1 x 32 cells or a sheet of 16 x 2.
      {1,
       32,
       false,
       {},
       {"image of 256 x 32 pixels reads as a strip of 1 x 32 cells or a sheet "
        "of 16 x 16 cells of 16 x 2: give --size"}},
      {1, 32, false, {1, 32}, {}},
      {8,
       8,
       true,
       {8, 16},
       {"image is 128 x 128 pixels, must be 2048 x 16 (a strip) or 128 x 256 "
        "(16 x 16 cells) for cells of 8 x 16"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.width << " x " << c.height << (c.grid ? " sheet" : " strip") << " in "
                 << c.cell.width << " x " << c.cell.height);
    const Font font = ScrambledFont(41, c.width, c.height);
    const std::vector<uint8_t> file =
        PngFile(DrawFont(font, c.grid, {0, 0, 0, 255}, {255, 255, 255, 255}), 0, 1);
    Font read;
    FontMessages raw;
    const int result = ReadPictureFont(file.data(), file.size(), c.cell, &read, &raw);
    EXPECT_EQ(English(raw), c.messages);
    if (c.messages.empty()) {
      ASSERT_EQ(result, 0);
      EXPECT_EQ(FirstDifference(read, font), -1);
      EXPECT_EQ(read.Size(), font.Size());
    } else {
      EXPECT_EQ(result, -1);
    }
  }
  // The 256 x 32 picture in the page's words.
  const std::vector<uint8_t> ambiguous =
      PngFile(DrawFont(ScrambledFont(1, 1, 32), false, {0, 0, 0, 255}, {255, 255, 255, 255}), 0, 1);
  Font read;
  FontMessages raw;
  ASSERT_EQ(ReadPictureFont(ambiguous.data(), ambiguous.size(), {}, &read, &raw), -1);
  ASSERT_EQ(raw.size(), 1u);
  // The same message has other words for the page, which has no --size option but a field to
  // choose from.
  EXPECT_EQ(MessageText(raw[0], {MessageLanguage::English, FrontEnd::Page}),
            "image of 256 x 32 pixels reads as a strip of 1 x 32 cells or a sheet of 16 x 16 cells "
            "of 16 x 2: choose a Size");
}

TEST(ImageReader, RefusesOtherSizesNamingTheSizeFound) {
  // A width of 200 is a multiple of neither 256 nor 16, so the picture can be neither a strip nor
  // a sheet.
  Picture picture{200, 64, std::vector<Rgba>(200 * 64, Rgba{255, 255, 255, 255})};
  const std::string wrongSize =
      "image is 200 x 64 pixels, neither a strip of 256 cells nor a sheet of 16 x 16 cells of "
      "1-64 pixels a side (2048 x 8 or 128 x 128 for 8 x 8 cells; larger cells need --size)";
  ExpectRefusal(ReadImage, PngFile(picture, 0, 8), {wrongSize});
  ExpectRefusal(ReadImage, BmpFile(picture, 24, false), {wrongSize});
  ExpectRefusal(ReadImage, Bytes("GIF89a"), {"not a BMP or PNG image"});
  // A critical chunk the decoder does not know, named with a line feed: the name is shown
  // escaped, so that the message stays one line.
  std::vector<uint8_t> odd = PngFile(DrawFont(Font{}, true, {}, {}), 0, 8);
  // A PNG chunk is a length, a four-letter type, the data and a CRC. This one has no data. The
  // capital letter at the start of its type marks it as critical, so a decoder that does not know
  // it may not skip it.
  const uint8_t chunk[] = {0, 0, 0, 0, 'A', '\n', 'x', 'y', 0, 0, 0, 0};
  // Goes in after the 8-byte signature and the header chunk, which takes 4 + 4 + 13 + 4 = 25
  // bytes, as that chunk has to come first.
  odd.insert(odd.begin() + 8 + 25, chunk, chunk + sizeof chunk);
  ExpectRefusal(ReadImage, odd, {"image cannot be decoded: A\\x0Axy PNG chunk not known"});
  std::vector<uint8_t> cut = PngFile(DrawFont(Font{}, true, {}, {}), 0, 8);
  cut.resize(cut.size() / 2);
  Font font;
  FontMessages messages;
  EXPECT_EQ(ReadPictureFont(cut.data(), cut.size(), {}, &font, &messages), -1);
  ASSERT_EQ(messages.size(), 1u);
  const std::string line = MessageText(messages[0], {});
  // Searching from position 0 only tells whether the line starts with this text. The rest comes
  // from the decoder and is left open.
  EXPECT_EQ(line.rfind("image cannot be decoded: ", 0), 0u) << line;
}

TEST(DrawnFonts, ARangePast255PutsCellIAtCodeFirstPlusI) {
  // 384 codes from 0x180: the 256 cells of the drawing, then 128 blank codes.
  const Font font = ScrambledFont(41);
  FontLayout layout;
  // Both ends belong to the range: 0x2FF - 0x180 + 1 = 384 codes.
  layout.first = 0x180;
  layout.last = 0x2FF;
  struct Case {
    const char* what;
    FontFormat format;
    std::vector<uint8_t> file;
    CellSize cell;
  };
  const Case cases[] = {
      {"PNG strip",
       FontFormat::Picture,
       PngFile(DrawFont(font, false, {0, 0, 0, 255}, {255, 255, 255, 255}), 0, 1),
       {}},
      {"BMP sheet", FontFormat::Picture, WriteBmpFont(font, SheetLayout::Grid), {}},
      {"the dialog's strip", FontFormat::Bmp, WriteBmpFont(font, SheetLayout::Strip), {}},
      {"the dialog's strip in 10 x 12 cells",
       FontFormat::Bmp,
       WriteBmpFont(font, SheetLayout::Strip),
       {10, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReadRequest request;
    request.layout = layout;
    request.cell = c.cell;
    // The range goes into the request twice, as the layout and as the plan of codes, and the two
    // are kept the same here.
    request.plan = CodePlan::Numbered(layout);
    Font read;
    FontMessages messages;
    ASSERT_EQ(ReadFontAs(c.format, c.file.data(), c.file.size(), request, &read, &messages), 0);
    ASSERT_EQ(read.first, 0x180);
    ASSERT_EQ(read.count, 384);
    ASSERT_EQ(read.Size(), (c.cell.Given() ? c.cell : CellSize{8, 8}));
    for (int code = 0x180; code <= 0x2FF; ++code) {
      for (int y = 0; y < read.height; ++y) {
        for (int x = 0; x < read.width; ++x) {
          const bool ink =
              code < 0x280 && x < 8 && y < 8 && pixmora_test::Ink(font, code - 0x180, x, y);
          ASSERT_EQ(read.Pixel(code, x, y), ink) << "code " << code << " x " << x << " y " << y;
        }
      }
    }
  }
}

TEST(DrawnFonts, CellsTooLargeForTheRangesCodesAreRefused) {
  // A strip of 256 cells of 255 x 255 read for the 65536 codes: 32 bytes a row.
  const std::vector<uint8_t> file = WriteBmpFont(Font(255, 255), SheetLayout::Strip);
  FontLayout layout;
  layout.first = 0;
  // The whole range of 65536 codes is needed to pass the limit: 255 pixels take 32 bytes, so a
  // cell is 32 x 255 = 8160 bytes, and the 256 cells of the drawing alone would fit with ease.
  layout.last = 0xFFFF;
  ReadRequest request;
  request.layout = layout;
  request.cell = {255, 255};
  request.plan = CodePlan::Numbered(layout);
  Font read;
  FontMessages messages;
  EXPECT_EQ(ReadFontAs(FontFormat::Picture, file.data(), file.size(), request, &read, &messages),
            -1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(MessageText(messages[0], {}),
            "65536 codes in cells of 255 x 255 would take " + std::to_string(65536ull * 32 * 255) +
                " bytes, more than the 67108864 (64 MiB) held at most");
}

TEST(CellFit, TheCellsGivenKeepTheFontsCodesAndCharacters) {
  Font font(5, 7);
  font.SetCodes(0x100, 3);
  font.SetPixel(0x102, 4, 6, true);
  // Code 0x102 stands for two characters and 0x101 for none, so the test notices if fitting keeps
  // one entry per code or invents one.
  font.characters = {{0x100, 0x41}, {0x102, 0x42}, {0x102, 0x391}};
  FontMessages messages;
  // The font is changed in place: the pixel at (4, 6) stays there, and the cell grows to the right
  // and downwards.
  ASSERT_EQ(FitToCell({8, 8}, &font, &messages), 0);
  EXPECT_EQ(font.Size(), (CellSize{8, 8}));
  EXPECT_EQ(font.first, 0x100);
  EXPECT_EQ(font.count, 3);
  EXPECT_EQ(font.characters,
            (std::vector<CodeCharacter>{{0x100, 0x41}, {0x102, 0x42}, {0x102, 0x391}}));
  for (int code = 0x100; code <= 0x102; ++code) {
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(font.Pixel(code, x, y), code == 0x102 && x == 4 && y == 6) << code;
      }
    }
  }
  // Cut ink names the code past 255 in its digits.
  ASSERT_EQ(FitToCell({4, 8}, &font, &messages), -1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(MessageText(messages[0], {}).find("102H"), std::string::npos)
      << MessageText(messages[0], {});
}

TEST(BmpWriter, WritesTheStripTheDialogLoadsAndTheSheet) {
  const Font font = ScrambledFont(33);
  for (SheetLayout layout : {SheetLayout::Strip, SheetLayout::Grid}) {
    const bool grid = layout == SheetLayout::Grid;
    SCOPED_TRACE(grid ? "grid" : "strip");
    std::vector<uint8_t> file = WriteBmpFont(font, layout);
    const uint32_t width = grid ? 128 : 2048;
    const uint32_t height = grid ? 128 : 8;
    // Rows are 256 or 16 bytes long. Both are multiples of four, so the padding that BMP asks for
    // at the end of a row does not come into it.
    const uint32_t stride = width / 8;
    // The header field by field: file header, 40-byte information header, palette of white
    // then black.
    std::vector<uint8_t> expected = {'B', 'M'};
    auto put = [&](uint32_t v, int n) {
      for (int i = 0; i < n; ++i) expected.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    // 62 bytes come before the pixels: 14 of file header, 40 of information header and two palette
    // entries of 4 bytes.
    put(62 + stride * height, 4);
    put(0, 4);
    put(62, 4);
    put(40, 4);
    put(width, 4);
    put(height, 4);
    put(1, 2);
    put(1, 2);
    put(0, 4);
    put(stride * height, 4);
    put(2835, 4);
    put(2835, 4);
    put(2, 4);
    put(2, 4);
    put(0x00FFFFFF, 4);
    put(0x00000000, 4);
    ASSERT_EQ(file.size(), 62 + stride * height);
    EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 62), expected);
    // Pixel (x, y) of cell n, bottom-up rows, index 1 for ink.
    for (int code = 0; code < kGlyphCount; ++code) {
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
          // In the sheet a cell stands at column code % 16 and row code / 16. Cell 17 thus starts
          // at (8, 8), while in the strip it starts at (136, 0).
          const uint32_t px = grid ? code % 16 * 8 + x : code * 8 + x;
          const uint32_t py = grid ? code / 16 * 8 + y : y;
          // The bottom row of a BMP is stored first, so row py is found height - 1 - py rows into
          // the data. The leftmost pixel of a byte is its highest bit.
          const uint8_t byte = file[62 + (height - 1 - py) * stride + px / 8];
          ASSERT_EQ((byte >> (7 - px % 8)) & 1, pixmora_test::Ink(font, code, x, y) ? 1 : 0)
              << "cell " << code << " x " << x << " y " << y;
        }
      }
    }
  }
  // The strip passes the dialog's checks and loads back as the font.
  std::vector<uint8_t> strip = WriteBmpFont(font, SheetLayout::Strip);
  // The three buffers are shared by the tests and are filled in this order: the header is read
  // from the loaded bytes, the check needs the header, and gathering needs both.
  LoadImageBytes(strip.data(), strip.size(), &pixmora_test::g_imageBuffer);
  ReadHeaderFields(pixmora_test::g_imageBuffer, &pixmora_test::g_headerFields);
  ASSERT_EQ(CheckImage(pixmora_test::g_headerFields, &pixmora_test::g_checkMessages), 0);
  Font gathered;
  GatherFont(pixmora_test::g_imageBuffer, pixmora_test::g_headerFields, &gathered);
  EXPECT_EQ(FirstDifference(gathered, font), -1);
}

TEST(FontFormats, EachFormatRecognisesItsOwnFilesAndNoOther) {
  const Font font = ScrambledFont(2);
  std::vector<uint8_t> stored(2048);
  StoreFont(font, FontLayout(), stored.data());
  const Picture sheet = DrawFont(font, true, {0, 0, 0, 255}, {255, 255, 255, 255});
  struct Sample {
    FontFormat format;
    std::vector<uint8_t> file;
  };
  // The two BMP files differ only in how the cells are placed, yet the strip must be recognised as
  // Bmp and the sheet as Picture. Compressed fonts are listed to show that the format is found
  // from the contents under the gzip layer. Auto is the answer for a file that is none of these.
  const Sample samples[] = {
      {FontFormat::Bmp, WriteBmpFont(font, SheetLayout::Strip)},
      {FontFormat::Picture, WriteBmpFont(font, SheetLayout::Grid)},
      {FontFormat::Picture, PngFile(sheet, 0, 8)},
      {FontFormat::Psf, PsfFile(font, 2, 256)},
      {FontFormat::Psf, Gzip(PsfFile(font, 1, 256))},
      {FontFormat::Bdf, Bytes(BdfFile(font))},
      {FontFormat::Pcf, PcfFile(font, PcfStorage())},
      {FontFormat::Pcf, Gzip(PcfFile(font, PcfStorage()))},
      {FontFormat::C, Bytes(CArraySource(stored, Literal::Hex, true))},
      {FontFormat::TrueType, pixmora_test::TrueTypeFile(font)},
      {FontFormat::TrueType, pixmora_test::TrueTypeFile(font, 2)},
      {FontFormat::Auto, Bytes("plain text, no font")},
  };
  // Every named format of the table is among the samples.
  for (const FontFormatInfo& info : kFontFormats) {
    bool sampled = false;
    // A format added to kFontFormats without a sample here fails the test, so the table and the
    // samples have to grow together.
    for (const Sample& s : samples) sampled = sampled || s.format == info.format;
    EXPECT_TRUE(sampled) << info.name;
    EXPECT_EQ(FindFontFormat(info.name), &info);
  }
  for (const Sample& s : samples) {
    SCOPED_TRACE(FontFormatOf(s.format).name);
    EXPECT_EQ(RecogniseFontFormat(s.file.data(), s.file.size()), s.format);
    // There is nothing to read in a file that was not recognised.
    if (s.format == FontFormat::Auto) continue;
    Font read;
    FontMessages messages;
    // An outline font is rendered at the cells' height; the other formats have sizes of their
    // own.
    ReadRequest request;
    // Set for every format. The drawing must come out with the same cells from each of them, which
    // for an outline needs the pixel size of the source.
    request.outline.pixelSize = font.height;
    ASSERT_EQ(ReadFontAs(s.format, s.file.data(), s.file.size(), request, &read, &messages), 0)
        << testing::PrintToString(English(messages));
    EXPECT_EQ(FirstDifference(read, font), -1);
  }
  EXPECT_EQ(FindFontFormat("gif"), nullptr);
}

// --- Which character each glyph is: PSF Unicode tables, BDF and PCF registries ---

// A plan over the codes of `layout` whose code c takes the glyph of wanted(c).
CodePlan PlanOf(const FontLayout& layout, const std::function<uint32_t(int)>& wanted) {
  // Made only to learn the first and last code of the range. The plan that is returned goes by
  // character.
  const CodePlan numbered = CodePlan::Numbered(layout);
  std::vector<uint32_t> characters;
  for (int code = numbered.first(); code <= numbered.last(); ++code) {
    // The list has one entry per code in rising order: its entry i belongs to code first + i. A
    // code that wants no glyph gets kNoCharacter and is not left out.
    characters.push_back(wanted(code));
  }
  return CodePlan::ByCharacter(layout, std::move(characters));
}

FontLayout RangeOf(int first, int last) {
  FontLayout layout;
  layout.first = first;
  layout.last = last;
  return layout;
}

struct Read {
  // Starts as refused, so a read that never took place cannot pass for a success.
  int result = -1;
  Font font;
  Lines messages;
};
Read ReadWith(FontFormat format, const std::vector<uint8_t>& file, const CodePlan& plan,
              CellSize cell = {}) {
  Read read;
  ReadRequest request;
  request.cell = cell;
  // Only the plan carries the codes here and the layout keeps its defaults, so these tests depend
  // on the reader following the plan.
  request.plan = plan;
  FontMessages messages;
  read.result = ReadFontAs(format, file.data(), file.size(), request, &read.font, &messages);
  read.messages = English(messages);
  return read;
}

bool SameCell(const Font& a, int codeA, const Font& b, int codeB) {
  // The sizes come first because the byte count of the first cell is used for both.
  return a.Size() == b.Size() && std::memcmp(a.Cell(codeA), b.Cell(codeB), a.CellBytes()) == 0;
}
bool BlankCell(const Font& font, int code) {
  for (size_t i = 0; i < font.CellBytes(); ++i) {
    if (font.Cell(code)[i] != 0) return false;
  }
  return true;
}

std::vector<CodeCharacter> CharactersAt(const Font& font, int code) {
  // The result is a pair of begin and end within the font's own list. Copying the entries lets a
  // test compare them as a whole, and an empty range stands for a code without characters.
  const auto range = CharactersOf(font, code);
  return std::vector<CodeCharacter>(range.first, range.second);
}

TEST(PsfReader, UnicodeTableGivesEachCodeTheGlyphOfItsCharacter) {
  const Font source = ScrambledFont(17);
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
  };
  const Case cases[] = {
      {"PSF1 of 256", PsfWithUnicodeTable(PsfFile(source, 1, 256), 1, 256)},
      {"PSF1 of 512", PsfWithUnicodeTable(PsfFile(source, 1, 512), 1, 512)},
      {"PSF2 of 256", PsfWithUnicodeTable(PsfFile(source, 2, 256), 2, 256)},
      {"gzip PSF2 of 512", Gzip(PsfWithUnicodeTable(PsfFile(source, 2, 512), 2, 512))},
  };
  // Code c takes the glyph of U+0400 + (c ^ 0x5A); 0x30 'A', glyph 0x41's other character;
  // 0x31 U+030A, only in a sequence; 0x32 none.
  const CodePlan plan = PlanOf(FontLayout(), [](int code) -> uint32_t {
    // XOR with 0x5A gives each code another glyph and uses each once, so taking glyphs by number
    // would show at once: code 0x10 wants U+044A, which is glyph 0x4A. The three codes handled
    // first leave that pattern.
    if (code == 0x30) return 'A';
    if (code == 0x31) return kRingAbove;
    if (code == 0x32) return kNoCharacter;
    return kTableBase + static_cast<uint32_t>(code ^ 0x5A);
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Read read = ReadWith(FontFormat::Psf, c.file, plan);
    ASSERT_EQ(read.result, 0) << testing::PrintToString(read.messages);
    for (int code = 0; code < kGlyphCount; ++code) {
      if (code >= 0x30 && code <= 0x32) continue;
      EXPECT_TRUE(SameCell(read.font, code, source, code ^ 0x5A)) << code;
    }
    EXPECT_TRUE(SameCell(read.font, 0x30, source, 'A'));
    // A character that occurs only as part of a sequence is not the glyph of that character alone,
    // so the code stays blank and is not an error.
    EXPECT_TRUE(BlankCell(read.font, 0x31));
    EXPECT_TRUE(BlankCell(read.font, 0x32));
    // Glyph 0x41 stands for U+0441 as well, but the code notes only the character it was given
    // for.
    EXPECT_EQ(CharactersAt(read.font, 0x30), (std::vector<CodeCharacter>{{0x30, 'A'}}));
    EXPECT_EQ(CharactersAt(read.font, 0x10),
              (std::vector<CodeCharacter>{{0x10, kTableBase + (0x10 ^ 0x5A)}}));
    EXPECT_TRUE(CharactersAt(read.font, 0x31).empty());
  }
}

TEST(PsfReader, NumberedWithATableKeepsTheCellsAndNotesTheCharacters) {
  const Font source = ScrambledFont(18);
  for (int version : {1, 2}) {
    SCOPED_TRACE(version);
    const Read read =
        ReadWith(FontFormat::Psf, PsfWithUnicodeTable(PsfFile(source, version, 256), version, 256),
                 CodePlan());
    ASSERT_EQ(read.result, 0) << testing::PrintToString(read.messages);
    EXPECT_EQ(FirstDifference(read.font, source), -1);
    EXPECT_EQ(CharactersAt(read.font, 'A'),
              (std::vector<CodeCharacter>{{'A', kTableBase + 'A'}, {'A', 'A'}}));
    EXPECT_EQ(CharactersAt(read.font, 0xFF), (std::vector<CodeCharacter>{{0xFF, 0x4FF}}));
  }
}

// A PSF 2 font of `count` glyphs of 8 x 8 whose glyph n is cell n % 256 of fonts[n / 256].
std::vector<uint8_t> Psf2Of(const std::vector<Font>& fonts, size_t count) {
  std::vector<uint8_t> file = PsfFile(fonts[0], 2, 256);
  // Keeps just the 32 bytes of the header, whose glyph size and cell are right already. The count
  // at byte 16 is then replaced and the glyphs are added anew.
  file.resize(32);
  for (int i = 0; i < 4; ++i) file[16 + i] = static_cast<uint8_t>(count >> (8 * i));
  for (size_t n = 0; n < count; ++n) {
    // The fonts are used in turn when there are more glyphs than they hold. With two of them,
    // glyph 0xFFFF is cell 0xFF of the second, as 255 is odd, and glyph 0x10000 is cell 0 of the
    // first again.
    const Font& font = fonts[n / 256 % fonts.size()];
    const uint8_t* cell = font.Cell(static_cast<int>(n % 256));
    file.insert(file.end(), cell, cell + 8);
  }
  return file;
}

TEST(PsfReader, GlyphsPast255AreTheCodesOfRangesBeyondUpTo0xFFFF) {
  const Font low = ScrambledFont(21);
  const Font high = ScrambledFont(22);
  const std::vector<uint8_t> file512 = Psf2Of({low, high}, 512);
  {
    // Codes 0x180-0x27F: glyphs 0x180-0x1FF, then past the last glyph, blank.
    const Read read = ReadWith(FontFormat::Psf, file512, CodePlan::Numbered(RangeOf(0x180, 0x27F)));
    ASSERT_EQ(read.result, 0) << testing::PrintToString(read.messages);
    EXPECT_EQ(read.font.first, 0x180);
    EXPECT_EQ(read.font.count, 256);
    for (int code = 0x180; code <= 0x1FF; ++code) {
      // Glyph 0x180 is cell 0x80 of the second font, hence code - 0x100.
      EXPECT_TRUE(SameCell(read.font, code, high, code - 0x100)) << code;
    }
    for (int code = 0x200; code <= 0x27F; ++code) EXPECT_TRUE(BlankCell(read.font, code)) << code;
  }
  {
    // In cells of a size given, each glyph at the top left of its cell, the characters kept.
    const Read read = ReadWith(FontFormat::Psf, PsfWithUnicodeTable(file512, 2, 512),
                               CodePlan::Numbered(RangeOf(0x100, 0x1FF)), {9, 10});
    ASSERT_EQ(read.result, 0) << testing::PrintToString(read.messages);
    EXPECT_EQ(read.font.Size(), (CellSize{9, 10}));
    for (int code = 0x100; code <= 0x1FF; ++code) {
      for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 9; ++x) {
          const bool ink = x < 8 && y < 8 && high.Pixel(code - 0x100, x, y);
          EXPECT_EQ(read.font.Pixel(code, x, y), ink) << code << " " << x << " " << y;
        }
      }
    }
    // Glyph 0x1FF has the character U+0400 + 0x1FF = U+05FF. Fitting the glyphs to another cell
    // must not lose it.
    EXPECT_EQ(CharactersAt(read.font, 0x1FF), (std::vector<CodeCharacter>{{0x1FF, 0x5FF}}));
  }
  {
    // By character through the table: glyph 0x100 + k is U+0500 + k, wanted in reverse.
    const FontLayout layout = RangeOf(0x100, 0x1FF);
    // Code 0x100 wants U+05FF, which is glyph 0x1FF, cell 0xFF of the second font. Code 0x1FF
    // wants U+0500 and gets cell 0.
    const CodePlan plan =
        PlanOf(layout, [](int code) { return kTableBase + 0x1FF - (code - 0x100); });
    const Read read = ReadWith(FontFormat::Psf, PsfWithUnicodeTable(file512, 2, 512), plan);
    ASSERT_EQ(read.result, 0) << testing::PrintToString(read.messages);
    for (int code = 0x100; code <= 0x1FF; ++code) {
      EXPECT_TRUE(SameCell(read.font, code, high, 0xFF - (code - 0x100))) << code;
    }
  }
  {
    // 65537 glyphs: glyph 0xFFFF is code 0xFFFF, the last; glyph 0x10000 is no code, yet its
    // character can be wanted.
    const size_t count = 0x10001;
    std::vector<uint8_t> file = Psf2Of({low, high}, count);
    // The lowest bit of the flags says that a Unicode table follows the glyphs. Without it the
    // entries added below would not be looked at.
    file[12] |= 1;
    for (size_t n = 0; n < count; ++n) {
      // Each glyph has an entry list closed by 0xFF, even when it is empty. The table is matched
      // to the glyphs by counting these marks, so none may be left out.
      std::string entries = n == 0xFFFF ? Utf8(0xB1) : n == 0x10000 ? Utf8(0x1F600) : "";
      file.insert(file.end(), entries.begin(), entries.end());
      file.push_back(0xFF);
    }
    const Read numbered =
        ReadWith(FontFormat::Psf, file, CodePlan::Numbered(RangeOf(0xFFFE, 0xFFFF)));
    ASSERT_EQ(numbered.result, 0) << testing::PrintToString(numbered.messages);
    EXPECT_TRUE(SameCell(numbered.font, 0xFFFF, high, 0xFF));  // glyph 0xFFFF of 65537
    EXPECT_TRUE(SameCell(numbered.font, 0xFFFE, high, 0xFE));
    EXPECT_EQ(CharactersAt(numbered.font, 0xFFFF), (std::vector<CodeCharacter>{{0xFFFF, 0xB1}}));
    // The two codes ask for the characters the other way round: 0xFFFE gets the glyph past the
    // last code, and 0xFFFF keeps its own.
    const CodePlan plan =
        PlanOf(RangeOf(0xFFFE, 0xFFFF), [](int code) { return code == 0xFFFE ? 0x1F600u : 0xB1u; });
    const Read byCharacter = ReadWith(FontFormat::Psf, file, plan);
    ASSERT_EQ(byCharacter.result, 0) << testing::PrintToString(byCharacter.messages);
    EXPECT_TRUE(SameCell(byCharacter.font, 0xFFFE, low, 0));  // glyph 0x10000
    EXPECT_TRUE(SameCell(byCharacter.font, 0xFFFF, high, 0xFF));
  }
}

TEST(PsfReader, RefusesTablesThatRunPastTheFileOrAreNotUtf8) {
  const Font source = ScrambledFont(19);
  const std::vector<uint8_t> psf2 = PsfWithUnicodeTable(PsfFile(source, 2, 256), 2, 256);
  const std::vector<uint8_t> psf1 = PsfWithUnicodeTable(PsfFile(source, 1, 256), 1, 256);
  const size_t tableAt = 32 + 256 * 8;  // glyph 0's entries: two bytes, then 0xFF
  // The PSF 2 file with glyph 0's two bytes of entries replaced.
  auto entries0 = [&](const std::string& bytes) {
    std::vector<uint8_t> file = psf2;
    // Glyph 0 is U+0400, D0 80 in UTF-8. Only these two bytes go and the end mark stays, so the
    // entries of the other glyphs are still counted right.
    file.erase(file.begin() + tableAt, file.begin() + tableAt + 2);
    file.insert(file.begin() + tableAt, bytes.begin(), bytes.end());
    return file;
  };
  auto cut = [](std::vector<uint8_t> file, size_t bytes) {
    file.resize(file.size() - bytes);
    return file;
  };
  const std::string past = "the Unicode table runs past the end of the file (";
  const std::string notUtf8 = "the Unicode table's entries of glyph 0 are not UTF-8 at byte ";
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    Lines messages;  // empty: read
  };
  const Case cases[] = {
      {"PSF2 without its last end mark",
       cut(psf2, 1),
       {past + std::to_string(psf2.size() - 1) + " bytes) in the entries of glyph 255"}},
      {"PSF1 without the last byte of its end mark",
       cut(psf1, 1),
       {past + std::to_string(psf1.size() - 1) + " bytes) in the entries of glyph 255"}},
      {"PSF1 without its last end mark",
       cut(psf1, 2),
       {past + std::to_string(psf1.size() - 2) + " bytes) in the entries of glyph 255"}},
      {"a character of three bytes cut by the file's end",
       [&] {
         // Takes off the two bytes of U+04FF and the end mark, then adds two of the three bytes of
         // another character. The file ends up one byte shorter than the good one, which is the
         // size in the message.
         std::vector<uint8_t> file = cut(psf2, 3);  // glyph 255: U+04FF and its end mark
         file.insert(file.end(), {0xE2, 0x82});
         return file;
       }(),
       {past + std::to_string(psf2.size() - 1) + " bytes) in the entries of glyph 255"}},
      {"a lone continuation byte", entries0("\x80"), {notUtf8 + std::to_string(tableAt)}},
      {"an overlong form of two bytes", entries0("\xC1\xBF"), {notUtf8 + std::to_string(tableAt)}},
      {"an overlong form of three bytes",
       entries0("\xE0\x9F\xBF"),
       {notUtf8 + std::to_string(tableAt)}},
      {"a surrogate", entries0("\xED\xA0\x80"), {notUtf8 + std::to_string(tableAt)}},
      {"past U+10FFFF", entries0("\xF4\x90\x80\x80"), {notUtf8 + std::to_string(tableAt)}},
      {"a lead byte of no character",
       entries0("\xF5\x80\x80\x80"),
       {notUtf8 + std::to_string(tableAt)}},
      {"a second byte that does not continue",
       entries0("\xD0"
                "A"),
       {notUtf8 + std::to_string(tableAt + 1)}},
      {"the least of three bytes", entries0("\xE0\xA0\x80"), {}},
      {"the least of four bytes", entries0("\xF0\x90\x80\x80"), {}},
      {"U+10FFFF", entries0("\xF4\x8F\xBF\xBF"), {}},
      {"a control character, well-formed", entries0("\xC2\x80"), {}},
  };
  // Refused where the codes take glyphs by character; numbered, the glyphs are read by index as
  // they were before tables were read, a damaged table saying no character.
  const CodePlan byCharacter = PlanOf(FontLayout(), [](int code) { return 0x400u + code; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Read read = ReadWith(FontFormat::Psf, c.file, byCharacter);
    // In the accepted cases glyph 0 no longer has U+0400, which code 0 wants. The read still
    // succeeds, as a character the font lacks is not damage.
    EXPECT_EQ(read.result, c.messages.empty() ? 0 : -1);
    EXPECT_EQ(read.messages, c.messages);
    const Read numbered = ReadWith(FontFormat::Psf, c.file, CodePlan());
    ASSERT_EQ(numbered.result, 0) << testing::PrintToString(numbered.messages);
    EXPECT_TRUE(numbered.messages.empty());
    // The characters must be missing exactly when the table is damaged: a table that is bad in one
    // place gives none at all, not the part before the fault.
    EXPECT_EQ(numbered.font.characters.empty(), !c.messages.empty());
    for (int code = 0; code < 256; ++code) EXPECT_TRUE(SameCell(numbered.font, code, source, code));
  }
}

TEST(PsfReader, WithoutATableRefusesCodesByCharacterSayingWhy) {
  const Font source = ScrambledFont(20);
  const Lines why = {
      "the PSF font has no Unicode table, so it does not say which character each glyph is, "
      "which --charset, --map and --missing need"};
  const CodePlan plan = PlanOf(FontLayout(), [](int code) { return static_cast<uint32_t>(code); });
  for (const std::vector<uint8_t>& file :
       {PsfFile(source, 1, 256), PsfFile(source, 2, 256), Gzip(PsfFile(source, 1, 512))}) {
    const Read read = ReadWith(FontFormat::Psf, file, plan);
    EXPECT_EQ(read.result, -1);
    EXPECT_EQ(read.messages, why);
    // Numbered, as ever.
    EXPECT_EQ(ReadWith(FontFormat::Psf, file, CodePlan()).result, 0);
  }
}

std::vector<uint8_t> BdfRegistry(const Font& font, const std::string& registry,
                                 const std::string& encoding) {
  return Bytes(BdfWithRegistry(font, registry, encoding));
}

std::vector<uint8_t> PcfWithRegistry(const Font& font, const std::string& registry,
                                     const std::string& encoding, uint32_t extraCode = 0) {
  // The character set is named by two properties, whose values are joined by a hyphen in messages,
  // as in KOI8-R. An extra code of 0 stands for no extra glyph.
  return PcfWithProperties(
      PcfFile(font, PcfStorage(), extraCode),
      {{"FONT", "-test-cells"}, {"CHARSET_REGISTRY", registry}, {"CHARSET_ENCODING", encoding}});
}

TEST(RegistryFonts, AKnownRegistryGivesEachEncodingItsCharacter) {
  const Font source = ScrambledFont(23);
  // Each registry with a character and the encoding that is that character there (as Python's
  // codecs give them).
  struct Case {
    const char* registry;
    const char* encoding;
    char16_t character;
    int encodingOfIt;
  };
  // The upper and lower case spellings of KOI8 must both be known. Each row gives the font's own
  // encoding of the character, which is where its glyph is looked for: in ISO8859-5 the letter Ж
  // is 0xB6, in KOI8-R it is 0xF6.
  const Case cases[] = {
      {"ISO10646", "1", u'°', 0xB0},      {"ISO8859", "5", u'Ж', 0xB6},
      {"ISO8859", "7", u'Ω', 0xD9},       {"KOI8", "R", u'Ж', 0xF6},
      {"koi8", "r", u'ё', 0xA3},          {"KOI8", "U", u'Ґ', 0xBD},
      {"JISX0201.1976", "0", u'ｱ', 0xB1}, {"microsoft", "cp1251", u'Ж', 0xC6},
      {"IBM", "CP437", u'°', 0xF8},       {"APPLE", "ROMAN", u'Ä', 0x80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.registry) + "-" + c.encoding);
    // Code 0x10 wants the character; code 0x41 wants 'A', which is 0x41 in each of them.
    const CodePlan plan = PlanOf(FontLayout(), [&](int code) -> uint32_t {
      return code == 0x10 ? c.character : code == 0x41 ? 'A' : kNoCharacter;
    });
    const std::pair<FontFormat, std::vector<uint8_t>> files[] = {
        {FontFormat::Bdf, BdfRegistry(source, c.registry, c.encoding)},
        {FontFormat::Pcf, PcfWithRegistry(source, c.registry, c.encoding)},
    };
    for (const auto& file : files) {
      SCOPED_TRACE(FontFormatOf(file.first).name);
      const Read read = ReadWith(file.first, file.second, plan);
      ASSERT_EQ(read.result, 0) << testing::PrintToString(read.messages);
      EXPECT_TRUE(SameCell(read.font, 0x10, source, c.encodingOfIt));
      EXPECT_TRUE(SameCell(read.font, 0x41, source, 0x41));
      for (int code = 0; code < kGlyphCount; ++code) {
        // The plan wants nothing for the other codes, so they must be blank even though the font
        // has a glyph at each of those numbers.
        if (code != 0x10 && code != 0x41) {
          EXPECT_TRUE(BlankCell(read.font, code)) << code;
        }
      }
      // Numbered, the cells are as ever, and each knows its character.
      const Read numbered = ReadWith(file.first, file.second, CodePlan());
      ASSERT_EQ(numbered.result, 0);
      EXPECT_EQ(FirstDifference(numbered.font, source), -1);
      // Read by number, the registry still says what each glyph is: the code equals the encoding
      // and notes the character that encoding has in the font's set.
      EXPECT_EQ(CharactersAt(numbered.font, c.encodingOfIt),
                (std::vector<CodeCharacter>{{c.encodingOfIt, c.character}}));
    }
  }
}

TEST(RegistryFonts, AKoi8RFontReadThroughIso8859Dash5) {
  const Font source = ScrambledFont(24);
  // ISO 8859-5's code of each character against KOI8-R's (Python's codecs).
  struct Pair {
    char16_t character;
    int iso;
    int koi8;
  };
  const Pair pairs[] = {{u'А', 0xB0, 0xE1}, {u'а', 0xD0, 0xC1}, {u'Ж', 0xB6, 0xF6},
                        {u'Ё', 0xA1, 0xB3}, {u'ё', 0xF1, 0xA3}, {u'A', 0x41, 0x41}};
  const CodePlan plan = PlanOf(FontLayout(), [&](int code) -> uint32_t {
    // Only the six codes listed ask for a character. Code 0xB6 asks for Ж, and the reader has to
    // look it up in KOI8-R and take the glyph at 0xF6. Had it used the code as the encoding, the
    // cell would be another letter.
    for (const Pair& pair : pairs) {
      if (pair.iso == code) return pair.character;
    }
    return kNoCharacter;
  });
  for (const auto& file : {std::make_pair(FontFormat::Bdf, BdfRegistry(source, "KOI8", "R")),
                           std::make_pair(FontFormat::Pcf, PcfWithRegistry(source, "KOI8", "R"))}) {
    const Read read = ReadWith(file.first, file.second, plan);
    ASSERT_EQ(read.result, 0) << testing::PrintToString(read.messages);
    for (const Pair& pair : pairs) {
      EXPECT_TRUE(SameCell(read.font, pair.iso, source, pair.koi8)) << pair.iso;
      EXPECT_EQ(CharactersAt(read.font, pair.iso),
                (std::vector<CodeCharacter>{{pair.iso, pair.character}}));
    }
  }
}

TEST(RegistryFonts, AnUnknownOrMissingRegistryRefusesCodesByCharacterOnly) {
  const Font source = ScrambledFont(25);
  const std::string need =
      "so which character each glyph is is not known, which --charset, --map and --missing need";
  const std::string unknown = "the font's character set ";
  const std::string known =
      " (CHARSET_REGISTRY and CHARSET_ENCODING) is not one this program converts (ISO10646-1, "
      "ISO8859-N, KOI8-R, KOI8-U, JISX0201.1976-0, microsoft-cpNNNN, IBM-CPNNN), ";
  const std::string none =
      "the font names no character set (CHARSET_REGISTRY and CHARSET_ENCODING), " + need;
  struct Case {
    const char* what;
    FontFormat format;
    std::vector<uint8_t> file;
    std::string message;
  };
  // A registry that is known is not enough. ISO8859-12 and ISO10646-2 have a known first part with
  // a second part that names no set here, and are refused like FOO-1, by their full name. Fonts
  // with no such properties get a message of their own.
  const Case cases[] = {
      {"BDF of FOO-1", FontFormat::Bdf, BdfRegistry(source, "FOO", "1"),
       unknown + "FOO-1" + known + need},
      {"BDF of ISO8859-12", FontFormat::Bdf, BdfRegistry(source, "ISO8859", "12"),
       unknown + "ISO8859-12" + known + need},
      {"BDF of ISO10646-2", FontFormat::Bdf, BdfRegistry(source, "ISO10646", "2"),
       unknown + "ISO10646-2" + known + need},
      {"PCF of JISX0208.1983-0", FontFormat::Pcf, PcfWithRegistry(source, "JISX0208.1983", "0"),
       unknown + "JISX0208.1983-0" + known + need},
      {"BDF without a registry", FontFormat::Bdf, Bytes(BdfFile(source)), none},
      {"PCF without properties", FontFormat::Pcf, PcfFile(source, PcfStorage()), none},
  };
  const CodePlan plan = PlanOf(FontLayout(), [](int code) { return static_cast<uint32_t>(code); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Read read = ReadWith(c.format, c.file, plan);
    EXPECT_EQ(read.result, -1);
    EXPECT_EQ(read.messages, Lines{c.message});
    // Codes by number do not depend on the registry, so the same files read in full, only without
    // characters.
    const Read numbered = ReadWith(c.format, c.file, CodePlan());
    ASSERT_EQ(numbered.result, 0);
    EXPECT_EQ(FirstDifference(numbered.font, source), -1);
    EXPECT_TRUE(numbered.font.characters.empty());
  }
}

// A BDF font of 8 x 8 cells in ISO10646-1 whose glyph of each encoding given is a cell of the
// font, the whole cell its box.
std::string Iso10646Bdf(const Font& font, const std::vector<std::pair<int, int>>& glyphs) {
  std::string text =
      "STARTFONT 2.1\nFONT -test-unicode\nSIZE 8 75 75\nFONTBOUNDINGBOX 8 8 0 0\n"
      "STARTPROPERTIES 2\nCHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\nENDPROPERTIES\n"
      "CHARS " +
      std::to_string(glyphs.size()) + "\n";
  char line[16];
  for (const auto& glyph : glyphs) {
    // The first number of a pair is the encoding written to the file and the second the cell of
    // the source font that is drawn for it. Different numbers let a test tell which glyph was
    // taken.
    text += "STARTCHAR g\nENCODING " + std::to_string(glyph.first) + "\nBBX 8 8 0 0\nBITMAP\n";
    for (int y = 0; y < 8; ++y) {
      std::snprintf(line, sizeof line, "%02X\n", font.Row(glyph.second, y)[0]);
      text += line;
    }
    text += "ENDCHAR\n";
  }
  return text + "ENDFONT\n";
}

TEST(BdfReader, EncodingsUpTo0xFFFFAreCodesAndEachIsGivenOnce) {
  const Font source = ScrambledFont(26);
  const std::vector<uint8_t> file =
      Bytes(Iso10646Bdf(source, {{0x41, 1}, {0x100, 2}, {0xFFFF, 3}, {0x10000, 4}, {0x10000, 5}}));
  const Read numbered =
      ReadWith(FontFormat::Bdf, file, CodePlan::Numbered(RangeOf(0xFF00, 0xFFFF)));
  ASSERT_EQ(numbered.result, 0) << testing::PrintToString(numbered.messages);
  EXPECT_TRUE(SameCell(numbered.font, 0xFFFF, source, 3));
  EXPECT_TRUE(BlankCell(numbered.font, 0xFFFE));
  // Beyond the codes, the encoding's character can still be wanted: the first glyph of it.
  const CodePlan plan = PlanOf(RangeOf(0x100, 0x1FF), [](int code) -> uint32_t {
    // The remaining codes want U+0000, for which the font has no glyph, and stay blank.
    return code == 0x100 ? 0x10000 : code == 0x101 ? 0xFFFF : code == 0x102 ? 0x100 : 0;
  });
  const Read byCharacter = ReadWith(FontFormat::Bdf, file, plan);
  ASSERT_EQ(byCharacter.result, 0) << testing::PrintToString(byCharacter.messages);
  EXPECT_TRUE(SameCell(byCharacter.font, 0x100, source, 4));
  EXPECT_TRUE(SameCell(byCharacter.font, 0x101, source, 3));
  EXPECT_TRUE(SameCell(byCharacter.font, 0x102, source, 2));
  // An encoding up to 0xFFFF given twice is refused, wherever the range lies.
  struct Case {
    int encoding;
    Lines messages;
  };
  const Case twice[] = {
      {0x100, {"BDF line 48: a second glyph for code 100H"}},
      {0xFFFF, {"BDF line 48: a second glyph for code FFFFH"}},
      {0x10000, {}},
  };
  for (const Case& c : twice) {
    SCOPED_TRACE(c.encoding);
    const Read read = ReadWith(
        FontFormat::Bdf, Bytes(Iso10646Bdf(source, {{0x41, 1}, {c.encoding, 2}, {c.encoding, 3}})),
        CodePlan());
    EXPECT_EQ(read.result, c.messages.empty() ? 0 : -1);
    EXPECT_EQ(read.messages, c.messages);
  }
}

TEST(PcfReader, TwoByteEncodingsUpTo0xFFFFAreCodes) {
  const Font source = ScrambledFont(27);
  // The extra code 0xFFFF shows the glyph of 'A' again, which is why cell 'A' is expected for it
  // below.
  const std::vector<uint8_t> file = PcfWithRegistry(source, "ISO10646", "1", 0xFFFF);
  const Read numbered =
      ReadWith(FontFormat::Pcf, file, CodePlan::Numbered(RangeOf(0xFF00, 0xFFFF)));
  ASSERT_EQ(numbered.result, 0) << testing::PrintToString(numbered.messages);
  EXPECT_TRUE(SameCell(numbered.font, 0xFFFF, source, 'A'));
  EXPECT_TRUE(BlankCell(numbered.font, 0xFFFE));
  const CodePlan plan = PlanOf(RangeOf(0, 0xFF), [](int code) -> uint32_t {
    // U+FFFE is wanted but not in the font, so code 0x21 stays blank while the read succeeds.
    return code == 0x20 ? 0xFFFF : code == 0x21 ? 0xFFFE : 0;
  });
  const Read byCharacter = ReadWith(FontFormat::Pcf, file, plan);
  ASSERT_EQ(byCharacter.result, 0) << testing::PrintToString(byCharacter.messages);
  EXPECT_TRUE(SameCell(byCharacter.font, 0x20, source, 'A'));
  EXPECT_TRUE(BlankCell(byCharacter.font, 0x21));
}

TEST(RegistryFonts, CellsOfEveryCodeAreRefusedPastTheCellsLimit) {
  // 65536 codes of 255 x 32 pixels take 32 x 32 bytes each: 64 MiB, the limit; 255 x 33 is past.
  const Font source = ScrambledFont(28);
  const FontLayout every = RangeOf(0, 0xFFFF);
  const std::string past =
      "65536 codes in cells of 255 x 33 would take 69206016 bytes, more than the 67108864 (64 "
      "MiB) held at most";
  // A single glyph is enough to reach the limit: the memory needed follows from the number of
  // codes and the cell, not from what the file holds. It is 65536 x 32 x 32 = 67108864 bytes at 32
  // rows and 69206016 at 33.
  std::vector<uint8_t> psfAtLimit = PsfFile(ScrambledFont(29, 255, 32), 2, 1);
  std::vector<uint8_t> psfPast = PsfFile(ScrambledFont(29, 255, 33), 2, 1);
  struct Case {
    const char* what;
    FontFormat format;
    std::vector<uint8_t> file;
    CellSize cell;
    Lines messages;
  };
  // Both ways to a cell size are tried, the size given in the request and the PSF font's own,
  // because each must meet the limit.
  const Case cases[] = {
      {"BDF at the limit", FontFormat::Bdf, Bytes(BdfFile(source)), {255, 32}, {}},
      {"BDF past it", FontFormat::Bdf, Bytes(BdfFile(source)), {255, 33}, {past}},
      {"PCF at the limit", FontFormat::Pcf, PcfFile(source, PcfStorage()), {255, 32}, {}},
      {"PCF past it", FontFormat::Pcf, PcfFile(source, PcfStorage()), {255, 33}, {past}},
      {"PSF of its own size at the limit", FontFormat::Psf, psfAtLimit, {}, {}},
      {"PSF of its own size past it", FontFormat::Psf, psfPast, {}, {past}},
      {"PSF in cells past it", FontFormat::Psf, PsfFile(source, 2, 256), {255, 33}, {past}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Read read = ReadWith(c.format, c.file, CodePlan::Numbered(every), c.cell);
    EXPECT_EQ(read.result, c.messages.empty() ? 0 : -1);
    EXPECT_EQ(read.messages, c.messages);
    if (read.result == 0) {
      EXPECT_EQ(read.font.count, 0x10000);
    }
  }
}

// --- The conversion's missing characters, through these readers ---

TEST(RegistryConversion, MissingCharactersAreNamedFilledOrRefused) {
  const Font source = ScrambledFont(30);
  // An ISO 10646 font of 'A', '°' and 'Ж'; cp437's 0xF6-0xF8 are '÷', '≈' and '°' (Python's
  // codec).
  const std::vector<uint8_t> bdf = Bytes(Iso10646Bdf(source, {{'A', 1}, {0xB0, 2}, {0x416, 3}}));
  const std::vector<uint8_t> pcf = PcfWithRegistry(source, "ISO10646", "1");
  // One set of options serves the whole test. Each part below changes only the input format or the
  // filler, so the order of the parts matters.
  ConversionOptions options;
  options.format = OutputFormat::Bin;
  options.charset = FindCharset("cp437");
  options.layout = RangeOf(0xF6, 0xF8);
  options.inputName = "font";
  struct Case {
    const char* what;
    uint32_t missing;
    int result;
    Lines warnings;
    Lines refusals;
    // Used for 0xF6 and 0xF7 alike, as the font has neither of their characters: both are blank or
    // both hold the filler.
    int glyphF6;  // the source cell each code holds; -1 blank
    int glyphF8;
  };
  // The filler replaces the missing characters and also silences the warning. A filler that the
  // font lacks as well, as U+00D7 here, refuses the conversion and leaves nothing to fill with.
  const Case cases[] = {
      {"named",
       kNoCharacter,
       0,
       {"font: the font has no glyph for the character of 2 of the codes, which stay blank "
        "(--missing fills them): 0xF6 U+00F7 (\u00F7), 0xF7 U+2248 (\u2248)"},
       {},
       -1,
       2},
      {"filled", 'A', 0, {}, {}, 1, 2},
      {"the filler missing too",
       0xD7,
       -1,
       {},
       {"font: --missing U+00D7 (\u00D7): the font has no glyph for that character either"},
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    options.missing = c.missing;
    options.from = FontFormat::Bdf;
    ConversionResult result;
    EXPECT_EQ(ConvertFont(bdf.data(), bdf.size(), options, {}, &result), c.result);
    Lines warnings;
    // The file name and the text are joined, so the name given as inputName is checked together
    // with the words.
    for (const FileMessage& m : result.warnings) warnings.push_back(m.file + ": " + m.text);
    Lines refusals;
    for (const FileMessage& m : result.refusals) refusals.push_back(m.file + ": " + m.text);
    EXPECT_EQ(warnings, c.warnings);
    EXPECT_EQ(refusals, c.refusals);
    if (c.result != 0) continue;
    // The ROM image: the three codes' eight rows each.
    std::string expected;
    // The second entry is again glyphF6, standing for code 0xF7. The whole output is 3 x 8 = 24
    // bytes.
    for (int glyph : {c.glyphF6, c.glyphF6, c.glyphF8}) {
      for (int y = 0; y < 8; ++y) {
        expected += static_cast<char>(glyph < 0 ? 0 : source.Row(glyph, y)[0]);
      }
    }
    EXPECT_EQ(result.text, expected);
  }
  // The PCF of ISO 10646-1 has every Latin-1 glyph: 0xF6 is its '÷' (0xF7), 0xF7 stays blank.
  options.from = FontFormat::Pcf;
  options.missing = kNoCharacter;
  ConversionResult result;
  ASSERT_EQ(ConvertFont(pcf.data(), pcf.size(), options, {}, &result), 0);
  std::string expected;
  // 0xF6 in cp437 is U+00F7, so the glyph comes from cell 0xF7 of the font, and 0xF8 is U+00B0,
  // from cell 0xB0. The character of code 0xF7, U+2248, is beyond Latin-1 and is the one warning
  // expected.
  for (int glyph : {0xF7, -1, 0xB0}) {
    for (int y = 0; y < 8; ++y) {
      expected += static_cast<char>(glyph < 0 ? 0 : source.Row(glyph, y)[0]);
    }
  }
  EXPECT_EQ(result.text, expected);
  ASSERT_EQ(result.warnings.size(), 1u);
  // A PSF without a table is refused by the conversion, saying why.
  const std::vector<uint8_t> psf = PsfFile(source, 2, 256);
  options.from = FontFormat::Psf;
  EXPECT_EQ(ConvertFont(psf.data(), psf.size(), options, {}, &result), -1);
  // The same result object is used again, so exactly one refusal also means that the lists are not
  // added to from one conversion to the next.
  ASSERT_EQ(result.refusals.size(), 1u);
  EXPECT_EQ(result.refusals[0].text,
            "the PSF font has no Unicode table, so it does not say which character each glyph is, "
            "which --charset, --map and --missing need");
  // A drawing of cells never says: --from auto finds a picture and refuses it, nothing written.
  const std::vector<uint8_t> strip = WriteBmpFont(source, SheetLayout::Strip);
  options.from = FontFormat::Auto;
  EXPECT_EQ(ConvertFont(strip.data(), strip.size(), options, {}, &result), -1);
  ASSERT_EQ(result.refusals.size(), 1u);
  EXPECT_EQ(result.refusals[0].text,
            "a font read as bmp does not say which character each glyph is, which --charset, "
            "--map and --missing need (a PSF font with a Unicode table, a BDF, PCF or TrueType "
            "font does)");
  // An earlier conversion had filled this text, so it must have been cleared when this one was
  // refused.
  EXPECT_TRUE(result.text.empty());
}

#ifdef PIXMORA_BDFTOPCF
// --- Metrics of a PCF made by Debian's bdftopcf from a BDF written here ---

// A glyph of the fixture font by its BDF numbers: ENCODING, DWIDTH, BBX (no BITMAP rows given:
// every row of the box is ink).
struct FixtureGlyph {
  int encoding;
  int advance;
  // The offsets are those of BBX: from the origin to the lower left corner of the box, so the
  // ascent is height + yOffset and the descent is -yOffset.
  int width, height, xOffset, yOffset;
};
// Bearings from -1 to 9, ascents up to 8 and descents up to 2: the font's box is 10 x 10 at
// (-1, -2), as FONTBOUNDINGBOX says; the space is blank with an advance of its own.
constexpr FixtureGlyph kFixture[] = {
    {0x20, 5, 0, 0, 0, 0},  {0x41, 7, 5, 7, 0, 0},   {0x57, 9, 9, 7, 0, 0},
    {0x67, 6, 5, 6, 0, -2}, {0x6A, 4, 3, 9, -1, -2}, {0x7C, 3, 1, 10, 1, -2},
};
// The glyph 0x6A starts at -1. The glyph 0x7C is 10 high from -2, so its top is 10 - 2 = 8 above
// the baseline. These values must be changed along with the fixture.
constexpr int kFixtureLeft = -1;   // the smallest left bearing
constexpr int kFixtureAscent = 8;  // the largest ascent and descent
constexpr int kFixtureDescent = 2;

std::string FixtureBdf() {
  std::string text =
      "STARTFONT 2.1\nFONT -test-metrics\nSIZE 10 75 75\nFONTBOUNDINGBOX 10 10 -1 -2\n"
      "STARTPROPERTIES 4\nFONT_ASCENT 8\nFONT_DESCENT 2\nCHARSET_REGISTRY \"ISO10646\"\n"
      "CHARSET_ENCODING \"1\"\nENDPROPERTIES\nCHARS " +
      std::to_string(std::size(kFixture)) + "\n";
  for (const FixtureGlyph& g : kFixture) {
    text += "STARTCHAR g" + std::to_string(g.encoding) + "\nENCODING " +
            std::to_string(g.encoding) + "\nSWIDTH 500 0\nDWIDTH " + std::to_string(g.advance) +
            " 0\nBBX " + std::to_string(g.width) + " " + std::to_string(g.height) + " " +
            std::to_string(g.xOffset) + " " + std::to_string(g.yOffset) + "\nBITMAP\n";
    for (int y = 0; y < g.height; ++y) {
      // The box's pixels all ink: the first ceil(width / 8) bytes of ones, cut to the width.
      std::string hex;
      for (int b = 0; b < (g.width + 7) / 8; ++b) {
        // The number of ink bits in this byte, 1 to 8. Shifting 0xFF00 moves that many ones into
        // the low byte: 5 bits give 0xF8. A glyph 9 wide has 0xFF and then 0x80.
        const int bits = std::min(8, g.width - 8 * b);
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", (0xFF00 >> bits) & 0xFF);
        hex += pair;
      }
      text += hex + "\n";
    }
    text += "ENDCHAR\n";
  }
  return text + "ENDFONT\n";
}

std::string MetricsText(const GlyphMetrics& m) {
  // All five numbers go into one text, so a failed comparison shows the whole metrics of both
  // sides.
  return "advance " + std::to_string(m.advance) + ", box " + std::to_string(m.width) + "x" +
         std::to_string(m.height) + " at (" + std::to_string(m.left) + ", " +
         std::to_string(m.top) + ")";
}

TEST(PcfReader, MetricsOfAFontMadeByBdftopcfAreTheBdfReadersOfItsSource) {
  const std::filesystem::path work = std::filesystem::path(PIXMORA_TEST_WORK) / "pcf_metrics";
  // Files of an earlier run are removed, so that a PCF left from then cannot stand in for one that
  // was not made now.
  std::filesystem::remove_all(work);
  std::filesystem::create_directories(work);
  const std::string bdfText = FixtureBdf();
  {
    // The stream lives in a block of its own, so it is closed and its contents are on disk before
    // the command reads the file.
    std::ofstream out(work / "fixture.bdf", std::ios::binary);
    out << bdfText;
  }
  // The paths are put in single quotes for the shell, which lets them contain spaces.
  const std::string command = std::string("'") + PIXMORA_BDFTOPCF + "' -o '" +
                              (work / "fixture.pcf").string() + "' '" +
                              (work / "fixture.bdf").string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;  // NOLINT(concurrency-mt-unsafe)
  std::ifstream in(work / "fixture.pcf", std::ios::binary);
  const std::vector<uint8_t> pcf((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
  const std::vector<uint8_t> bdf = Bytes(bdfText);

  // Each code's metrics: those of the fixture glyph it takes (by its encoding, or by its
  // character through the plan), or none (no box, the cell's width on).
  struct Case {
    const char* what;
    CellSize cell;
    // All encodings of the fixture are below 0x80, so with the shift code 0xC1 takes the glyph of
    // 'A' and the codes below 0x80 take none.
    bool shifted;  // codes 0x80-0xFF take the glyphs of the characters 0x00-0x7F
    int first;     // of the 256 codes read
  };
  const Case cases[] = {
      {"the font's own cells", {}, false, 0},
      {"cells of 16 x 12", {16, 12}, false, 0},
      {"re-coded by character", {}, true, 0},
      {"codes where the font has no glyph", {}, false, 0x100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CodePlan plan =
        c.shifted
            ? PlanOf(FontLayout(),
                     [](int code) -> uint32_t {
                       return code >= 0x80 ? static_cast<uint32_t>(code - 0x80) : kNoCharacter;
                     })
            : CodePlan::Numbered(RangeOf(c.first, c.first + kGlyphCount - 1));
    // 10 is the width of the fixture's font box, which the cells have when no size is given.
    const int cellWidth = c.cell.Given() ? c.cell.width : 10;
    // Each glyph's box from the cell's top left: its left bearing past the smallest, its top
    // below the largest ascent.
    std::vector<GlyphMetrics> expected(kGlyphCount);
    for (int i = 0; i < kGlyphCount; ++i) {
      const int code = c.first + i;
      expected[static_cast<size_t>(i)].advance = cellWidth;
      // -1 is the encoding of no fixture glyph, so such a code keeps the metrics of a missing one:
      // no box, and the cell's width as its advance.
      const int encoding = c.shifted ? (code >= 0x80 ? code - 0x80 : -1) : code;
      for (const FixtureGlyph& g : kFixture) {
        if (g.encoding != encoding) continue;
        GlyphMetrics& m = expected[static_cast<size_t>(i)];
        m.advance = g.advance;
        // The space has an advance of 5 but no ink, so its box stays at zero.
        if (g.width == 0) continue;
        // For 0x6A the left is -1 - (-1) = 0 and the top is 8 - (9 - 2) = 1. A larger cell does
        // not change this, as the font's box stays at its top left.
        m.left = g.xOffset - kFixtureLeft;
        m.top = kFixtureAscent - (g.height + g.yOffset);
        m.width = g.width;
        m.height = g.height;
      }
    }
    // Both files come from the same text and are held against the same expected metrics, so the
    // two readers must agree with each other as well.
    const std::pair<FontFormat, const std::vector<uint8_t>*> files[] = {{FontFormat::Pcf, &pcf},
                                                                        {FontFormat::Bdf, &bdf}};
    for (const auto& file : files) {
      SCOPED_TRACE(FontFormatOf(file.first).name);
      const Read read = ReadWith(file.first, *file.second, plan, c.cell);
      ASSERT_EQ(read.result, 0) << testing::PrintToString(read.messages);
      EXPECT_EQ(read.font.Size(), c.cell.Given() ? c.cell : (CellSize{10, 10}));
      ASSERT_EQ(read.font.metrics.size(), expected.size());
      EXPECT_EQ(read.font.first, c.first);
      for (int i = 0; i < kGlyphCount; ++i) {
        // The metrics are listed from the first code read and not from code 0: with a range from
        // 0x100, entry 0 belongs to code 0x100.
        EXPECT_EQ(MetricsText(read.font.metrics[static_cast<size_t>(i)]),
                  MetricsText(expected[static_cast<size_t>(i)]))
            << "code " << c.first + i;
      }
      // The ascent, the origin and the line height describe the font, so they must stay the same
      // in larger cells, under another coding and where no glyph was found. The origin lies 1
      // column into the cell, and the line height is 8 + 2 = 10.
      EXPECT_EQ(read.font.ascent, kFixtureAscent);
      EXPECT_EQ(read.font.originX, -kFixtureLeft);
      EXPECT_EQ(read.font.lineHeight, kFixtureAscent + kFixtureDescent);
    }
  }
}
#endif  // PIXMORA_BDFTOPCF

}  // namespace
}  // namespace pixmora
