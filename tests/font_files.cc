/*
 * Builds font files and pictures in memory, byte by byte, from the pixels of a Font, so that
 * readers of these formats can be tested against known glyphs. ScrambledFont supplies a repeatable
 * font; the writers for PSF, BDF, PCF and TrueType turn it directly into a file's bytes. For
 * images, DrawFont first paints it into a Picture, which PngFile or BmpFile then encodes. Gzip and
 * PNG wrap their data in uncompressed deflate blocks, so no compression library is needed. The
 * functions keep no state between calls and do not check their arguments: sizes, depths and
 * versions must suit the format.
 */
#include "tests/font_files.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <utility>

namespace pixmora_test {

using pixmora::Font;

namespace {

// Appends the low `bytes` bytes of `value`, least significant first unless bigEndian: 0x0300 in 2
// bytes gives 00 03, or 03 00 in big-endian order. Higher bits are dropped silently, and `bytes`
// must not exceed 4, the size of the value.
void Put(std::vector<uint8_t>& out, uint32_t value, int bytes, bool bigEndian = false) {
  for (int i = 0; i < bytes; ++i) {
    int shift = bigEndian ? 8 * (bytes - 1 - i) : 8 * i;
    out.push_back(static_cast<uint8_t>(value >> shift));
  }
}

// The CRC-32 that both PNG and gzip use, worked out bit by bit without a table. It starts from all
// ones and is inverted at the end, so empty input gives 0.
uint32_t Crc32(const uint8_t* data, size_t size) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // `0u - (crc & 1)` is all ones when the lowest bit is set and 0 otherwise, so the polynomial
    // is applied without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

// Deflate stored blocks of at most 65535 bytes each, the last one marked final.
std::vector<uint8_t> StoredDeflate(const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> out;
  size_t at = 0;
  // A do loop, so that empty input still gives one final block (01 00 00 FF FF), without which the
  // stream would have no end.
  do {
    // A block's length has 16 bits. 70000 bytes become a block of 65535 with header 0 and one of
    // 4465 with header 1.
    size_t n = bytes.size() - at < 65535 ? bytes.size() - at : 65535;
    // Bit 0 marks the last block, and the two type bits above it are 0 for "stored". Stored data
    // starts on a byte boundary, so the header fills a whole byte and the next block begins on a
    // fresh one.
    out.push_back(at + n == bytes.size() ? 1 : 0);
    Put(out, static_cast<uint32_t>(n), 2);
    // The length is repeated inverted, as the format demands; a decoder rejects the block if the
    // two do not match.
    Put(out, static_cast<uint32_t>(~n & 0xFFFF), 2);
    out.insert(out.end(), bytes.begin() + static_cast<long>(at),
               bytes.begin() + static_cast<long>(at + n));
    at += n;
  } while (at < bytes.size());
  return out;
}

// `type` must have four characters. The length counts the data alone, while the checksum covers
// type and data, which is why `start` is taken after the length has been written.
void PngChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
  Put(png, static_cast<uint32_t>(data.size()), 4, true);
  size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  Put(png, Crc32(png.data() + start, png.size() - start), 4, true);
}

// Packs the four channels into one number to serve as a map key, so colours that differ in alpha
// alone stay distinct: {1, 2, 3, 255} gives 0x010203FF.
uint32_t Key(Rgba c) {
  return uint32_t{c.r} << 24 | uint32_t{c.g} << 16 | uint32_t{c.b} << 8 | c.a;
}

// The picture's colours in order of first use, and each pixel's index among them.
std::vector<Rgba> Palette(const Picture& picture, std::vector<int>* indices) {
  // The indices are appended, so the caller must pass an empty vector. Pixels paper, paper, ink
  // give the colours {paper, ink} and the indices 0, 0, 1; the top left pixel's colour is thus
  // entry 0.
  std::map<uint32_t, int> index;
  std::vector<Rgba> colours;
  for (const Rgba& c : picture.pixels) {
    auto found = index.find(Key(c));
    if (found == index.end()) {
      found = index.emplace(Key(c), static_cast<int>(colours.size())).first;
      colours.push_back(c);
    }
    indices->push_back(found->second);
  }
  return colours;
}

// Packs samples of `depth` bits into bytes, leftmost sample in the high bits.
void PackSamples(std::vector<uint8_t>& out, const std::vector<uint32_t>& samples, int depth) {
  // Whole-byte samples go out high byte first, so a depth of 16 gives two bytes each.
  if (depth >= 8) {
    for (uint32_t s : samples) Put(out, s, depth / 8, true);
    return;
  }
  uint32_t byte = 0;
  int used = 0;
  for (uint32_t s : samples) {
    // Samples are joined with OR, so each must be below 2^depth or it spoils its left neighbour; a
    // picture with more colours than the palette depth allows breaks this. The depth must divide
    // 8, or `used` would step past 8 without meeting it.
    byte = (byte << depth) | s;
    used += depth;
    if (used == 8) {
      out.push_back(static_cast<uint8_t>(byte));
      byte = 0;
      used = 0;
    }
  }
  // Fills the last byte with zeros on the right, so every call ends on a byte boundary. Samples 1,
  // 2, 3 at depth 2 are 01 10 11, stored as 0x6C.
  if (used > 0) out.push_back(static_cast<uint8_t>(byte << (8 - used)));
}

// An 8-bit value at `depth` bits, as a paint program scales it: 0 and 255 stay the extremes.
uint32_t Scale(uint8_t value, int depth) {
  uint32_t top = (1u << depth) - 1;
  // Adding 127 rounds to the nearest step: at depth 1, 127 gives 254 / 255 = 0 and 128 gives 255 /
  // 255 = 1. At depth 16 the factor is exactly 257, so 128 becomes 32896.
  return (value * top + 127) / 255;
}

}  // namespace

