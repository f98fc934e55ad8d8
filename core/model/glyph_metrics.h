// A font's metrics in one form whatever its source: each glyph's box and advance against the
// baseline, as the formats of proportional fonts store them. A source with metrics of its own
// gives them; a source of cells alone gets them from its ink and a rule.
#ifndef PIXMORA_CORE_MODEL_GLYPH_METRICS_H_
#define PIXMORA_CORE_MODEL_GLYPH_METRICS_H_

#include <vector>

#include "core/model/font_model.h"

namespace pixmora {

// The smallest and largest spacing after a proportional glyph's ink.
inline constexpr int kMinSpacing = 0;
inline constexpr int kMaxSpacing = 255;

// How the metrics of a source of cells alone are made.
struct MetricsRule {
  int baseline = 0;  // rows of the cell above the baseline, 1 to the height; 0: the height
  // Each glyph advances by its ink's right edge plus `spacing`, a glyph without ink by half the
  // cell width rounded up; otherwise every glyph by the cell width.
  bool proportional = false;
  int spacing = 1;
};

struct FontMetrics {
  std::vector<GlyphMetrics> glyphs;  // by code from the font's first
  int ascent = 0;                    // rows of the cell above the baseline
  int originX = 0;                   // the column of the pen's origin in the cell
  int lineHeight = 0;
  bool fromSource = false;  // the source's own, which the rule does not change
};

// The box of a cell's ink, from the cell's top left; 0 x 0 when it has none.
GlyphMetrics InkBox(const Font& font, int code);

// After an edit of the cell of `code`: where the font has metrics of its own, the glyph's box
// grows to hold the cell's ink, so that no pixel set outside the box is lost to the formats that
// write the box alone. The advance stays.
void HoldInkInBox(Font* font, int code);

// The font's metrics: the source's where it has them, else made by the rule (the box the ink,
// the advance the cell width or, proportional, the ink's).
FontMetrics MetricsOf(const Font& font, const MetricsRule& rule);

}  // namespace pixmora

#endif  // PIXMORA_CORE_MODEL_GLYPH_METRICS_H_
