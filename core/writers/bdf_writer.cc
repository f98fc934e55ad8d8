/*
 * Builds a BDF font as text. WriteBdfFont takes the metrics, decides whether the font is numbered
 * by Unicode or by its own codes, and has Entries list the glyphs to write. That one list then
 * drives the spacing class, the average width, the CHARS count and the glyph loop, so these agree
 * with each other. Glyph metrics are indexed by code less font.first, so the codes of the layout
 * must lie within those of the font. The text grows in a local string and replaces *out only at
 * the end.
 */
#include "core/writers/bdf_writer.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

namespace pixmora {

namespace {

// Pixels are points at 72 dots an inch: the point size is the pixel size, exactly.
constexpr int kResolution = 72;
// The first code point of the Private Use Area, where a glyph without a character goes when its
// own code is some other glyph's character.
constexpr uint32_t kPrivateUse = 0xE000;
constexpr uint32_t kReplacementCharacter = 0xFFFD;

// One glyph entry: its ENCODING and the code whose cell it is.
struct Entry {
  uint32_t encoding;
  int code;
};

// Looks at the stored bytes, before any inversion: a blank cell has no ink even where
// layout.invert would print it solid.
bool HasInk(const Font& font, int code) {
  const uint8_t* cell = font.Cell(code);
  return std::any_of(cell, cell + font.CellBytes(), [](uint8_t byte) { return byte != 0; });
}

// A single code with a character is enough to number the whole font by Unicode.
bool KnowsCharacters(const Font& font, const FontLayout& layout) {
  for (int code = layout.first; code <= layout.last; ++code) {
    const auto characters = CharactersOf(font, code);
    if (characters.first != characters.second) return true;
  }
  return false;
}

// The glyph entries of the layout's codes, by ENCODING.
std::vector<Entry> Entries(const Font& font, const FontLayout& layout, bool unicode) {
  std::vector<Entry> entries;
  // Here each code is its own ENCODING, blank cells included, and the loop already yields them in
  // ascending order.
  if (!unicode) {
    for (int code = layout.first; code <= layout.last; ++code) {
      entries.push_back({static_cast<uint32_t>(code), code});
    }
    return entries;
  }
  // Two passes, because a code may fall back on its own number only once every character of every
  // code has claimed its code point.
  std::set<uint32_t> taken;
  std::vector<bool> placed(static_cast<size_t>(layout.Count()), false);
  for (int code = layout.first; code <= layout.last; ++code) {
    const auto characters = CharactersOf(font, code);
    for (const CodeCharacter* each = characters.first; each != characters.second; ++each) {
      // A code point listed by two codes stays with the lower code. A code with several characters
      // gets an entry for each, all showing the same cell.
      if (!taken.insert(each->codePoint).second) continue;
      entries.push_back({each->codePoint, code});
      placed[static_cast<size_t>(code - layout.first)] = true;
    }
  }
  uint32_t nextPrivate = kPrivateUse;
  for (int code = layout.first; code <= layout.last; ++code) {
    // A blank cell that won no character is dropped; one with ink is kept under a substitute
    // number.
    if (placed[static_cast<size_t>(code - layout.first)] || !HasInk(font, code)) continue;
    uint32_t encoding = static_cast<uint32_t>(code);
    // If code 0x41 has no character but another code shows U+0041, 0x41 moves to U+E000, or to the
    // next private code point that no character has claimed.
    if (taken.count(encoding) != 0) {
      while (taken.count(nextPrivate) != 0) ++nextPrivate;
      encoding = nextPrivate;
    }
    // Recording the number is also what moves the next private search on, as nextPrivate itself is
    // not advanced after use.
    taken.insert(encoding);
    entries.push_back({encoding, code});
  }
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.encoding < b.encoding; });
  return entries;
}

// Declared apart from its definition because GCC takes the attribute only on a declaration; with
// it the compiler checks arguments against the format.
void AppendLine(std::string* out, const char* format, ...) __attribute__((format(printf, 2, 3)));

// A line of keywords and numbers, with its line end.
void AppendLine(std::string* out, const char* format, ...) {
  // vsnprintf cuts a longer line at 127 characters, so the family name, whose length is open, is
  // joined to the string directly instead.
  char line[128];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  *out += line;
  *out += '\n';
}

