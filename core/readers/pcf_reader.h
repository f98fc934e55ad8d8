// X11's compiled bitmap fonts (PCF), as Debian's xfonts packages ship them, plain or
// gzip-compressed (".pcf.gz").
#ifndef PIXMORA_CORE_READERS_PCF_READER_H_
#define PIXMORA_CORE_READERS_PCF_READER_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/code_plan.h"
#include "core/model/font_messages.h"
#include "core/model/font_model.h"

namespace pixmora {

// One glyph of a PCF font, its bitmap as the font's metrics give it: (right - left) pixels
// wide, (ascent + descent) tall, rows from the top, ceil(width / 8) bytes a row, the leftmost
// pixel in bit 7 of a row's first byte, unused bits 0.
struct PcfGlyph {
  int left = 0;     // left side bearing: the bitmap's first column against the origin
  int right = 0;    // right side bearing
  int advance = 0;  // character width
  int ascent = 0;   // rows above the baseline
  int descent = 0;  // rows below it
  std::vector<uint8_t> rows;

  int Width() const { return right - left; }
  int Height() const { return ascent + descent; }
};

// The glyphs of a PCF font in the order of its metrics, and the code of each encoding entry
// that names one (byte1 * 256 + byte2, or the single byte of an 8-bit font).
struct PcfFont {
  std::vector<PcfGlyph> glyphs;
  struct Code {
    uint32_t code;
    uint32_t glyph;  // index into glyphs
  };
  std::vector<Code> codes;  // ascending by code
  // The CHARSET_REGISTRY and CHARSET_ENCODING properties, where the font has them.
  bool registryGiven = false;
  std::string registry;
  std::string encoding;
};

// Whether the bytes start with the PCF signature ("\1fcp"), plain or inside gzip.
bool LooksLikePcf(const uint8_t* data, size_t size);

// Parses an uncompressed PCF file: its table of contents, metrics, bitmaps (every glyph
// padding, scan unit, byte order and bit order) and encodings, every offset and count checked
// against the file, and the registry properties where the properties table gives them. 0, or
// -1 with *why saying what was found against what is taken.
int ParsePcf(const uint8_t* data, size_t size, PcfFont* font, Message* why);

// The glyphs of a PCF font (also gzip-compressed) through the plan (numbered: code = its
// encoding, 0-255 or the range's codes beyond; by character: the codes whose character its
// encoding is in the font's CHARSET_REGISTRY and CHARSET_ENCODING properties, which must be
// known, as a BDF font's), each placed in its cell against the font's box as a BDF glyph is:
// the cell's top row is the largest ascent, its left column the smallest left bearing. The
// cells are the box's size (largest right bearing - smallest left bearing by largest ascent +
// largest descent, each 1-255) or, when `cell` is given, that size. Each glyph's metrics are
// its character width and its bitmap's place in the cell (a code without a glyph advances by
// the cell's width); the font's baseline is under its largest ascent, its origin at its
// smallest left bearing and its line the largest ascent and descent. 0, or -1 with the reasons
// in *messages.
int ReadPcfFont(const uint8_t* data, size_t size, CellSize cell, const CodePlan& plan, Font* font,
                FontMessages* messages);

}  // namespace pixmora

#endif  // PIXMORA_CORE_READERS_PCF_READER_H_
