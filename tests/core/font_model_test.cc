/*
 * Checks that a font's pixels land in the right stored bytes for every layout and come back
 * unchanged. A scrambled bitmap takes the strip's path through the shared buffers, in a fixed
 * order: load the bytes, read the header fields, check them, then gather the font. The expected
 * bytes come from a reference model fed with the same file. A second test stores only a range of
 * codes.
 */
#include "core/model/font_model.h"

#include <gtest/gtest.h>

#include "core/strip/image_check.h"
#include "core/strip/strip_font.h"
#include "tests/bitmap_builder.h"
#include "tests/reference_model.h"
#include "tests/strip_buffers.h"

namespace pixmora {
namespace {

using pixmora_test::BitmapBuilder;

TEST(FontModel, EveryLayoutStoresEachPixelInItsPlaceAndDecodesBack) {
  BitmapBuilder bitmap;
  bitmap.Scramble(7);
  std::vector<uint8_t> file = bitmap.Build();
  LoadImageBytes(file.data(), file.size(), &pixmora_test::g_imageBuffer);
  ReadHeaderFields(pixmora_test::g_imageBuffer, &pixmora_test::g_headerFields);
  ASSERT_EQ(CheckImage(pixmora_test::g_headerFields, &pixmora_test::g_checkMessages), 0);
  Font font;
  GatherFont(pixmora_test::g_imageBuffer, pixmora_test::g_headerFields, &font);
  const pixmora_test::ReferenceCells cells = pixmora_test::CellsOfFile(file);

  for (const FontLayout& layout : pixmora_test::EveryLayout()) {
    SCOPED_TRACE(pixmora_test::LayoutName(layout));
    for (int code = 0; code < kGlyphCount; ++code) {
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
          ASSERT_EQ(font.Pixel(code, x, y), bitmap.Pixel(code, x, y));
        }
      }
      GlyphRows stored = EncodeGlyph(font.Rows8(code), layout);
      for (int k = 0; k < 8; ++k) {
        // The reference works from the file's bytes, not from the Font, so a mistake in gathering
        // cannot hide one in encoding.
        ASSERT_EQ(stored.bytes[k],
                  pixmora_test::ReferenceByte(cells, code, k, layout.order,
                                              layout.bitOrder == BitOrder::LsbFirst, layout.invert))
            << "code " << code << " byte " << k;
      }
      GlyphRows back = DecodeGlyph(stored, layout);
      for (int k = 0; k < 8; ++k) ASSERT_EQ(back.bytes[k], *font.Row(code, k));
    }
  }
}

TEST(FontModel, StoredFontHoldsTheRangeCellAfterCell) {
  Font font;
  for (int code = 0; code < kGlyphCount; ++code) {
    for (int k = 0; k < 8; ++k) *font.Row(code, k) = static_cast<uint8_t>(code ^ k);
  }
  FontLayout layout;
  layout.first = 0x20;
  layout.last = 0x7E;
  std::vector<uint8_t> stored(layout.Count() * 8);
  StoreFont(font, layout, stored.data());
  ASSERT_EQ(stored.size(), 95u * 8);
  for (size_t i = 0; i < stored.size(); ++i) {
    // Byte i belongs to cell i / 8, row i % 8, counted from code 0x20: byte 9 is 0x21 ^ 1 = 0x20.
    ASSERT_EQ(stored[i], (0x20 + i / 8) ^ (i % 8)) << i;
  }
}

}  // namespace
}  // namespace pixmora
