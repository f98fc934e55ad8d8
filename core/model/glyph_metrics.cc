/*
 * Measures the ink of cells and derives a font's metrics from it where the source gave none.
 * MetricsOf copies existing metrics or builds them from InkBox and the rule, while HoldInkInBox
 * uses the same measurement to widen a stored box after an edit.
 */
#include "core/model/glyph_metrics.h"

#include <algorithm>

namespace pixmora {

GlyphMetrics InkBox(const Font& font, int code) {
  // These bounds start outside the cell, so the first ink pixel replaces all four. Ink in columns
  // 2 to 5 gives width 4.
  int left = font.width;
  int right = -1;
  int top = font.height;
  int bottom = -1;
  for (int y = 0; y < font.height; ++y) {
    for (int x = 0; x < font.width; ++x) {
      if (!font.Pixel(code, x, y)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  GlyphMetrics box;
  if (right < 0) return box;
  box.left = left;
  box.top = top;
  box.width = right - left + 1;
  box.height = bottom - top + 1;
  return box;
}

void HoldInkInBox(Font* font, int code) {
  if (font->metrics.empty() || !font->Holds(code)) return;
  const GlyphMetrics ink = InkBox(*font, code);
  // A cell without ink keeps its old box.
  if (ink.width == 0) return;
  GlyphMetrics& box = font->metrics[static_cast<size_t>(code - font->first)];
  if (box.width == 0 || box.height == 0) {
    box.left = ink.left;
    box.top = ink.top;
    box.width = ink.width;
    box.height = ink.height;
    return;
  }
  // Far edges are taken before left and top move. A box at 2, width 3, with ink at 1, width 6,
  // ends at 7 and becomes 1, width 6.
  const int right = std::max(box.left + box.width, ink.left + ink.width);
  const int bottom = std::max(box.top + box.height, ink.top + ink.height);
  box.left = std::min(box.left, ink.left);
  box.top = std::min(box.top, ink.top);
  box.width = right - box.left;
  box.height = bottom - box.top;
}

FontMetrics MetricsOf(const Font& font, const MetricsRule& rule) {
  FontMetrics metrics;
  if (!font.metrics.empty()) {
    metrics.glyphs = font.metrics;
    metrics.ascent = font.ascent;
    metrics.originX = font.originX;
    metrics.lineHeight = font.lineHeight != 0 ? font.lineHeight : font.height;
    metrics.fromSource = true;
    return metrics;
  }
  metrics.ascent = rule.baseline != 0 ? rule.baseline : font.height;
  metrics.lineHeight = font.height;
  metrics.glyphs.reserve(static_cast<size_t>(font.count));
  for (int code = font.first; code <= font.Last(); ++code) {
    GlyphMetrics glyph = InkBox(font, code);
    if (!rule.proportional) {
      glyph.advance = font.width;
    } else if (glyph.width == 0) {
      glyph.advance = (font.width + 1) / 2;
    } else {
      // Space left of the ink counts too: left 1, width 5 and spacing 1 advance by 7.
      glyph.advance = glyph.left + glyph.width + rule.spacing;
    }
    metrics.glyphs.push_back(glyph);
  }
  return metrics;
}

}  // namespace pixmora