// The pixels follow from the seed alone, so a test can build the same font again to compare with.
// Codes 0 and 32 stay blank, which gives the writers glyphs without any ink.
Font ScrambledFont(uint32_t seed, int width, int height) {
  Font font(width, height);
  uint32_t state = seed;
  for (int code = 0; code < pixmora::kGlyphCount; ++code) {
    for (int y = 0; y < font.height; ++y) {
      for (int x = 0; x < font.width; x += 8) {
        // The generator steps once for every 8 columns, blank glyphs included, so blanking a code
        // does not shift the pattern of those after it. Overflow wraps modulo 2^32 as intended.
        state = state * 1103515245u + 12345u;
        const bool blank = code == 0 || code == 32;
        for (int bit = 0; bit < 8 && x + bit < font.width; ++bit) {
          // Takes bits 16 to 23 of the state, because the low bits of such a generator repeat
          // after short periods. At width 12 the second step of a row uses four of its eight bits.
          font.SetPixel(code, x + bit, y, !blank && ((state >> 16) & (0x80u >> bit)) != 0);
        }
      }
    }
  }
  return font;
}

// The leftmost pixel is bit 7 of a row's first byte: x = 10 is byte 1, shifted right by 7 - 2 = 5.
// No range is checked, so x and y must lie inside the cell.
bool Ink(const Font& font, int code, int x, int y) {
  return (font.Row(code, y)[x / 8] >> (7 - x % 8)) & 1;
}

std::vector<uint8_t> PsfFile(const Font& font, int version, int glyphCount, uint32_t headerSize) {
  std::vector<uint8_t> out;
  const uint32_t width = static_cast<uint32_t>(font.width);
  const uint32_t height = static_cast<uint32_t>(font.height);
  const uint32_t rowBytes = (width + 7) / 8;
  // Version 1 stores the height and a flag for 512 glyphs but no width, which readers take to be
  // 8. A font of another width needs version 2.
  if (version == 1) {
    out = {0x36, 0x04, static_cast<uint8_t>(glyphCount == 512 ? 1 : 0),
           static_cast<uint8_t>(height)};
  } else {
    out = {0x72, 0xB5, 0x4A, 0x86};
    // The magic and these seven fields make 32 bytes. A larger headerSize pads the header with
    // zeros, so the glyphs start where the field says; a value below 32 would cut fields off.
    for (uint32_t field : {0u, headerSize, 0u, static_cast<uint32_t>(glyphCount), rowBytes * height,
                           height, width}) {
      Put(out, field, 4);
    }
    out.resize(headerSize, 0);
  }
  // Each row from its pixels, the leftmost in bit 7 of its first byte, padded with 0 bits.
  for (int n = 0; n < glyphCount; ++n) {
    for (uint32_t y = 0; y < height; ++y) {
      for (uint32_t b = 0; b < rowBytes; ++b) {
        uint32_t byte = 0;
        for (uint32_t bit = 0; bit < 8 && 8 * b + bit < width; ++bit) {
          // The font supplies 256 glyphs, so those from 256 on are written blank and Ink is never
          // asked for them.
          if (n < 256 && Ink(font, n, static_cast<int>(8 * b + bit), static_cast<int>(y))) {
            byte |= 0x80u >> bit;
          }
        }
        out.push_back(static_cast<uint8_t>(byte));
      }
    }
  }
  return out;
}

// The file name in the header makes its length variable: a reader has to look for the zero after
// "font.psf" to find the compressed data.
std::vector<uint8_t> Gzip(const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> out;
  Put(out, 0x08088B1Fu, 4);  // signature, deflate, a file name follows
  Put(out, 0, 4);            // no time
  Put(out, 0x0300, 2);       // no extra flags, Unix
  for (char c : std::string("font.psf")) out.push_back(static_cast<uint8_t>(c));
  out.push_back(0);
  std::vector<uint8_t> deflate = StoredDeflate(bytes);
  out.insert(out.end(), deflate.begin(), deflate.end());
  // The trailer describes the uncompressed bytes, not the deflate stream: first their CRC, then
  // their count, both low byte first.
  Put(out, Crc32(bytes.data(), bytes.size()), 4);
  Put(out, static_cast<uint32_t>(bytes.size()), 4);
  return out;
}

