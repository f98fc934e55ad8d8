// Font files in the formats the converter reads, written by the tests from a font's pixels with
// their own encoders (PSF, gzip with stored blocks, PNG with stored deflate, BMP of any depth,
// BDF with each glyph cropped to its ink), so that every reader is checked against files made
// without it.
#ifndef PIXMORA_TESTS_FONT_FILES_H_
#define PIXMORA_TESTS_FONT_FILES_H_

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/font_model.h"

namespace pixmora_test {

// A font of pseudo-random cells of the size given; cells 0 and 32 are left blank, as real fonts
// have them.
pixmora::Font ScrambledFont(uint32_t seed, int width = 8, int height = 8);

// Whether pixel (x, y) of a cell, from its top left, is ink.
bool Ink(const pixmora::Font& font, int code, int x, int y);

// PSF1 (version 1, 256 or 512 glyphs, the font 8 pixels wide) or PSF2 (version 2, any count,
// `headerSize` >= 32) of glyphs of the font's size: glyph n is the font's cell n, blank beyond
// 255.
std::vector<uint8_t> PsfFile(const pixmora::Font& font, int version, int glyphCount,
                             uint32_t headerSize = 32);

// A one-member gzip file holding the bytes in stored (uncompressed) deflate blocks.
std::vector<uint8_t> Gzip(const std::vector<uint8_t>& bytes);

struct Rgba {
  uint8_t r, g, b, a;
};

// The font drawn as a picture, rows from the top: a strip of 256 W x H pixels or a sheet
// (grid true) of 16 x 16 cells, 16 W x 16 H, ink and paper in the colours given.
struct Picture {
  int width;
  int height;
  std::vector<Rgba> pixels;
};
Picture DrawFont(const pixmora::Font& font, bool grid, Rgba ink, Rgba paper);

// The picture as a PNG of the colour type (0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA)
// and bit depth given. Grey types take the red channel; a palette PNG gets a tRNS chunk when
// any colour is not opaque.
std::vector<uint8_t> PngFile(const Picture& picture, int colorType, int bitDepth);

// The picture as a BMP of 4 or 8 bits (palette) or 24 or 32 bits, stored bottom-up or top-down.
std::vector<uint8_t> BmpFile(const Picture& picture, int bitDepth, bool topDown);

// The font as BDF text: FONTBOUNDINGBOX `fontWidth` x H (the font's height) with its baseline
// one row above the bottom, each glyph of 0-255 cropped to the box around its ink (blank ones
// 0 x 0).
std::string BdfFile(const pixmora::Font& font, int fontWidth = 8);

// How a PCF file stores its numbers and pixels: the glyph padding (0-3: rows padded to 1, 2, 4
// or 8 bytes), the scan unit (0-2: 1, 2 or 4 bytes), the byte and bit orders, and whether the
// metrics are compressed to a byte each.
struct PcfStorage {
  int pad = 2;
  int unit = 0;
  bool msbByte = true;
  bool msbBit = true;
  bool compressedMetrics = true;
};

// The font as a PCF file of three tables (metrics, bitmaps, encodings), each glyph cropped to
// its ink, its baseline one row above the cell's bottom; codes 0-255, and when `extraCode` is
// above 255 a copy of glyph 'A' at that code too (two-byte encodings).
std::vector<uint8_t> PcfFile(const pixmora::Font& font, const PcfStorage& storage,
                             uint32_t extraCode = 0);

// The font as a TrueType font of 64 units a pixel (an em as high as a cell, the ascender at
// its top, the descender at its bottom, every advance a cell wide) whose glyph for U+n is
// the cell of code n, for the codes the font holds (below 0xFFFF), each ink pixel a square
// contour; without hinting, so that a rendering at the cell's
// height in pixels gives the cells back. `collection` wraps it in a TrueType collection of
// that many copies of the face.
std::vector<uint8_t> TrueTypeFile(const pixmora::Font& font, int collection = 0);

}  // namespace pixmora_test
#endif  // PIXMORA_TESTS_FONT_FILES_H_
