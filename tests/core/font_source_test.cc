/*
 * Checks the font source text generated from a bitmap and the line-numbered listing made from that
 * text, comparing both with reference versions worked out from the same input. Convert drives the
 * steps in their fixed order: file bytes to image buffer, header fields, check, source text,
 * listing, with results handed on through global buffers. The listing tests also fill the source
 * buffer directly, to try texts that no font would give. As the buffers outlive a test, each test
 * has to fill them before it reads them.
 */
#include "core/writers/font_source.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/strip/image_check.h"
#include "core/strip/numbered_listing.h"
#include "core/strip/strip_font.h"
#include "tests/bitmap_builder.h"
#include "tests/reference_model.h"
#include "tests/same_text.h"
#include "tests/strip_buffers.h"

namespace pixmora {
namespace {

using pixmora_test::BitmapBuilder;
using pixmora_test::CellsOfFile;
using pixmora_test::ReferenceNumberedListing;
using pixmora_test::ReferenceSource;
using pixmora_test::SameText;

std::string SourceText() {
  // Copies by the stored length, so bytes left behind the end by a longer text before it can't get
  // into a comparison.
  return std::string(pixmora_test::g_fontSourceText.bytes, pixmora_test::g_fontSourceText.length);
}
std::string ListingText() {
  return std::string(pixmora_test::g_numberedListing.bytes, pixmora_test::g_numberedListing.length);
}

// Returns void because GoogleTest's ASSERT macros need that. A failed ASSERT leaves only this
// function, so the calling test carries on with whatever the buffers hold at that point.
void Convert(const BitmapBuilder& bitmap, Notation notation, DataOrder order) {
  std::vector<uint8_t> file = bitmap.Build();
  LoadImageBytes(file.data(), file.size(), &pixmora_test::g_imageBuffer);
  ReadHeaderFields(pixmora_test::g_imageBuffer, &pixmora_test::g_headerFields);
  ASSERT_EQ(CheckImage(pixmora_test::g_headerFields, &pixmora_test::g_checkMessages), 0);
  ASSERT_EQ(BuildFontSource(pixmora_test::g_imageBuffer, pixmora_test::g_headerFields, notation,
                            order, &pixmora_test::g_fontSourceText),
            0);
  // The listing is made from the source text just built, so SourceText and ListingText belong to
  // the same conversion.
  ASSERT_EQ(BuildNumberedListing(pixmora_test::g_fontSourceText, &pixmora_test::g_numberedListing),
            0);
}

TEST(BuildFontSource, MatchesTheFormatForEveryNotationAndOrder) {
  BitmapBuilder bitmap;
  bitmap.Scramble(2024);
  for (Notation notation : {Notation::Binary, Notation::Hexadecimal}) {
    for (DataOrder order : {DataOrder::RowsFromTop, DataOrder::RowsFromBottom,
                            DataOrder::ColumnsFromLeft, DataOrder::ColumnsFromRight}) {
      SCOPED_TRACE(testing::Message() << "notation " << static_cast<int>(notation) << " order "
                                      << static_cast<int>(order));
      Convert(bitmap, notation, order);
      pixmora_test::ReferenceSettings reference;
      reference.notation = notation;
      reference.order = order;
      // Stops at the first combination that differs, which the trace names. The reference is given
      // the file's own bytes, not the global buffers.
      ASSERT_TRUE(SameText(SourceText(), ReferenceSource(CellsOfFile(bitmap.Build()), reference)));
    }
  }
}

TEST(BuildFontSource, TitleLineIsTheFortyFiveShiftJisBytes) {
  Convert(BitmapBuilder(), Notation::Binary, DataOrder::RowsFromTop);
  const unsigned char title[45] = {
      0x2F, 0x2A, 0x20, 0x81, 0x40, 0x82, 0x57, 0x82, 0x98, 0x82, 0x57, 0x81, 0x40, 0x83, 0x74,
      0x83, 0x48, 0x83, 0x93, 0x83, 0x67, 0x83, 0x66, 0x81, 0x5B, 0x83, 0x5E, 0x81, 0x40, 0x81,
      0x40, 0x81, 0x40, 0x81, 0x40, 0x81, 0x40, 0x81, 0x40, 0x81, 0x40, 0x2A, 0x2F, 0x0D, 0x0A};
  std::string text = SourceText();
  // The first CR LF ends line one, and skipping its two bytes gives the start of line two. Lines
  // two and three are both 45 bytes long with their line ends, so the third starts at second + 45.
  size_t second = text.find("\r\n") + 2;
  EXPECT_EQ(text.substr(second, 45), std::string(reinterpret_cast<const char*>(title), 45));
  EXPECT_EQ(text.substr(second + 45, 45), "/*    8x8 Font Data                      */\r\n");
}

// One cell's block, written into a text that holds exactly the longest block there can be.
std::string Block(int code, const GlyphRows& rows, Notation notation) {
  static FixedText<kGlyphTextCapacity + 1> text;
  // The buffer is static and still holds the block of the call before, so it is emptied first.
  text.Clear();
  TextCursor out(&text);
  FormatGlyph(code, rows, notation, &out);
  EXPECT_EQ(out.Finish(), 0) << "a block longer than kGlyphTextCapacity";
  return std::string(text.bytes, text.length);
}

TEST(FormatGlyph, WorkedExampleAndCommentsOfSpecialCodes) {
  const GlyphRows a = {{0x18, 0x24, 0x42, 0x42, 0x7E, 0x42, 0x42, 0x00}};
  std::string block = Block(0x41, a, Notation::Hexadecimal);
  EXPECT_EQ(block,
            "\t0x18,\t\t/* 41H 'A' */\r\n\t0x24,\r\n\t0x42,\r\n\t0x42,\r\n\t0x7E,\r\n"
            "\t0x42,\r\n\t0x42,\r\n\t0x00,\r\n\r\n");
  // In binary a row takes 14 bytes: a tab, 0b with eight digits, a comma and CR LF. The whole
  // block comes to 8 * 14 + 15 + 2 = 129 bytes, the 15 being the comment that only the first row
  // carries.
  block = Block(0x41, a, Notation::Binary);
  EXPECT_EQ(block.substr(0, block.find("\r\n")), "\t0b00011000,\t\t/* 41H 'A' */");
  // The longest block: eight binary lines of 14 bytes, a printable code's comment, the empty
  // line.
  EXPECT_EQ(block.size(), 8 * std::string("\t0b00011000,\r\n").size() +
                              std::string("\t\t/* 41H 'A' */").size() + 2);
  EXPECT_NE(block.find("\t0b00000000,\r\n\r\n"), std::string::npos);

  struct Case {
    int code;
    const char* firstLine;
  };
  const GlyphRows blank = {};
  // Codes 0x20 and 0x7E, the ends of the printable range, show their character in quotes, while
  // 0x1F and 0x7F just outside it show the number alone. The quote and the backslash stand
  // unescaped, so code 0x27 gives three quotes in a row.
  for (Case c : {Case{0x20, "\t0x00,\t\t/* 20H ' ' */"}, Case{0x7E, "\t0x00,\t\t/* 7EH '~' */"},
                 Case{0x27, "\t0x00,\t\t/* 27H ''' */"}, Case{0x5C, "\t0x00,\t\t/* 5CH '\\' */"},
                 Case{0x7F, "\t0x00,\t\t/* 7FH */"}, Case{0x1F, "\t0x00,\t\t/* 1FH */"},
                 Case{0x00, "\t0x00,\t\t/* 00H */"}, Case{0xFF, "\t0x00,\t\t/* FFH */"}}) {
    block = Block(c.code, blank, Notation::Hexadecimal);
    EXPECT_EQ(block.substr(0, block.find("\r\n")), c.firstLine);
  }
}

TEST(BuildNumberedListing, NumbersEveryLineAndEndsWithTheNextNumber) {
  BitmapBuilder bitmap;
  bitmap.Scramble(5);
  for (Notation notation : {Notation::Binary, Notation::Hexadecimal}) {
    Convert(bitmap, notation, DataOrder::ColumnsFromLeft);
    const std::string source = SourceText();
    EXPECT_TRUE(SameText(ListingText(), ReferenceNumberedListing(source)));
    // The last 14 bytes are seven for the last line, two for CR LF and five for the number and
    // space after it. Both notations end at 2311, since they differ in the width of a row and not
    // in the number of lines.
    EXPECT_EQ(ListingText().substr(ListingText().size() - 14), "2310 };\r\n2311 ");
  }
}

TEST(BuildNumberedListing, NumbersAnyTextLineByLine) {
  std::string longLines;
  // Gives 40 different line lengths between 0 and 52: 0, 7, 14 and so on up to 49, then 56 % 53 =
  // 3. The line ends therefore fall at changing distances.
  for (int i = 0; i < 40; ++i)
    longLines += std::string(static_cast<size_t>(i * 7 % 53), 'x') + "\r\n";
  const std::string texts[] = {
      "",
      "no line end",
      "\n",
      "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n",  // many to one block of 16
      "a\r\nbb\r\nccc\r\ndddd\r\n0123456789abcdef\r\n0123456789abcdefg\r\ntail",
      longLines,
      std::string(12000, '\n'),  // numbers of five digits from 10000 on
      std::string(70000, '\n'),  // past 65535 the count starts again at 0000
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.size());
    pixmora_test::g_fontSourceText.Clear();
    ASSERT_EQ(pixmora_test::g_fontSourceText.Append(text.data(), text.size()), 0);
    ASSERT_EQ(
        BuildNumberedListing(pixmora_test::g_fontSourceText, &pixmora_test::g_numberedListing), 0);
    ASSERT_TRUE(SameText(ListingText(), ReferenceNumberedListing(text)));
  }
}

TEST(BuildNumberedListing, RefusesWhatWouldNotFit) {
  // 200000 line feeds take 1.2 MB with their numbers.
  std::string text(200000, '\n');
  pixmora_test::g_fontSourceText.Clear();
  ASSERT_EQ(pixmora_test::g_fontSourceText.Append(text.data(), text.size()), 0);
  EXPECT_EQ(BuildNumberedListing(pixmora_test::g_fontSourceText, &pixmora_test::g_numberedListing),
            -1);
  // A refused listing is left empty, so neither an earlier listing nor the first part of this one
  // can be taken for a result.
  EXPECT_EQ(pixmora_test::g_numberedListing.length, 0u);
}

// A long line, then 70000 short ones, so that past 65535 the numbers wrap to four digits again
// and the last short lines land in the listing's last bytes.
std::string FillingText(size_t longLine) {
  // Each further x makes the listing exactly one byte longer, which lets a caller aim at an exact
  // size.
  return std::string(longLine, 'x') + "\n" + std::string(70000, '\n') + "a\nbb\nccc\n";
}

TEST(BuildNumberedListing, FillsTheListingToItsLastByteAndNoFurther) {
  const size_t room = NumberedListing::kCapacity - 1;
  // The listing with an empty first line shows how many bytes all the rest takes. What is left of
  // the room is the number of x that fills it exactly.
  const size_t longLine = room - ReferenceNumberedListing(FillingText(0)).size();
  for (size_t extra : {0, 1}) {
    SCOPED_TRACE(extra);
    const std::string text = FillingText(longLine + extra);
    pixmora_test::g_fontSourceText.Clear();
    ASSERT_EQ(pixmora_test::g_fontSourceText.Append(text.data(), text.size()), 0);
    const std::string expected = ReferenceNumberedListing(text);
    // Confirms that the text sits right on the limit, or one byte past it, before the result is
    // judged.
    ASSERT_EQ(expected.size(), room + extra);
    if (extra == 0) {
      ASSERT_EQ(
          BuildNumberedListing(pixmora_test::g_fontSourceText, &pixmora_test::g_numberedListing),
          0);
      EXPECT_TRUE(SameText(ListingText(), expected));
    } else {
      EXPECT_EQ(
          BuildNumberedListing(pixmora_test::g_fontSourceText, &pixmora_test::g_numberedListing),
          -1);
      EXPECT_EQ(pixmora_test::g_numberedListing.length, 0u);
    }
  }
}

TEST(BuildFontSource, ConvertingAgainReplacesTheWholeText) {
  BitmapBuilder bitmap;
  bitmap.Scramble(11);
  Convert(bitmap, Notation::Hexadecimal, DataOrder::RowsFromTop);
  std::string first = ListingText();
  // A binary row is six bytes longer than a hexadecimal one (0b00011000 against 0x18), so this
  // conversion leaves a longer text behind. Anything the third conversion failed to replace would
  // show against the first listing.
  Convert(bitmap, Notation::Binary, DataOrder::RowsFromTop);
  Convert(bitmap, Notation::Hexadecimal, DataOrder::RowsFromTop);
  EXPECT_EQ(ListingText(), first);
}

}  // namespace
}  // namespace pixmora