// Paints the 256 glyphs as 16 rows of 16 cells, or as a single strip. For a font of 8 x 16 the
// picture is 128 x 256 pixels as a grid and 2048 x 16 as a strip.
Picture DrawFont(const Font& font, bool grid, Rgba ink, Rgba paper) {
  const int w = font.width;
  const int h = font.height;
  Picture picture;
  picture.width = grid ? 16 * w : 256 * w;
  picture.height = grid ? 16 * h : h;
  // All pixels start as paper, so the loops below set nothing but ink.
  picture.pixels.assign(static_cast<size_t>(picture.width) * picture.height, paper);
  for (int code = 0; code < pixmora::kGlyphCount; ++code) {
    // `%` and `/` are applied before the multiplication. Code 65 at 8 x 16 lies at column 1, row 4
    // of the grid, so left is 8 and top is 64; in the strip left is 520.
    int left = grid ? code % 16 * w : code * w;
    int top = grid ? code / 16 * h : 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (Ink(font, code, x, y)) {
          picture.pixels[static_cast<size_t>(top + y) * picture.width + left + x] = ink;
        }
      }
    }
  }
  return picture;
}

// colorType and bitDepth go into the header as given and steer the encoding, so the pair must be
// one that PNG allows.
std::vector<uint8_t> PngFile(const Picture& picture, int colorType, int bitDepth) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  Put(header, static_cast<uint32_t>(picture.width), 4, true);
  Put(header, static_cast<uint32_t>(picture.height), 4, true);
  // The three zeros are the compression and filter methods and "not interlaced".
  header.insert(header.end(),
                {static_cast<uint8_t>(bitDepth), static_cast<uint8_t>(colorType), 0, 0, 0});
  PngChunk(png, "IHDR", header);

  std::vector<int> indices;
  std::vector<Rgba> colours = Palette(picture, &indices);
  // PNG wants the palette before the pixel data and the tRNS chunk between them. tRNS is written
  // only if some colour is not fully opaque, so an opaque picture gives a file without
  // transparency.
  if (colorType == 3) {
    std::vector<uint8_t> plte;
    std::vector<uint8_t> trns;
    bool transparent = false;
    for (const Rgba& c : colours) {
      plte.insert(plte.end(), {c.r, c.g, c.b});
      trns.push_back(c.a);
      transparent = transparent || c.a != 255;
    }
    PngChunk(png, "PLTE", plte);
    if (transparent) PngChunk(png, "tRNS", trns);
  }

  std::vector<uint8_t> raw;
  for (int y = 0; y < picture.height; ++y) {
    raw.push_back(0);  // filter: none
    std::vector<uint32_t> samples;
    for (int x = 0; x < picture.width; ++x) {
      const Rgba& c = picture.pixels[static_cast<size_t>(y) * picture.width + x];
      switch (colorType) {
        case 0:
          // Grey types take the red channel alone, so the picture should be grey already; other
          // colours would lose their green and blue.
          samples.push_back(Scale(c.r, bitDepth));
          break;
        case 2:
          // The alpha value is dropped for plain RGB.
          for (uint8_t v : {c.r, c.g, c.b}) samples.push_back(Scale(v, bitDepth));
          break;
        case 3:
          // Palette indices are stored as they are; scaling them as brightness would make them
          // point at other colours.
          samples.push_back(
              static_cast<uint32_t>(indices[static_cast<size_t>(y) * picture.width + x]));
          break;
        case 4:
          for (uint8_t v : {c.r, c.a}) samples.push_back(Scale(v, bitDepth));
          break;
        // Every other type is written as RGBA, which is type 6.
        default:
          for (uint8_t v : {c.r, c.g, c.b, c.a}) samples.push_back(Scale(v, bitDepth));
          break;
      }
    }
    // Packed row by row, because each PNG row starts on a new byte after its filter byte: 128
    // pixels at depth 1 take 1 + 16 bytes.
    PackSamples(raw, samples, bitDepth);
  }
  // The two-byte zlib header: deflate and no preset dictionary. Read as one number, 0x7801 is a
  // multiple of 31, which decoders check.
  std::vector<uint8_t> zlib = {0x78, 0x01};
  std::vector<uint8_t> deflate = StoredDeflate(raw);
  zlib.insert(zlib.end(), deflate.begin(), deflate.end());
  // Adler-32 over the uncompressed rows with their filter bytes. The running sum `b` goes into the
  // high half and the value is stored high byte first, unlike the lengths inside the deflate
  // blocks. A single zero byte would give 0x00010001.
  uint32_t a = 1, b = 0;
  for (uint8_t v : raw) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  Put(zlib, b << 16 | a, 4, true);
  PngChunk(png, "IDAT", zlib);
  PngChunk(png, "IEND", {});
  return png;
}

