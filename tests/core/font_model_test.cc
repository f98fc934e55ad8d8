#include "core/font_model.h"

#include <gtest/gtest.h>

#include "core/image_check.h"
#include "tests/bitmap_builder.h"

namespace pixmora {
namespace {

using pixmora_test::BitmapBuilder;

// Where pixel (x, y) of a cell is stored, written out from what each order and bit order mean:
// the byte that holds the pixel's row (counted from the top or the bottom) or its column
// (from the left or the right), and the bit that holds its place along that row or column.
struct StoredPlace {
  int byte;
  int bit;
};
StoredPlace PlaceOf(DataOrder order, BitOrder bitOrder, int x, int y) {
  int byte = 0;
  int along = 0;  // 0 for the leftmost pixel of a row or the top pixel of a column
  switch (order) {
    case DataOrder::RowsFromTop:
      byte = y, along = x;
      break;
    case DataOrder::RowsFromBottom:
      byte = 7 - y, along = x;
      break;
    case DataOrder::ColumnsFromLeft:
      byte = x, along = y;
      break;
    case DataOrder::ColumnsFromRight:
      byte = 7 - x, along = y;
      break;
  }
  return {byte, bitOrder == BitOrder::MsbFirst ? 7 - along : along};
}

TEST(FontModel, EveryLayoutStoresEachPixelInItsPlaceAndDecodesBack) {
  BitmapBuilder bitmap;
  bitmap.Scramble(7);
  std::vector<uint8_t> file = bitmap.Build();
  LoadImageBytes(file.data(), file.size());
  ReadHeaderFields();
  ASSERT_EQ(CheckImage(g_headerFields), 0);
  Font font;
  GatherFont(&font);

  for (DataOrder order : {DataOrder::RowsFromTop, DataOrder::RowsFromBottom,
                          DataOrder::ColumnsFromLeft, DataOrder::ColumnsFromRight}) {
    for (BitOrder bitOrder : {BitOrder::MsbFirst, BitOrder::LsbFirst}) {
      for (bool invert : {false, true}) {
        SCOPED_TRACE(testing::Message()
                     << "order " << static_cast<int>(order) << " lsb "
                     << (bitOrder == BitOrder::LsbFirst) << " invert " << invert);
        FontLayout layout;
        layout.order = order;
        layout.bitOrder = bitOrder;
        layout.invert = invert;
        for (int code = 0; code < kGlyphCount; ++code) {
          GlyphRows stored = EncodeGlyph(font.glyphs[code], layout);
          for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
              ASSERT_EQ(FontPixel(font.glyphs[code], x, y), bitmap.Pixel(code, x, y));
              StoredPlace place = PlaceOf(order, bitOrder, x, y);
              bool storedBit = (stored.bytes[place.byte] >> place.bit) & 1;
              ASSERT_EQ(storedBit, bitmap.Pixel(code, x, y) != invert)
                  << "code " << code << " x " << x << " y " << y;
            }
          }
          GlyphRows back = DecodeGlyph(stored, layout);
          for (int k = 0; k < 8; ++k) ASSERT_EQ(back.bytes[k], font.glyphs[code].bytes[k]);
        }
      }
    }
  }
}

TEST(FontModel, StoredFontHoldsTheRangeCellAfterCell) {
  Font font;
  for (int code = 0; code < kGlyphCount; ++code) {
    for (int k = 0; k < 8; ++k) font.glyphs[code].bytes[k] = static_cast<uint8_t>(code ^ k);
  }
  FontLayout layout;
  layout.first = 0x20;
  layout.last = 0x7E;
  std::vector<uint8_t> stored(layout.Count() * 8);
  StoreFont(font, layout, stored.data());
  ASSERT_EQ(stored.size(), 95u * 8);
  for (size_t i = 0; i < stored.size(); ++i) {
    ASSERT_EQ(stored[i], (0x20 + i / 8) ^ (i % 8)) << i;
  }
}

}  // namespace
}  // namespace pixmora
