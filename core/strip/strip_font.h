// The font of the dialog's strict strip: its geometry, each cell gathered from the loaded
// image, and the source the dialog saves.
#ifndef PIXMORA_CORE_STRIP_STRIP_FONT_H_
#define PIXMORA_CORE_STRIP_STRIP_FONT_H_

#include <cstdint>

#include "core/model/font_model.h"
#include "core/model/glyph_order.h"
#include "core/model/sheet.h"
#include "core/strip/image_buffer.h"
#include "core/writers/font_source.h"

namespace pixmora {

inline constexpr uint32_t kImageWidth = kStripWidth;
inline constexpr uint32_t kImageHeight = kStripHeight;
inline constexpr uint32_t kRowStride = kImageWidth / 8;  // bytes per stored row, no padding

// The cell of `code` in top-to-bottom row order. The caller makes sure, as CheckImage does, that
// pixelOffset + 2047 lies inside the buffer's data area.
GlyphRows GatherGlyph(const ImageBuffer& image, int code, uint32_t pixelOffset);

// The cells of the image, whose header is `header`; CheckImage must have passed it.
void GatherFont(const ImageBuffer& image, const HeaderFields& header, Font* font);

// Rebuilds *text from the image with the default settings, as the dialog saves it; call only
// after CheckImage passed its header. 0, or -1 if the text would not fit (it always does).
int BuildFontSource(const ImageBuffer& image, const HeaderFields& header, Notation notation,
                    DataOrder order, FontSourceText* text);

}  // namespace pixmora

#endif  // PIXMORA_CORE_STRIP_STRIP_FONT_H_