std::vector<uint8_t> BmpFile(const Picture& picture, int bitDepth, bool topDown) {
  std::vector<int> indices;
  std::vector<Rgba> colours = Palette(picture, &indices);
  // The palette has all 2^depth entries, however few colours the picture uses; from 24 bits on
  // there is none.
  const uint32_t paletteSize = bitDepth <= 8 ? (1u << bitDepth) : 0;
  // Rows are rounded up to whole 32-bit units: 12 pixels at 1 bit take 4 bytes, and 5 pixels at 24
  // bits take 16 rather than 15.
  const uint32_t stride = (static_cast<uint32_t>(picture.width) * bitDepth + 31) / 32 * 4;
  // The pixels follow the 14-byte file header, the 40-byte info header and four bytes per palette
  // entry: 54 + 8 = 62 at depth 1.
  const uint32_t offset = 14 + 40 + 4 * paletteSize;
  std::vector<uint8_t> out = {'B', 'M'};
  Put(out, offset + stride * picture.height, 4);
  Put(out, 0, 4);
  Put(out, offset, 4);
  Put(out, 40, 4);
  Put(out, static_cast<uint32_t>(picture.width), 4);
  // A negative height tells a reader that the first stored row is the top one; the cast keeps its
  // two's complement bits.
  Put(out, static_cast<uint32_t>(topDown ? -picture.height : picture.height), 4);
  Put(out, 1, 2);
  Put(out, static_cast<uint32_t>(bitDepth), 2);
  for (uint32_t field : {0u, stride * picture.height, 2835u, 2835u, paletteSize, 0u}) {
    Put(out, field, 4);
  }
  for (uint32_t i = 0; i < paletteSize; ++i) {
    // Entries beyond the colours in use are black and no pixel points at them. BMP stores blue
    // first, here and in the pixels below.
    Rgba c = i < colours.size() ? colours[i] : Rgba{0, 0, 0, 0};
    out.insert(out.end(), {c.b, c.g, c.r, 0});
  }
  for (int stored = 0; stored < picture.height; ++stored) {
    // Without topDown the bottom row is stored first: at height 16, stored row 0 is y = 15.
    const int y = topDown ? stored : picture.height - 1 - stored;
    std::vector<uint8_t> row;
    std::vector<uint32_t> samples;
    for (int x = 0; x < picture.width; ++x) {
      const size_t at = static_cast<size_t>(y) * picture.width + x;
      const Rgba& c = picture.pixels[at];
      if (bitDepth <= 8) {
        samples.push_back(static_cast<uint32_t>(indices[at]));
      } else {
        row.insert(row.end(), {c.b, c.g, c.r});
        // At 32 bits the fourth byte carries the alpha value; at 24 bits it is absent and alpha is
        // lost.
        if (bitDepth == 32) row.push_back(c.a);
      }
    }
    if (bitDepth <= 8) PackSamples(row, samples, bitDepth);
    // Brings the row to the stride used for the sizes in the header; a shorter row would shift all
    // that follow.
    row.resize(stride, 0);
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

// Each glyph is written as the smallest box around its ink, so a reader has to use the box's
// offsets to put it back into the cell. fontWidth goes into the font box and the advance, while
// pixels are taken from font.width, so the two may differ.
std::string BdfFile(const Font& font, int fontWidth) {
  // Baseline one row above the bottom: the font box is fontWidth x H at y offset -1.
  const int height = font.height;
  std::string text = "STARTFONT 2.1\nFONT -test-cells\nSIZE " + std::to_string(height) +
                     " 75 75\nFONTBOUNDINGBOX " + std::to_string(fontWidth) + " " +
                     std::to_string(height) + " 0 -1\nSTARTPROPERTIES 2\nFONT_ASCENT " +
                     std::to_string(height - 1) + "\nFONT_DESCENT 1\nENDPROPERTIES\nCHARS 256\n";
  // With code 255 and a two-digit width the longer of the two texts has 53 characters and fits;
  // snprintf would cut a longer one off and not overrun the buffer.
  char line[64];
  for (int code = 0; code < pixmora::kGlyphCount; ++code) {
    // The limits start inside out, so the first ink pixel sets all four. `right` stays at -1 for a
    // blank glyph, which is how the lines below recognize one; its box is 0 x 0 and the row loop
    // never runs.
    int left = 256, right = -1, top = 256, bottom = -1;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < font.width; ++x) {
        if (!Ink(font, code, x, y)) continue;
        left = x < left ? x : left;
        right = x > right ? x : right;
        top = y < top ? y : top;
        bottom = y > bottom ? y : bottom;
      }
    }
    const int w = right < 0 ? 0 : right - left + 1;
    const int h = right < 0 ? 0 : bottom - top + 1;
    // Row `bottom` of the cell lies (H - 1 - bottom) rows above the cell's bottom, which is one
    // row below the baseline.
    const int yOffset = right < 0 ? 0 : height - 1 - bottom - 1;
    std::snprintf(line, sizeof line, "STARTCHAR c%d\nENCODING %d\nSWIDTH 500 0\nDWIDTH %d 0\n",
                  code, code, fontWidth);
    text += line;
    std::snprintf(line, sizeof line, "BBX %d %d %d %d\nBITMAP\n", w, h, right < 0 ? 0 : left,
                  yOffset);
    text += line;
    // Each row of the box from its pixels, the leftmost in bit 7, in whole bytes.
    for (int y = top; y < top + h; ++y) {
      for (int b = 0; b < (w + 7) / 8; ++b) {
        unsigned byte = 0;
        for (int bit = 0; bit < 8 && 8 * b + bit < w; ++bit) {
          // Columns count from the box's left edge and not from the cell's, so the bits are
          // shifted compared with the font's own rows.
          if (Ink(font, code, left + 8 * b + bit, y)) byte |= 0x80u >> bit;
        }
        std::snprintf(line, sizeof line, "%02X", byte);
        text += line;
      }
      text += "\n";
    }
    text += "ENDCHAR\n";
  }
  text += "ENDFONT\n";
  return text;
}

