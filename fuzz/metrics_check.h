// What a font read with metrics of its own must hold, for the fuzz targets of the readers: one
// entry a code, each box inside the cell (0 x 0 for none) and every pixel of ink of a code inside
// its box, which is all a writer of boxes (GFX) stores.
#ifndef PIXMORA_FUZZ_METRICS_CHECK_H_
#define PIXMORA_FUZZ_METRICS_CHECK_H_

#include <cstddef>

#include "core/model/font_model.h"
#include "fuzz/fuzz_check.h"

namespace pixmora_fuzz {

inline void CheckMetrics(const pixmora::Font& font) {
  if (font.metrics.empty()) return;
  FUZZ_CHECK(font.metrics.size() == static_cast<size_t>(font.count));
  for (int code = font.first; code <= font.Last(); ++code) {
    const pixmora::GlyphMetrics& box = font.metrics[static_cast<size_t>(code - font.first)];
    FUZZ_CHECK((box.width == 0) == (box.height == 0));
    FUZZ_CHECK(box.left >= 0 && box.top >= 0 && box.width >= 0 && box.height >= 0);
    FUZZ_CHECK(box.left + box.width <= font.width && box.top + box.height <= font.height);
    for (int y = 0; y < font.height; ++y) {
      for (int x = 0; x < font.width; ++x) {
        if (!font.Pixel(code, x, y)) continue;
        FUZZ_CHECK(x >= box.left && x < box.left + box.width && y >= box.top &&
                   y < box.top + box.height);
      }
    }
  }
}

}  // namespace pixmora_fuzz

#endif  // PIXMORA_FUZZ_METRICS_CHECK_H_