// The box's rows in hexadecimal, ceil(width / 8) bytes a row, the leftmost pixel in the high bit
// of the first; a pixel outside the cell is paper.
void AppendBitmap(const Font& font, int code, const GlyphMetrics& box, bool invert,
                  std::string* out) {
  static const char kDigits[] = "0123456789ABCDEF";
  const int rowBytes = (box.width + 7) / 8;
  for (int y = 0; y < box.height; ++y) {
    for (int byte = 0; byte < rowBytes; ++byte) {
      unsigned value = 0;
      for (int bit = 0; bit < 8; ++bit) {
        const int x = 8 * byte + bit;
        const int cellX = box.left + x;
        const int cellY = box.top + y;
        const bool inCell =
            x < box.width && cellX >= 0 && cellX < font.width && cellY >= 0 && cellY < font.height;
        // Inversion swaps ink and paper only inside the cell. The padding bits stay 0: a box 5
        // wide leaves the low three bits of its byte clear either way.
        if (inCell && font.Pixel(code, cellX, cellY) != invert) value |= 0x80u >> bit;
      }
      *out += kDigits[value >> 4];
      *out += kDigits[value & 15];
    }
    *out += '\n';
  }
}

// The XLFD spacing: C, cells that hold their glyphs and advance by their width from the origin;
// M, one advance; P, proportional.
const char* Spacing(const Font& font, const FontMetrics& metrics, const std::vector<Entry>& entries,
                    int lineHeight) {
  for (const Entry& entry : entries) {
    if (metrics.glyphs[static_cast<size_t>(entry.code - font.first)].advance !=
        metrics.glyphs[static_cast<size_t>(entries[0].code - font.first)].advance) {
      return "P";
    }
  }
  // With no entries there is no first advance to read, so the cell width stands in.
  const int advance =
      entries.empty() ? font.width
                      : metrics.glyphs[static_cast<size_t>(entries[0].code - font.first)].advance;
  // An 8 x 8 cell with origin 0 and advance 8 is C at line height 8, but M at line height 10.
  return metrics.originX == 0 && advance == font.width && lineHeight == font.height ? "C" : "M";
}

}  // namespace