namespace {

// A glyph cropped to its ink: its box in the cell, and its rows from `top`, leftmost pixel in
// bit 7.
struct InkBox {
  // The bounds are inclusive, and the start values are inverted so that the first ink pixel
  // replaces them all. The width of a glyph that is not blank is right - left + 1.
  int left = 256, right = -1, top = 256, bottom = -1;
  bool Blank() const { return right < 0; }
};

InkBox InkOf(const Font& font, int code) {
  InkBox box;
  for (int y = 0; y < font.height; ++y) {
    for (int x = 0; x < font.width; ++x) {
      if (!Ink(font, code, x, y)) continue;
      box.left = x < box.left ? x : box.left;
      box.right = x > box.right ? x : box.right;
      box.top = y < box.top ? y : box.top;
      box.bottom = y > box.bottom ? y : box.bottom;
    }
  }
  return box;
}

// Pads to a multiple of 4 from the start of the vector, so the caller's computed offsets must
// round in the same way.
void PadTo4(std::vector<uint8_t>& out) {
  while (out.size() % 4 != 0) out.push_back(0);
}

}  // namespace

// Writes three tables (metrics, bitmaps, encodings) behind a table of contents. `storage` chooses
// padding, scan unit, bit and byte order and the form of the metrics, so the same glyphs can be
// stored in many layouts. An extraCode above 255 adds a 257th glyph, a copy of 'A'.
std::vector<uint8_t> PcfFile(const Font& font, const PcfStorage& storage, uint32_t extraCode) {
  // The format word keeps the padding in its lowest bits, the byte order in bit 2, the bit order
  // in bit 3 and the scan unit from bit 4 on. Padding and unit are powers of two: pad 2 means 4
  // bytes. Pad 2 with unit 0 and both orders high first gives 0x0E.
  const uint32_t order = (storage.msbByte ? 4u : 0u) | (storage.msbBit ? 8u : 0u);
  const uint32_t bitmapFormat =
      static_cast<uint32_t>(storage.pad) | order | static_cast<uint32_t>(storage.unit) << 4;
  const bool big = storage.msbByte;
  std::vector<int> codes;
  for (int code = 0; code < pixmora::kGlyphCount; ++code) codes.push_back(code);
  if (extraCode > 255) codes.push_back('A');

  // Metrics: left and right bearing, width, ascent, descent; the baseline lies between cell
  // rows 6 and 7.
  std::vector<uint8_t> metrics;
  // Format words are low byte first whatever the order chosen, since a reader needs them to learn
  // the order of the rest.
  Put(metrics, storage.compressedMetrics ? 0x100u | order : order, 4);
  Put(metrics, static_cast<uint32_t>(codes.size()), storage.compressedMetrics ? 2 : 4, big);
  // Bitmaps: each glyph's rows padded to the glyph padding, then the bytes of each scan unit
  // and the bits of each byte stored in the file's orders.
  const size_t padBytes = size_t{1} << storage.pad;
  std::vector<uint8_t> pixels;
  std::vector<uint32_t> offsets;
  for (int code : codes) {
    // For a cell 8 rows high with ink in rows 1 to 7, the ascent is 8 - 1 - 1 = 6 and the descent
    // 7 - 6 = 1, together the 7 rows stored. A blank glyph keeps its width, and the other values
    // are 0.
    const InkBox box = InkOf(font, code);
    // The baseline lies between the cell's last two rows.
    const int values[5] = {box.Blank() ? 0 : box.left, box.Blank() ? 0 : box.right + 1, font.width,
                           box.Blank() ? 0 : font.height - 1 - box.top,
                           box.Blank() ? 0 : box.bottom - (font.height - 2)};
    for (int v : values) {
      if (storage.compressedMetrics) {
        // Compressed metrics are single bytes with 0x80 added, so each value must lie between -128
        // and 127.
        metrics.push_back(static_cast<uint8_t>(v + 0x80));
      } else {
        Put(metrics, static_cast<uint32_t>(v) & 0xFFFF, 2, big);
      }
    }
    // The uncompressed form has a sixth value, the attributes, which compressed metrics lack.
    if (!storage.compressedMetrics) Put(metrics, 0, 2, big);
    // Taken before the blank check, so that blank glyphs have an offset too and the list stays in
    // step with the glyph numbers.
    offsets.push_back(static_cast<uint32_t>(pixels.size()));
    if (box.Blank()) continue;
    // Each row of the box from its pixels, the leftmost in bit 7, padded to whole pad units.
    const int width = box.right - box.left + 1;
    const size_t rowBytes = static_cast<size_t>(width + 7) / 8;
    // A box 9 pixels wide needs 2 bytes, which pad 2 rounds up to 4. The inner loop writes the
    // added bytes as zeros.
    const size_t stride = (rowBytes + padBytes - 1) / padBytes * padBytes;
    for (int y = box.top; y <= box.bottom; ++y) {
      for (size_t b = 0; b < stride; ++b) {
        uint32_t byte = 0;
        for (int bit = 0; bit < 8 && b < rowBytes && static_cast<int>(8 * b) + bit < width; ++bit) {
          if (Ink(font, code, box.left + static_cast<int>(8 * b) + bit, y)) byte |= 0x80u >> bit;
        }
        pixels.push_back(static_cast<uint8_t>(byte));
      }
    }
  }
  const size_t unit = size_t{1} << storage.unit;
  while (pixels.size() % unit != 0) pixels.push_back(0);
  // The pixels so far are in the order with the high bit and high byte first. Where the two orders
  // differ, the bytes of each scan unit are reversed: with a unit of 4, bytes 0 1 2 3 become 3 2 1
  // 0. The padding just before makes the last unit complete, so the swap stays inside the vector.
  if (unit > 1 && storage.msbByte != storage.msbBit) {
    for (size_t at = 0; at < pixels.size(); at += unit) {
      for (size_t i = 0; i < unit / 2; ++i) std::swap(pixels[at + i], pixels[at + unit - 1 - i]);
    }
  }
  if (!storage.msbBit) {
    for (uint8_t& byte : pixels) {
      uint8_t reversed = 0;
      // Mirrors the byte, so that the leftmost pixel moves from bit 7 to bit 0: 0xC0 becomes 0x03.
      for (int bit = 0; bit < 8; ++bit) reversed |= ((byte >> bit) & 1) << (7 - bit);
      byte = reversed;
    }
  }
  std::vector<uint8_t> bitmaps;
  Put(bitmaps, bitmapFormat, 4);
  Put(bitmaps, static_cast<uint32_t>(codes.size()), 4, big);
  for (uint32_t offset : offsets) Put(bitmaps, offset, 4, big);
  // The data's size for each of the four paddings; only the file's own is read.
  for (int p = 0; p < 4; ++p) {
    Put(bitmaps, p == storage.pad ? static_cast<uint32_t>(pixels.size()) : 0, 4, big);
  }
  bitmaps.insert(bitmaps.end(), pixels.begin(), pixels.end());

  // Encodings: byte 2 over 0-255, byte 1 over 0 and, for the extra code, up to its own.
  std::vector<uint8_t> encodings;
  Put(encodings, order, 4);
  const uint32_t lastByte1 = extraCode > 255 ? extraCode >> 8 : 0;
  // First and last value of byte 2, first and last of byte 1, then the default character.
  for (uint32_t v : {0u, 255u, 0u, lastByte1, 0u}) Put(encodings, v, 2, big);
  for (uint32_t code = 0; code < (lastByte1 + 1) * 256; ++code) {
    // 0xFFFF means that the code has no glyph. With extraCode 0x141 the table has 2 x 256 entries,
    // and of the upper 256 just that code leads to glyph 256.
    uint32_t glyph = code < 256 ? code : code == extraCode ? 256 : 0xFFFF;
    Put(encodings, glyph, 2, big);
  }

  std::vector<uint8_t> file = {1, 'f', 'c', 'p'};
  Put(file, 3, 4);
  const std::vector<uint8_t>* tables[] = {&metrics, &bitmaps, &encodings};
  const uint32_t types[] = {1u << 2, 1u << 3, 1u << 5};
  const uint32_t formats[] = {storage.compressedMetrics ? 0x100u | order : order, bitmapFormat,
                              order};
  // The signature and the table count take 8 bytes and each entry of the contents 16, so the first
  // table starts at 56.
  uint32_t offset = 8 + 3 * 16;
  for (int i = 0; i < 3; ++i) {
    Put(file, types[i], 4);
    Put(file, formats[i], 4);
    Put(file, static_cast<uint32_t>(tables[i]->size()), 4);
    Put(file, offset, 4);
    // The entry holds the table's true size, while the next offset is rounded up: 10 bytes count
    // as 12. PadTo4 below adds the same bytes, which works because 56 is itself a multiple of 4.
    offset += static_cast<uint32_t>((tables[i]->size() + 3) / 4 * 4);
  }
  for (const std::vector<uint8_t>* table : tables) {
    file.insert(file.end(), table->begin(), table->end());
    PadTo4(file);
  }
  return file;
}

