/*
 * Turns the layout's codes into C source for an Adafruit GFX font: packed bitmaps, a glyph table
 * and the GFXfont that ties them together. CheckGfxFont and WriteGfxFont both build their entries
 * with MetricsOf and GfxGlyphs, so the values checked are the values printed. The writer does no
 * range check of its own, so CheckGfxFont has to pass first with the same font, layout and rule.
 * Offsets are computed apart from the bitmap bytes, and the two agree only while both round each
 * box up to whole bytes.
 */
#include "core/writers/gfx_writer.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace pixmora {

namespace {

constexpr int kBytesPerLine = 12;

// A field of GFXglyph, by the name the library's header gives it, and the values it holds.
struct GlyphField {
  const char* name;
  // Both bounds are allowed values. They are 64-bit so that a too large offset is compared before
  // anything narrows it.
  int64_t lowest;
  int64_t highest;
};
constexpr GlyphField kBitmapOffset = {"bitmapOffset", 0, 0xFFFF};
constexpr GlyphField kAdvance = {"xAdvance", 0, 0xFF};
constexpr GlyphField kXOffset = {"xOffset", -128, 127};
constexpr GlyphField kYOffset = {"yOffset", -128, 127};
// GFXfont's line height, an 8-bit field too.
constexpr int kMaxYAdvance = 0xFF;

std::string CodeName(int code) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(code));
  return text;
}

// Leaves *why untouched when the value fits; otherwise fills it with the code, field, value and
// allowed range and returns -1.
int CheckField(const GlyphField& field, int64_t value, int code, Message* why) {
  if (value >= field.lowest && value <= field.highest) return 0;
  *why = {MessageId::GfxFieldOverflow,
          {CodeName(code), field.name, std::to_string(value),
           std::to_string(field.lowest) + "-" + std::to_string(field.highest)}};
  return -1;
}

// The glyph's box as a bit stream, appended to *bits.
void AppendBox(const Font& font, int code, const GlyphMetrics& box, std::vector<uint8_t>* bits) {
  uint8_t byte = 0;
  int filled = 0;
  for (int y = 0; y < box.height; ++y) {
    for (int x = 0; x < box.width; ++x) {
      const int cellX = box.left + x;
      const int cellY = box.top + y;
      // A box may reach past the cell; pixels out there count as blank and are never asked of the
      // font.
      const bool ink = cellX >= 0 && cellX < font.width && cellY >= 0 && cellY < font.height &&
                       font.Pixel(code, cellX, cellY);
      // The first pixel of a byte goes to bit 7, the eighth to bit 0. Rows follow each other
      // without padding, so a byte can hold the end of one row and the start of the next.
      byte = static_cast<uint8_t>(byte | (ink ? 0x80 >> filled : 0));
      if (++filled == 8) {
        bits->push_back(byte);
        byte = 0;
        filled = 0;
      }
    }
  }
  // Pads the last byte with zero bits, so the next glyph starts on a byte boundary as its offset
  // requires.
  if (filled != 0) bits->push_back(byte);
}

// A glyph's entry of GFXglyph, before its fields are checked.
struct GfxGlyph {
  int64_t offset;
  int width;
  int height;
  int64_t advance;
  int64_t xOffset;
  int64_t yOffset;
};

// The entries of the layout's codes, each box's bytes counted from the start.
std::vector<GfxGlyph> GfxGlyphs(const Font& font, const FontLayout& layout,
                                const FontMetrics& metrics) {
  std::vector<GfxGlyph> glyphs;
  int64_t offset = 0;
  for (int code = layout.first; code <= layout.last; ++code) {
    // Metrics are indexed from the font's first code, not the layout's: in a font starting at
    // 0x20, code 0x41 is entry 33.
    const GlyphMetrics& box = metrics.glyphs[static_cast<size_t>(code - font.first)];
    const bool inked = box.width != 0 && box.height != 0;
    // A blank glyph keeps its advance but gets a zero box and offsets. The y offset counts from
    // the baseline row, negative upwards: with an ascent of 7, a box top at row 0 gives -6, at row
    // 6 gives 0.
    glyphs.push_back({offset, inked ? box.width : 0, inked ? box.height : 0, box.advance,
                      inked ? box.left - metrics.originX : 0,
                      inked ? box.top - metrics.ascent + 1 : 0});
    // Rounds up as AppendBox does: a 5 x 7 box is 35 bits, so 5 bytes. A blank box adds nothing,
    // and the next glyph shares its offset.
    offset += (static_cast<int64_t>(box.width) * box.height + 7) / 8;
  }
  return glyphs;
}

}  // namespace

