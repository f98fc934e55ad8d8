#include "core/strip_font.h"

namespace pixmora {

GlyphRows GatherGlyph(int code, uint32_t pixelOffset) {
  // Rows are stored bottom-up: stored row 7 is the top scan line.
  GlyphRows rows;
  const ImageBuffer& image = g_imageBuffer;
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

void GatherFont(Font* font) {
  uint32_t pixelOffset = g_headerFields.pixelOffset;
  for (int code = 0; code < kGlyphCount; ++code) {
    font->glyphs[code] = GatherGlyph(code, pixelOffset);
  }
}

int BuildFontSource(Notation notation, DataOrder order) {
  Font font;
  GatherFont(&font);
  FontLayout layout;
  layout.order = order;
  return WriteFontSource(font, layout, notation, Declaration(), &g_fontSourceText);
}

}  // namespace pixmora