namespace {

// The casts drop everything above 16 bits, so negative numbers may be passed as their two's
// complement.
void PutU16Be(std::vector<uint8_t>* out, uint32_t value) {
  out->push_back(static_cast<uint8_t>(value >> 8));
  out->push_back(static_cast<uint8_t>(value));
}

void PutU32Be(std::vector<uint8_t>* out, uint32_t value) {
  PutU16Be(out, value >> 16);
  PutU16Be(out, value & 0xFFFF);
}

// The sum of a table's big-endian 32-bit words, the last padded with zeros.
uint32_t TableChecksum(const std::vector<uint8_t>& table) {
  uint32_t sum = 0;
  for (size_t i = 0; i < table.size(); i += 4) {
    uint32_t word = 0;
    // Bytes past the end count as 0, and the sum wraps modulo 2^32: the table 1 2 3 4 5 gives
    // 0x01020304 + 0x05000000 = 0x06020304.
    for (size_t j = 0; j < 4; ++j) word = word << 8 | (i + j < table.size() ? table[i + j] : 0);
    sum += word;
  }
  return sum;
}

// Cell `code` as a simple glyph: a clockwise square of 64 x 64 units for each ink pixel, the
// baseline at the cell's bottom. Empty when the cell is blank; *xMin its left edge.
std::vector<uint8_t> SquaresGlyph(const Font& font, int code, int* xMin, int* points) {
  std::vector<int> xs;
  std::vector<int> ys;
  for (int y = 0; y < font.height; ++y) {
    for (int x = 0; x < font.width; ++x) {
      if (!font.Pixel(code, x, y)) continue;
      const int left = 64 * x;
      const int right = left + 64;
      // Font rows count downwards and outline units upwards, so y is turned over: at height 8, row
      // 0 spans 448 to 512.
      const int top = 64 * (font.height - y);
      const int bottom = top - 64;
      const int cornerX[] = {left, left, right, right};
      const int cornerY[] = {bottom, top, top, bottom};
      for (int i = 0; i < 4; ++i) {
        xs.push_back(cornerX[i]);
        ys.push_back(cornerY[i]);
      }
    }
  }
  *xMin = 0;
  *points = static_cast<int>(xs.size());
  std::vector<uint8_t> glyph;
  // A blank glyph has no bytes at all, not even a header, so its two loca offsets are equal, which
  // in TrueType means "no outline".
  if (xs.empty()) return glyph;
  int box[4] = {xs[0], ys[0], xs[0], ys[0]};
  for (size_t i = 0; i < xs.size(); ++i) {
    box[0] = std::min(box[0], xs[i]);
    box[1] = std::min(box[1], ys[i]);
    box[2] = std::max(box[2], xs[i]);
    box[3] = std::max(box[3], ys[i]);
  }
  *xMin = box[0];
  const size_t contours = xs.size() / 4;
  PutU16Be(&glyph, static_cast<uint32_t>(contours));
  for (int side : box) PutU16Be(&glyph, static_cast<uint16_t>(side));
  // Each contour is given by the index of its last point. With four points per square these are 3,
  // 7, 11 and so on.
  for (size_t c = 0; c < contours; ++c) PutU16Be(&glyph, static_cast<uint32_t>(4 * c + 3));
  PutU16Be(&glyph, 0);                                           // no instructions
  for (size_t i = 0; i < xs.size(); ++i) glyph.push_back(0x01);  // on the curve, 16-bit deltas
  // All x values come before all y values, each as the difference from the point before, and the
  // differences run on from one contour to the next. A first square at x 0 gives 0, 0, 64, 0.
  for (const std::vector<int>* axis : {&xs, &ys}) {
    int last = 0;
    for (int value : *axis) {
      PutU16Be(&glyph, static_cast<uint16_t>(value - last));
      last = value;
    }
  }
  while (glyph.size() % 4 != 0) glyph.push_back(0);
  return glyph;
}

}  // namespace