int CheckGfxFont(const Font& font, const FontLayout& layout, const MetricsRule& rule,
                 Message* why) {
  const FontMetrics metrics = MetricsOf(font, rule);
  // A source's own line (a TrueType size's height, a BDF's ascent and descent) may be taller
  // than any cell.
  if (metrics.lineHeight < 0 || metrics.lineHeight > kMaxYAdvance) {
    *why = {MessageId::GfxLineOverflow,
            {std::to_string(metrics.lineHeight), "0-" + std::to_string(kMaxYAdvance)}};
    return -1;
  }
  const std::vector<GfxGlyph> glyphs = GfxGlyphs(font, layout, metrics);
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const GfxGlyph& glyph = glyphs[i];
    const int code = layout.first + static_cast<int>(i);
    // Stops at the first field out of range, so *why names the lowest failing code. Only a glyph's
    // start must fit 16 bits; the last bitmap may run past byte 65535.
    if (CheckField(kBitmapOffset, glyph.offset, code, why) != 0 ||
        CheckField(kAdvance, glyph.advance, code, why) != 0 ||
        CheckField(kXOffset, glyph.xOffset, code, why) != 0 ||
        CheckField(kYOffset, glyph.yOffset, code, why) != 0) {
      return -1;
    }
  }
  return 0;
}

void WriteGfxFont(const Font& font, const FontLayout& layout, const MetricsRule& rule,
                  const Declaration& declaration, std::string* out) {
  const FontMetrics metrics = MetricsOf(font, rule);
  const std::vector<GfxGlyph> entries = GfxGlyphs(font, layout, metrics);
  std::vector<uint8_t> bitmaps;
  std::string glyphs;
  char line[128];
  for (int code = layout.first; code <= layout.last; ++code) {
    const GfxGlyph& glyph = entries[static_cast<size_t>(code - layout.first)];
    // Boxes are appended in the same code order in which GfxGlyphs summed the offsets; another
    // order would point entries at the wrong bytes.
    AppendBox(font, code, metrics.glyphs[static_cast<size_t>(code - font.first)], &bitmaps);
    std::snprintf(line, sizeof line, "    {%5d, %3d, %3d, %3d, %4d, %4d},  // %s",
                  static_cast<int>(glyph.offset), glyph.width, glyph.height,
                  static_cast<int>(glyph.advance), static_cast<int>(glyph.xOffset),
                  static_cast<int>(glyph.yOffset), CodeName(code).c_str());
    glyphs += line;
    // Space is left out along with the control codes. The closing quote also keeps a backslash
    // from ending the line, where it would draw the next entry into the comment.
    if (code > 0x20 && code < 0x7F) {
      glyphs += " '";
      glyphs += static_cast<char>(code);
      glyphs += '\'';
    }
    glyphs += '\n';
  }
  // C has no array of no elements: a font without ink keeps one byte.
  if (bitmaps.empty()) bitmaps.push_back(0);

  const std::string& name = declaration.name;
  const char* progmem = declaration.progmem ? " PROGMEM" : "";
  out->clear();
  std::snprintf(line, sizeof line, "// %s: %dx%d cells, codes %s-%s, for Adafruit GFX\n\n",
                name.c_str(), font.width, font.height, CodeName(layout.first).c_str(),
                CodeName(layout.last).c_str());
  *out += line;
  *out += "const uint8_t " + name + "Bitmaps[]" + progmem + " = {\n";
  for (size_t i = 0; i < bitmaps.size(); ++i) {
    std::snprintf(line, sizeof line, "%s0x%02X,", i % kBytesPerLine == 0 ? "    " : " ",
                  bitmaps[i]);
    *out += line;
    // Ends a line after twelve bytes or after the last byte, once even when both hold: 14 bytes
    // make lines of 12 and 2.
    if (i % kBytesPerLine == kBytesPerLine - 1 || i + 1 == bitmaps.size()) *out += '\n';
  }
  *out += "};\n\n";
  *out += "const GFXglyph " + name + "Glyphs[]" + progmem + " = {\n";
  *out += "    // offset, width, height, advance, x offset, y offset\n";
  *out += glyphs;
  *out += "};\n\n";
  std::snprintf(line, sizeof line, ", %s, %s, %d};\n", CodeName(layout.first).c_str(),
                CodeName(layout.last).c_str(), metrics.lineHeight);
  *out += "const GFXfont " + name + progmem + " = {(uint8_t *)" + name + "Bitmaps, (GFXglyph *)" +
          name + "Glyphs" + line;
}

}  // namespace pixmora
