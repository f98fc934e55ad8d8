#include "core/strip/strip_font.h"

namespace pixmora {

GlyphRows GatherGlyph(const ImageBuffer& image, int code, uint32_t pixelOffset) {
  // Rows are stored bottom-up: stored row 7 is the top scan line.
  GlyphRows rows;
  const size_t first = size_t{pixelOffset} + static_cast<size_t>(code);
  if (first + kRowStride * 7 < image.held) {
    const uint8_t* cell = image.bytes + first;
    for (uint32_t k = 0; k < 8; ++k) rows.bytes[k] = cell[kRowStride * (7 - k)];
  } else {
    // Rows past the end of the file read as the image's fill.
    for (uint32_t k = 0; k < 8; ++k) rows.bytes[k] = ImageByte(image, first + kRowStride * (7 - k));
  }
  return rows;
}

void GatherFont(const ImageBuffer& image, const HeaderFields& header, Font* font) {
  font->Resize(8, 8);
  for (int code = 0; code < kGlyphCount; ++code) {
    font->SetRows8(code, GatherGlyph(image, code, header.pixelOffset));
  }
}

int BuildFontSource(const ImageBuffer& image, const HeaderFields& header, Notation notation,
                    DataOrder order, FontSourceText* text) {
  Font font;
  GatherFont(image, header, &font);
  FontLayout layout;
  layout.order = order;
  return WriteFontSource(font, layout, notation, Declaration(), text);
}

}  // namespace pixmora