// Writes a font whose glyphs are made of squares, one for each ink pixel. With `collection` above
// 0 the result is a TrueType collection of that many faces; otherwise it is a plain font file.
std::vector<uint8_t> TrueTypeFile(const Font& font, int collection) {
  // .notdef, then the font's codes as code points (U+0000-U+00FF for the 256 codes from 0)
  const uint32_t glyphCount = static_cast<uint32_t>(font.count) + 1;
  // The em is the cell's height at 64 units per pixel, so at a size of `height` pixels per em each
  // square covers exactly one pixel.
  const uint32_t em = 64 * static_cast<uint32_t>(font.height);
  const uint32_t advance = 64 * static_cast<uint32_t>(font.width);
  std::vector<uint8_t> glyf;
  std::vector<uint8_t> loca;
  std::vector<uint8_t> hmtx;
  int maxPoints = 0;
  PutU32Be(&loca, 0);
  PutU16Be(&hmtx, advance);  // .notdef: empty
  PutU16Be(&hmtx, 0);
  // loca has one entry more than there are glyphs. The two zeros are the start and end of the
  // empty .notdef; after that each glyph adds its end, which is the next one's start.
  PutU32Be(&loca, 0);
  for (int code = font.first; code <= font.Last(); ++code) {
    int xMin = 0;
    int points = 0;
    std::vector<uint8_t> glyph = SquaresGlyph(font, code, &xMin, &points);
    maxPoints = std::max(maxPoints, points);
    glyf.insert(glyf.end(), glyph.begin(), glyph.end());
    PutU32Be(&loca, static_cast<uint32_t>(glyf.size()));
    PutU16Be(&hmtx, advance);
    // The left side bearing has to equal the outline's xMin, as the flags in the head table
    // promise; otherwise a renderer may shift the glyph sideways.
    PutU16Be(&hmtx, static_cast<uint16_t>(xMin));
  }
  std::vector<uint8_t> head;
  PutU32Be(&head, 0x00010000);  // version
  PutU32Be(&head, 0x00010000);  // font revision
  PutU32Be(&head, 0);           // checksum adjustment
  PutU32Be(&head, 0x5F0F3CF5);  // magic number
  PutU16Be(&head, 0x0003);      // baseline at y 0, left side bearing at x 0
  PutU16Be(&head, em);
  for (int i = 0; i < 4; ++i) PutU32Be(&head, 0);  // created, modified
  // The bounding box for all glyphs is the whole cell, whatever the ink.
  for (uint32_t side : {0u, 0u, advance, em}) PutU16Be(&head, side);
  PutU16Be(&head, 0);  // mac style
  PutU16Be(&head, 1);  // lowest readable size
  PutU16Be(&head, 2);  // direction hint
  PutU16Be(&head, 1);  // long offsets in loca
  PutU16Be(&head, 0);  // glyph data format
  std::vector<uint8_t> hhea;
  PutU32Be(&hhea, 0x00010000);
  for (uint32_t value : {em, 0u, 0u, advance, 0u, 0u, advance, 1u, 0u, 0u, 0u, 0u, 0u, 0u, 0u}) {
    PutU16Be(&hhea, value);  // ascender, descender, line gap, widths, caret, reserved, format
  }
  // The number of advances in hmtx: each glyph, .notdef included, has its own entry there.
  PutU16Be(&hhea, glyphCount);
  std::vector<uint8_t> maxp;
  PutU32Be(&maxp, 0x00010000);
  PutU16Be(&maxp, glyphCount);
  PutU16Be(&maxp, static_cast<uint32_t>(maxPoints));
  // Each contour is a square of four points, so the largest point count also gives the largest
  // contour count.
  PutU16Be(&maxp, static_cast<uint32_t>(maxPoints / 4));
  for (uint32_t value : {0u, 0u, 2u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u}) PutU16Be(&maxp, value);
  // A Windows Unicode map of one segment, the font's first code to its last onto glyphs 1 on
  // (U+0000-U+00FF to glyphs 1-256 for codes 0-255), and the closing one.
  std::vector<uint8_t> cmap;
  PutU16Be(&cmap, 0);
  PutU16Be(&cmap, 1);
  PutU16Be(&cmap, 3);  // Windows
  PutU16Be(&cmap, 1);  // Unicode BMP
  PutU32Be(&cmap, 12);
  const uint32_t first = static_cast<uint32_t>(font.first);
  const uint32_t last = static_cast<uint32_t>(font.Last());
  // For a first code of 32 the delta is 65505: code 65 gives 65 + 65505 - 65536 = 34, and glyph 34
  // is the 34th after .notdef. For a first code of 0 it is 1.
  const uint32_t delta = (1u - first) & 0xFFFFu;  // glyph = code point + delta, modulo 65536
  // Sixteen values of 2 bytes make the length of 32 given in the second. The closing segment maps
  // 0xFFFF with delta 1 to glyph 0.
  for (uint32_t value :
       {4u, 32u, 0u, 4u, 4u, 1u, 0u, last, 0xFFFFu, 0u, first, 0xFFFFu, delta, 1u, 0u, 0u}) {
    PutU16Be(&cmap, value);
  }

  // Sorted by tag, because readers may search the directory by halves. The loops that write the
  // directory and the data both follow this order.
  const std::pair<const char*, const std::vector<uint8_t>*> tables[] = {
      {"cmap", &cmap}, {"glyf", &glyf}, {"head", &head}, {"hhea", &hhea},
      {"hmtx", &hmtx}, {"loca", &loca}, {"maxp", &maxp},
  };
  const uint32_t tableCount = std::size(tables);
  const uint32_t faces = collection > 0 ? static_cast<uint32_t>(collection) : 1;
  // With 7 tables a directory takes 12 + 112 = 124 bytes. For a collection of 2 the header takes
  // 20, the directories start at 20 and 144, and the tables at 268.
  const uint32_t directorySize = 12 + 16 * tableCount;
  const uint32_t collectionHeader = collection > 0 ? 12 + 4 * faces : 0;
  std::vector<uint8_t> file;
  if (collection > 0) {
    file.insert(file.end(), {'t', 't', 'c', 'f'});
    PutU32Be(&file, 0x00010000);
    PutU32Be(&file, faces);
    for (uint32_t i = 0; i < faces; ++i) PutU32Be(&file, collectionHeader + i * directorySize);
  }
  // Every face's directory points at the one copy of the tables after the last directory.
  for (uint32_t face = 0; face < faces; ++face) {
    PutU32Be(&file, 0x00010000);
    PutU16Be(&file, tableCount);
    PutU16Be(&file, 64);  // search range: 16 x the largest power of 2 up to the count (4)
    PutU16Be(&file, 2);
    PutU16Be(&file, 16 * tableCount - 64);
    // Table offsets count from the start of the file, in a collection too, so each face starts
    // again from the same value and lists the same places.
    uint32_t offset = collectionHeader + faces * directorySize;
    for (const auto& [tag, table] : tables) {
      file.insert(file.end(), tag, tag + 4);
      PutU32Be(&file, TableChecksum(*table));
      PutU32Be(&file, offset);
      PutU32Be(&file, static_cast<uint32_t>(table->size()));
      offset += static_cast<uint32_t>((table->size() + 3) / 4 * 4);
    }
  }
  // The data must follow in the order and with the rounding that the directory assumed, or its
  // offsets would miss the tables.
  for (const auto& entry : tables) {
    file.insert(file.end(), entry.second->begin(), entry.second->end());
    while (file.size() % 4 != 0) file.push_back(0);
  }
  return file;
}

}  // namespace pixmora_test