void WriteBdfFont(const Font& font, const FontLayout& layout, const MetricsRule& rule,
                  const std::string& family, std::string* out) {
  const FontMetrics metrics = MetricsOf(font, rule);
  const bool unicode = KnowsCharacters(font, layout);
  const std::vector<Entry> entries = Entries(font, layout, unicode);
  // The fallback also keeps the size above zero for any real cell height, which the SWIDTH
  // division needs.
  const int pixelSize = metrics.lineHeight > 0 ? metrics.lineHeight : font.height;
  // The line FONT_ASCENT + FONT_DESCENT, each at least 0: the line height wherever the baseline
  // lies within it.
  const int ascent = std::max(metrics.ascent, 0);
  // Size 16 with ascent 13 gives descent 3; with ascent 18 it gives 0, and the line becomes 18.
  const int descent = std::max(pixelSize - ascent, 0);
  const char* spacing = Spacing(font, metrics, entries, ascent + descent);
  int64_t widths = 0;
  for (const Entry& entry : entries) {
    widths += std::abs(metrics.glyphs[static_cast<size_t>(entry.code - font.first)].advance);
  }
  // Tenths of a pixel, rounded to nearest: advances 8, 8 and 9 give (500 + 3) / 6 = 83.
  const int64_t averageWidth = entries.empty()
                                   ? 0
                                   : (20 * widths + static_cast<int64_t>(entries.size())) /
                                         (2 * static_cast<int64_t>(entries.size()));
  const char* registry = unicode ? "ISO10646" : "misc";
  const char* encoding = unicode ? "1" : "fontspecific";
  // DEFAULT_CHAR must name a glyph that the font contains, so it is written only when U+FFFD has
  // an entry.
  const bool hasDefault =
      unicode && std::any_of(entries.begin(), entries.end(),
                             [](const Entry& e) { return e.encoding == kReplacementCharacter; });

  std::string text;
  AppendLine(&text, "STARTFONT 2.1");
  text += "FONT -misc-" + family + "-medium-r-normal-";
  AppendLine(&text, "-%d-%d-%d-%d-%s-%d-%s-%s", pixelSize, 10 * pixelSize, kResolution, kResolution,
             spacing, static_cast<int>(averageWidth), registry, encoding);
  AppendLine(&text, "SIZE %d %d %d", pixelSize, kResolution, kResolution);
  // The offsets run from the origin to the cell's lower left corner: ascent 13 in a cell 16 high
  // gives -3. The ascent is used unclamped here, unlike in FONT_ASCENT.
  AppendLine(&text, "FONTBOUNDINGBOX %d %d %d %d", font.width, font.height, -metrics.originX,
             metrics.ascent - font.height);
  // Collected apart because STARTPROPERTIES states their number first. It is counted from the line
  // feeds, so each property must be exactly one line.
  std::string properties;
  AppendLine(&properties, "FOUNDRY \"misc\"");
  properties += "FAMILY_NAME \"" + family + "\"\n";
  AppendLine(&properties, "WEIGHT_NAME \"medium\"");
  AppendLine(&properties, "SLANT \"r\"");
  AppendLine(&properties, "SETWIDTH_NAME \"normal\"");
  AppendLine(&properties, "ADD_STYLE_NAME \"\"");
  AppendLine(&properties, "PIXEL_SIZE %d", pixelSize);
  AppendLine(&properties, "POINT_SIZE %d", 10 * pixelSize);
  AppendLine(&properties, "RESOLUTION_X %d", kResolution);
  AppendLine(&properties, "RESOLUTION_Y %d", kResolution);
  AppendLine(&properties, "SPACING \"%s\"", spacing);
  AppendLine(&properties, "AVERAGE_WIDTH %d", static_cast<int>(averageWidth));
  AppendLine(&properties, "CHARSET_REGISTRY \"%s\"", registry);
  AppendLine(&properties, "CHARSET_ENCODING \"%s\"", encoding);
  AppendLine(&properties, "FONT_ASCENT %d", ascent);
  AppendLine(&properties, "FONT_DESCENT %d", descent);
  if (hasDefault) {
    AppendLine(&properties, "DEFAULT_CHAR %u", static_cast<unsigned>(kReplacementCharacter));
  }
  AppendLine(&text, "STARTPROPERTIES %d",
             static_cast<int>(std::count(properties.begin(), properties.end(), '\n')));
  text += properties;
  AppendLine(&text, "ENDPROPERTIES");
  AppendLine(&text, "CHARS %d", static_cast<int>(entries.size()));
  for (const Entry& entry : entries) {
    const GlyphMetrics& glyph = metrics.glyphs[static_cast<size_t>(entry.code - font.first)];
    GlyphMetrics box = glyph;
    // Inverted, the paper around the ink becomes ink as well, so the box has to be the whole cell;
    // the advance still comes from `glyph`.
    if (layout.invert) {
      box.left = 0;
      box.top = 0;
      box.width = font.width;
      box.height = font.height;
    } else if (box.width == 0 || box.height == 0) {
      box = GlyphMetrics{};
    }
    // A glyph of a Unicode font is named by its code point, as PostScript names them.
    if (unicode) {
      // U+0041 becomes uni0041 and U+1F600 becomes u1F600.
      AppendLine(&text, entry.encoding > 0xFFFF ? "STARTCHAR u%X" : "STARTCHAR uni%04X",
                 static_cast<unsigned>(entry.encoding));
    } else {
      AppendLine(&text, "STARTCHAR char%d", entry.code);
    }
    AppendLine(&text, "ENCODING %u", static_cast<unsigned>(entry.encoding));
    // The advance in thousandths of the point size, which is the pixel size.
    const int64_t scaled = static_cast<int64_t>(glyph.advance) * 1000;
    // Rounds to nearest, with the half added away from zero because integer division truncates
    // towards it: advance 8 at size 12 gives 16012 / 24 = 667, and -8 gives -667.
    const int64_t swidth = (2 * scaled + (scaled < 0 ? -pixelSize : pixelSize)) / (2 * pixelSize);
    AppendLine(&text, "SWIDTH %d 0", static_cast<int>(swidth));
    AppendLine(&text, "DWIDTH %d 0", glyph.advance);
    const bool blank = box.width == 0 || box.height == 0;
    // The vertical offset is the box's lower edge above the baseline: with ascent 13, top 3 and
    // height 10 it is 0, with height 13 it is -3.
    AppendLine(&text, "BBX %d %d %d %d", box.width, box.height,
               blank ? 0 : box.left - metrics.originX,
               blank ? 0 : metrics.ascent - (box.top + box.height));
    AppendLine(&text, "BITMAP");
    // Must get the same box as BBX, from which a reader works out how many rows and bytes follow.
    AppendBitmap(font, entry.code, box, layout.invert, &text);
    AppendLine(&text, "ENDCHAR");
  }
  AppendLine(&text, "ENDFONT");
  *out = std::move(text);
}

}  // namespace pixmora
