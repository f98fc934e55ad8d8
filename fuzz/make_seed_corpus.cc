// Writes the fuzz seed corpus into a folder: the tests' own kinds of bitmap (good, wrong depth,
// wrong size, top-down, truncated, empty, pixel offsets at and past the end of the buffer, one
// near 0xFFFFFFFF where 32-bit sums wrap) and files around the hex listing's size limit and the
// 1 MiB load limit; and font files for the readers: PSF 1 and 2, plain and gzip-compressed,
// BDF, PCF, C arrays in several notations and nestings, PNG and BMP strips and sheets of several
// kinds, of 8 x 8 cells and of several other sizes, TrueType fonts and a collection; PSF fonts
// with Unicode tables, BDF and PCF fonts with registries, and map files.
//
// Usage: make_seed_corpus FOLDER
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "core/strip/hex_listing.h"
#include "core/strip/image_buffer.h"
#include "core/strip/strip_font.h"
#include "tests/bitmap_builder.h"
#include "tests/font_files.h"
#include "tests/reference_model.h"

namespace {

namespace fs = std::filesystem;
using pixmora_test::BitmapBuilder;

// The name becomes the file's name in the corpus folder, so each must be unique: a repeated name
// would overwrite the earlier seed when main writes it. The replay hands only the bytes to the
// entry point, so the extension has no effect there.
struct Seed {
  std::string name;
  std::vector<uint8_t> bytes;
};

// The fixed scramble seed keeps the corpus reproducible. Callers get their own builder and may
// change fields before Build.
BitmapBuilder Good() {
  BitmapBuilder bitmap;
  bitmap.Scramble(0x5EED);
  return bitmap;
}

// Changes only the header's offset field. Padding is turned off so that an offset such as
// 0xFFFFFFFF does not ask for gigabytes of filler before the pixels.
std::vector<uint8_t> WithPixelOffset(uint32_t pixelOffset) {
  BitmapBuilder bitmap = Good();
  bitmap.pixelOffset = pixelOffset;
  bitmap.padToPixelOffset = false;
  return bitmap.Build();
}

std::vector<uint8_t> Truncated(size_t size) {
  std::vector<uint8_t> bytes = Good().Build();
  bytes.resize(size);
  return bytes;
}

// A good bitmap followed by filler bytes up to `size`.
std::vector<uint8_t> Padded(size_t size) {
  // A size below the good bitmap's own length returns the bitmap whole, not cut. As 31 is odd, the
  // filler runs through all 256 byte values before repeating; at i = 62 it is 1929 mod 256 = 137.
  std::vector<uint8_t> bytes = Good().Build();
  for (size_t i = bytes.size(); i < size; ++i) bytes.push_back(static_cast<uint8_t>(i * 31 + 7));
  return bytes;
}

std::vector<uint8_t> Bytes(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// A C array of the font's rows from the top, in one of several notations.
std::string CArray(const pixmora::Font& font, const char* format, bool nested) {
  // The block comment here and the line comments after nested cells give the C reader both comment
  // styles to skip.
  std::string text = "/* seed */\nconst unsigned char font[] = {\n";
  char value[16];
  for (int code = 0; code < pixmora::kGlyphCount; ++code) {
    if (nested) text += "{";
    for (int y = 0; y < font.height; ++y) {
      // Takes one byte a row, so this suits only fonts up to 8 pixels wide; a 12-pixel row would
      // lose its last 4 columns.
      const uint8_t row = *font.Row(code, y);
      std::snprintf(value, sizeof value, format, row);
      text += value;
      text += ",";
    }
    text += nested ? "}, // cell\n" : "\n";
  }
  return text + "};\n";
}

// The font reader's fuzzer derives the layout and the cell size from an input's length, so
// changing how many bytes a seed has also changes the settings it is read with. A length of 130
// gives data order 130 % 4 = 2 and size entry (130 / 64) % 8 = 2, which is 8 x 16.
template <typename Add>
void AddFontSeeds(Add add) {
  using namespace pixmora_test;
  const pixmora::Font font = ScrambledFont(0xF0);
  add("font-v1.psf", PsfFile(font, 1, 256));
  // A version 1 header can only say 256 or 512 glyphs, in one mode bit; other counts, such as the
  // 100 below, need version 2. With 100 glyphs, codes 100-255 must read as blank.
  add("font-v1-512.psf", PsfFile(font, 1, 512));
  add("font-v2-100.psf", PsfFile(font, 2, 100));
  add("font-v1.psf.gz", Gzip(PsfFile(font, 1, 256)));
  add("font-v2.psf.gz", Gzip(PsfFile(font, 2, 256)));
  add("font.bdf", Bytes(BdfFile(font)));
  add("font-narrow.bdf", Bytes(BdfFile(font, 5)));
  add("font.pcf", PcfFile(font, pixmora_test::PcfStorage()));
  add("font-lsb-unit4.pcf", PcfFile(font, {1, 2, false, true, false}));
  add("font-two-byte-codes.pcf.gz", Gzip(PcfFile(font, pixmora_test::PcfStorage(), 0x141)));
  add("font-hex.c", Bytes(CArray(font, "0x%02X", false)));
  add("font-decimal-nested.c", Bytes(CArray(font, "%u", true)));
  add("font-octal.c", Bytes(CArray(font, "0%o", false)));
  const Picture strip = DrawFont(font, false, {0, 0, 0, 255}, {255, 255, 255, 255});
  const Picture sheet = DrawFont(font, true, {20, 0, 90, 200}, {255, 255, 255, 0});
  // The last two arguments are PNG's colour type and bit depth: type 0 is greyscale, 3 palette and
  // 6 RGBA.
  add("font-strip-grey1.png", PngFile(strip, 0, 1));
  add("font-strip-palette2.png", PngFile(strip, 3, 2));
  add("font-sheet-rgba.png", PngFile(sheet, 6, 8));
  add("font-sheet-palette.png", PngFile(sheet, 3, 8));
  add("font-strip-4.bmp", BmpFile(strip, 4, false));
  add("font-sheet-24-top-down.bmp", BmpFile(sheet, 24, true));
  add("font-sheet-32.bmp", BmpFile(sheet, 32, false));
  // Fonts of other sizes, from 1 x 1 to 16 x 32, each in the formats that keep a size.
  const pixmora::Font tall = ScrambledFont(0xF1, 8, 16);
  const pixmora::Font small = ScrambledFont(0xF2, 6, 13);
  const pixmora::Font wide = ScrambledFont(0xF3, 12, 6);
  const pixmora::Font large = ScrambledFont(0xF4, 16, 32);
  add("font-8x16-v1.psf", PsfFile(tall, 1, 256));
  // Version 1 cells are always 8 wide, so the other widths use version 2. A row of 12 pixels takes
  // (12 + 7) / 8 = 2 bytes, with 4 bits left over.
  add("font-12x6-v2-100.psf", PsfFile(wide, 2, 100));
  add("font-1x1-v2.psf", PsfFile(ScrambledFont(0xF5, 1, 1), 2, 256));
  add("font-16x32-v2.psf.gz", Gzip(PsfFile(large, 2, 256)));
  add("font-6x13.bdf", Bytes(BdfFile(small, 6)));
  add("font-12x6.bdf", Bytes(BdfFile(wide, 12)));
  add("font-6x13.pcf", PcfFile(small, {0, 0, true, true, true}));
  add("font-16x32-lsb.pcf", PcfFile(large, {2, 2, false, false, false}));
  add("font-6x13-strip-grey1.png",
      PngFile(DrawFont(small, false, {0, 0, 0, 255}, {255, 255, 255, 255}), 0, 1));
  add("font-12x6-sheet-palette.png",
      PngFile(DrawFont(wide, true, {0, 0, 0, 255}, {255, 255, 255, 255}), 3, 1));
  add("font-8x16-sheet-4.bmp",
      BmpFile(DrawFont(tall, true, {0, 0, 0, 255}, {255, 255, 255, 255}), 4, false));
  add("font-8x16-hex.c", Bytes(CArray(tall, "0x%02X", false)));
  // Fonts that say which character each glyph is, and map files.
  add("font-v1-table.psf", PsfWithUnicodeTable(PsfFile(font, 1, 256), 1, 256));
  add("font-v1-512-table.psf.gz", Gzip(PsfWithUnicodeTable(PsfFile(font, 1, 512), 1, 512)));
  add("font-v2-table.psf", PsfWithUnicodeTable(PsfFile(font, 2, 256), 2, 256));
  add("font-8x16-v2-300-table.psf", PsfWithUnicodeTable(PsfFile(tall, 2, 300), 2, 300));
  add("font-koi8-r.bdf", Bytes(BdfWithRegistry(font, "KOI8", "R")));
  add("font-iso10646.bdf", Bytes(BdfWithRegistry(small, "ISO10646", "1")));
  add("font-unknown-registry.bdf", Bytes(BdfWithRegistry(font, "FOO", "1")));
  add("font-iso8859-5.pcf",
      PcfWithProperties(PcfFile(font, pixmora_test::PcfStorage()),
                        {{"CHARSET_REGISTRY", "ISO8859"}, {"CHARSET_ENCODING", "5"}}));
  add("font-iso10646-two-byte-codes.pcf",
      PcfWithProperties(PcfFile(small, {0, 0, true, true, true}, 0x1F0),
                        {{"CHARSET_REGISTRY", "ISO10646"}, {"CHARSET_ENCODING", "1"}}));
  // Mixes the forms a map line can take: a comment, a blank line, hexadecimal and decimal codes, a
  // lower-case u+ and a CRLF ending. 65535 is the highest code allowed and U+10FFFF the last
  // Unicode code point.
  add("map-lcd.txt", Bytes("# a character LCD\n0xDF U+00B0\n0x7E u+2192\r\n\n65535 U+10FFFF\n"));
  // Code 0x41 stands on two lines, while the map fuzzer requires accepted entries to name each
  // code once.
  add("map-faulty-line.txt", Bytes("0x41 U+0041\n0x41 U+0042\n"));
  add("font.ttf", TrueTypeFile(font));
  // TrueType fonts within the fuzzer's 4096 bytes: a few glyphs of a few squares each.
  pixmora::Font sparse(5, 12);
  for (int code : {0x41, 0x42, 0x67, 0xE9}) {
    // Sets 4 pixels a glyph, in rows 0, 3, 6 and 9. For 0x41 the columns are 0, 3, 1 and 4; the
    // rows between keep the squares apart, so each is an outline of its own.
    for (int y = 0; y < sparse.height; y += 3) sparse.SetPixel(code, (code + y) % 5, y, true);
  }
  add("sparse-5x12.ttf", TrueTypeFile(sparse));
  add("sparse-3-faces.ttc", TrueTypeFile(sparse, 3));
}

std::vector<Seed> Seeds() {
  std::vector<Seed> seeds;
  // Captures seeds by reference, so the copy passed by value to AddFontSeeds still appends to this
  // same list.
  auto add = [&](std::string name, std::vector<uint8_t> bytes) {
    seeds.push_back({std::move(name), std::move(bytes)});
  };
  // Each change starts from a fresh good bitmap, so a seed differs from it only in the fields its
  // lambda sets. The parameter is a plain function pointer, which a lambda with captures cannot
  // become.
  auto built = [](void (*change)(BitmapBuilder&)) {
    BitmapBuilder bitmap = Good();
    change(bitmap);
    return bitmap.Build();
  };

  add("good.bmp", Good().Build());
  add("good-blank.bmp", BitmapBuilder().Build());
  add("palette-black-first.bmp", built([](BitmapBuilder& b) { b.palette = {0x000000, 0xFFFFFF}; }));
  add("no-palette.bmp", built([](BitmapBuilder& b) { b.palette = {}; }));
  add("depth-4.bmp", built([](BitmapBuilder& b) { b.bitDepth = 4; }));
  add("depth-24.bmp", built([](BitmapBuilder& b) { b.bitDepth = 24; }));
  // 2040 pixels is 255 cells of 8, one cell short of the full strip.
  add("width-2040.bmp", built([](BitmapBuilder& b) { b.width = 2040; }));
  add("height-16.bmp", built([](BitmapBuilder& b) { b.height = 16; }));
  // A negative height is how BMP marks rows stored from the top down.
  add("top-down.bmp", built([](BitmapBuilder& b) { b.height = -8; }));
  add("planes-3.bmp", built([](BitmapBuilder& b) { b.planes = 3; }));
  std::vector<uint8_t> notBm = Good().Build();
  notBm[0] = 'M';
  notBm[1] = 'B';
  add("signature-mb.bmp", notBm);
  add("all-four-wrong.bmp", built([](BitmapBuilder& b) {
        b.width = 8;
        b.height = 2048;
        b.bitDepth = 8;
        b.palette = {};
      }));
  add("empty.bmp", {});
  add("one-byte.bmp", Truncated(1));
  add("signature-only.bmp", Truncated(2));
  // The bit depth is a two-byte field at offset 28, so 29 bytes cut it in half.
  add("truncated-in-depth.bmp", Truncated(29));
  add("header-only.bmp", Truncated(54));
  // The headers take 14 + 40 = 54 bytes and a two-entry palette 8 more, so 61 stops one byte
  // before the pixels at 62.
  add("truncated-before-pixels.bmp", Truncated(61));
  add("truncated-in-pixels.bmp", Truncated(1000));
  add("truncated-last-byte.bmp", Truncated(Good().Build().size() - 1));

  // The pixels of a 2048 x 8 strip at one bit each take 256 x 8 = 2048 bytes, so from this offset
  // they end exactly at the end of the buffer, and from one more the last byte falls outside.
  const uint32_t lastGoodOffset = pixmora::kImageDataCapacity - 2048;
  add("offset-0.bmp", WithPixelOffset(0));
  add("offset-past-file.bmp", WithPixelOffset(4096));
  add("offset-at-buffer-end.bmp", WithPixelOffset(lastGoodOffset));
  add("offset-one-past-buffer-end.bmp", WithPixelOffset(lastGoodOffset + 1));
  add("offset-buffer-size.bmp", WithPixelOffset(pixmora::kImageDataCapacity));
  // The last pixel byte is at 0xFFFFF801 + 0x7FF = 0x100000000, which is 0 in 32 bits, so a bounds
  // check done in 32-bit sums would take it as inside the buffer.
  add("offset-wraps-to-0.bmp", WithPixelOffset(0xFFFFF801u));
  add("offset-ffffffff.bmp", WithPixelOffset(0xFFFFFFFFu));
  BitmapBuilder padded = Good();
  padded.pixelOffset = 0x10000;
  add("offset-10000-padded.bmp", padded.Build());

  AddFontSeeds(add);

  // Sizes on both sides of the largest file whose hex listing still fits whole, by one byte and by
  // 16, so that both outcomes are reached.
  const size_t whole = pixmora_test::LargestWholeListing(pixmora::HexListing::kCapacity);
  for (size_t size : {whole - 16, whole - 1, whole, whole + 1, whole + 16, whole + 17}) {
    add("listing-" + std::to_string(size) + ".bmp", Padded(size));
  }
  add("load-limit-less-one.bmp", Padded(pixmora::kImageDataCapacity - 1));
  add("load-limit.bmp", Padded(pixmora::kImageDataCapacity));
  add("load-limit-plus-one.bmp", Padded(pixmora::kImageDataCapacity + 1));
  return seeds;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_seed_corpus FOLDER\n");
    return 2;
  }
  fs::path folder = fs::u8path(argv[1]);
  std::error_code error;
  // Success is judged by the error code, since the return value is also false when the folder
  // already exists.
  fs::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "make_seed_corpus: cannot make %s: %s\n", argv[1],
                 error.message().c_str());
    return 1;
  }
  for (const Seed& seed : Seeds()) {
    // Binary mode keeps Windows from turning 0x0A bytes into CR LF. Files of the same name are
    // replaced, but others already in the folder stay, so a renamed seed leaves its old file
    // behind.
    std::ofstream file(folder / seed.name, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(seed.bytes.data()),
               static_cast<std::streamsize>(seed.bytes.size()));
    // A failed open or write leaves the stream in a failed state, so this one test covers opening,
    // writing and flushing. Seeds written before the failure remain.
    if (!file.flush()) {
      std::fprintf(stderr, "make_seed_corpus: cannot write %s\n", seed.name.c_str());
      return 1;
    }
  }
  return 0;
}
