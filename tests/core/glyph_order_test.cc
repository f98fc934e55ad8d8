/*
 * Checks how one character cell is picked out of the loaded bitmap and turned into the eight bytes
 * of a chosen data order. GatherGlyph gives the rows from top to bottom with the leftmost pixel in
 * the highest bit, and ReorderGlyph then rearranges them in place. LoadAndRead has to run before
 * both, because it fills the shared image buffer and the header fields that supply the pixel
 * offset.
 */
#include "core/model/glyph_order.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/strip/image_check.h"
#include "core/strip/strip_font.h"
#include "tests/bitmap_builder.h"
#include "tests/reference_model.h"
#include "tests/strip_buffers.h"

namespace pixmora {
namespace {

using pixmora_test::BitmapBuilder;

// Leaves out CheckImage, so a test that depends on the image being accepted calls it afterwards on
// the header fields read here.
void LoadAndRead(const std::vector<uint8_t>& bytes) {
  LoadImageBytes(bytes.data(), bytes.size(), &pixmora_test::g_imageBuffer);
  ReadHeaderFields(pixmora_test::g_imageBuffer, &pixmora_test::g_headerFields);
}

std::vector<uint8_t> Bytes(const GlyphRows& rows) {
  return std::vector<uint8_t>(rows.bytes, rows.bytes + 8);
}

TEST(ReorderGlyph, WorkedExamples) {
  struct Case {
    uint8_t rowsFromTop[8];
    DataOrder order;
    std::vector<uint8_t> expected;
  };
  // In both column orders the top row is the highest bit of a byte; only the sequence of the bytes
  // is turned round. In the A, the second column from the left (mask 0x40) is set in rows 2 to 6,
  // counted from 0, which gives 00111110, or 0x3E. The A is the same from left and right, and the
  // diagonal is the same by rows and by columns, so neither tells all four orders apart.
  const Case cases[] = {
      {{0x80, 0, 0, 0, 0, 0, 0, 0}, DataOrder::RowsFromTop, {0x80, 0, 0, 0, 0, 0, 0, 0}},
      {{0x80, 0, 0, 0, 0, 0, 0, 0}, DataOrder::ColumnsFromLeft, {0x80, 0, 0, 0, 0, 0, 0, 0}},
      {{0x80, 0, 0, 0, 0, 0, 0, 0}, DataOrder::RowsFromBottom, {0, 0, 0, 0, 0, 0, 0, 0x80}},
      {{0x80, 0, 0, 0, 0, 0, 0, 0}, DataOrder::ColumnsFromRight, {0, 0, 0, 0, 0, 0, 0, 0x80}},
      {{0, 0, 0, 0, 0, 0, 0, 0x01}, DataOrder::RowsFromTop, {0, 0, 0, 0, 0, 0, 0, 0x01}},
      {{0, 0, 0, 0, 0, 0, 0, 0x01}, DataOrder::ColumnsFromLeft, {0, 0, 0, 0, 0, 0, 0, 0x01}},
      {{0, 0, 0, 0, 0, 0, 0, 0x01}, DataOrder::RowsFromBottom, {0x01, 0, 0, 0, 0, 0, 0, 0}},
      {{0, 0, 0, 0, 0, 0, 0, 0x01}, DataOrder::ColumnsFromRight, {0x01, 0, 0, 0, 0, 0, 0, 0}},
      {{0x18, 0x24, 0x42, 0x42, 0x7E, 0x42, 0x42, 0x00},
       DataOrder::RowsFromBottom,
       {0x00, 0x42, 0x42, 0x7E, 0x42, 0x42, 0x24, 0x18}},
      {{0x18, 0x24, 0x42, 0x42, 0x7E, 0x42, 0x42, 0x00},
       DataOrder::ColumnsFromLeft,
       {0x00, 0x3E, 0x48, 0x88, 0x88, 0x48, 0x3E, 0x00}},
      {{0x18, 0x24, 0x42, 0x42, 0x7E, 0x42, 0x42, 0x00},
       DataOrder::ColumnsFromRight,
       {0x00, 0x3E, 0x48, 0x88, 0x88, 0x48, 0x3E, 0x00}},
      {{0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},
       DataOrder::ColumnsFromLeft,
       {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}},
      {{0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},
       DataOrder::RowsFromBottom,
       {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}},
      {{0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},
       DataOrder::ColumnsFromRight,
       {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}},
      // Asymmetric: an L in the top-left corner tells left from right and top from bottom.
      {{0xF0, 0x80, 0x80, 0, 0, 0, 0, 0},
       DataOrder::ColumnsFromLeft,
       {0xE0, 0x80, 0x80, 0x80, 0, 0, 0, 0}},
      {{0xF0, 0x80, 0x80, 0, 0, 0, 0, 0},
       DataOrder::ColumnsFromRight,
       {0, 0, 0, 0, 0x80, 0x80, 0x80, 0xE0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.order));
    LoadAndRead(BitmapBuilder().Cell(0x41, c.rowsFromTop).Build());
    GlyphRows rows =
        GatherGlyph(pixmora_test::g_imageBuffer, 0x41, pixmora_test::g_headerFields.pixelOffset);
    // Checked before the reordering, so that a wrongly gathered cell isn't mistaken for a wrong
    // order.
    EXPECT_EQ(Bytes(rows), std::vector<uint8_t>(c.rowsFromTop, c.rowsFromTop + 8));
    ReorderGlyph(rows, c.order);
    EXPECT_EQ(Bytes(rows), c.expected);
  }
}

TEST(ReorderGlyph, EveryOrderPlacesEveryPixelWhereItsDefinitionSays) {
  BitmapBuilder bitmap;
  bitmap.Scramble(7);
  LoadAndRead(bitmap.Build());
  const pixmora_test::ReferenceCells cells = pixmora_test::CellsOfFile(bitmap.Build());
  for (DataOrder order : {DataOrder::RowsFromTop, DataOrder::RowsFromBottom,
                          DataOrder::ColumnsFromLeft, DataOrder::ColumnsFromRight}) {
    for (int code = 0; code < kGlyphCount; ++code) {
      // Gathered anew for each order, because ReorderGlyph overwrites the rows it is given.
      GlyphRows rows =
          GatherGlyph(pixmora_test::g_imageBuffer, code, pixmora_test::g_headerFields.pixelOffset);
      ReorderGlyph(rows, order);
      for (int k = 0; k < 8; ++k) {
        ASSERT_EQ(rows.bytes[k], pixmora_test::ReferenceByte(cells, code, k, order, false, false))
            << "order " << static_cast<int>(order) << " code " << code << " byte " << k;
      }
    }
  }
}

TEST(GatherGlyph, IndexOneIsInkWhateverItsColour) {
  BitmapBuilder bitmap;
  bitmap.palette = {0x000000, 0xFFFFFF};  // index 0 black: black pixels stay 0 bits
  // Cell 0xFF is the last one in each 256-byte pixel row, and the top row is stored last. The
  // first value here therefore lands at pixel byte 7 * 256 + 255 = 2047, the final byte of the
  // image.
  const uint8_t rows[8] = {0xFF, 0x81, 0, 0, 0, 0, 0, 0x01};
  LoadAndRead(bitmap.Cell(0xFF, rows).Build());
  ASSERT_EQ(CheckImage(pixmora_test::g_headerFields, &pixmora_test::g_checkMessages), 0);
  // The bits come back as stored. Had dark pixels counted as ink, this palette would have given
  // the inverse.
  EXPECT_EQ(Bytes(GatherGlyph(pixmora_test::g_imageBuffer, 0xFF,
                              pixmora_test::g_headerFields.pixelOffset)),
            std::vector<uint8_t>(rows, rows + 8));
}

TEST(GatherGlyph, OffsetPastTheFileReadsTheFill) {
  // The file ends 1000 bytes into its pixel rows. Cell 0xE8 reads pixel bytes 232, 488, 744
  // (file data), 1000 (the 0 right after the file) and 1256 on (the 0xFF fill).
  BitmapBuilder bitmap;
  bitmap.pixels.assign(2048, 0x5A);
  std::vector<uint8_t> file = bitmap.Build();
  // The pixels start at byte 62, so this keeps 1000 of them and drops the last 1048 bytes.
  file.resize(62 + 1000);
  LoadAndRead(file);
  // CheckImage is given the header fields alone, and these still describe the full bitmap, so the
  // shortened file is accepted.
  ASSERT_EQ(CheckImage(pixmora_test::g_headerFields, &pixmora_test::g_checkMessages), 0);
  // Rows are stored from the bottom up, so result byte k comes from pixel byte 232 + (7 - k) *
  // 256. Byte 7 comes from 232, byte 4 from 1000 and byte 3 from 1256.
  EXPECT_EQ(Bytes(GatherGlyph(pixmora_test::g_imageBuffer, 0xE8, 62)),
            (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x5A, 0x5A, 0x5A}));
}

}  // namespace
}  // namespace pixmora
