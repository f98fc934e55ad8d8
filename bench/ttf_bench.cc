// A 16-pixel TrueType font (Debian's DejaVu Sans Mono) to hexadecimal C source for the 256 codes,
// as the converter does it, and its parts: the reader alone, the writer alone over the font it
// read, and FreeType's own work (the library, the face, the size, and the 256 glyphs loaded and
// rendered), whose share of the whole is FreeType's.
#include <benchmark/benchmark.h>
#include <freetype/freetype.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/conversion.h"
#include "core/font_formats.h"

namespace {

using namespace pixmora;

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
constexpr int kPixelSize = 16;

const std::vector<uint8_t>& FontFile() {
  static const std::vector<uint8_t> bytes = [] {
    std::vector<uint8_t> read;
    if (FILE* file = std::fopen(kFontPath, "rb")) {
      int c;
      while ((c = std::fgetc(file)) != EOF) read.push_back(static_cast<uint8_t>(c));
      std::fclose(file);
    }
    return read;
  }();
  return bytes;
}

ConversionOptions HexSource() {
  ConversionOptions options;
  options.from = FontFormat::TrueType;
  options.outline.pixelSize = kPixelSize;
  options.notation = Notation::Hexadecimal;
  options.quiet = true;
  options.inputName = "DejaVuSansMono.ttf";
  return options;
}

void TrueTypeToHexSource(benchmark::State& state) {
  const std::vector<uint8_t>& file = FontFile();
  if (file.empty()) state.SkipWithError(kFontPath);
  const ConversionOptions options = HexSource();
  ConversionResult result;
  for (auto _ : state) {
    ConvertFont(file.data(), file.size(), options, MessageWords(), &result);
    benchmark::DoNotOptimize(result.text.data());
  }
  state.counters["source_bytes"] = static_cast<double>(result.text.size());
}
BENCHMARK(TrueTypeToHexSource)->Unit(benchmark::kMicrosecond);

void TrueTypeRead(benchmark::State& state) {
  const std::vector<uint8_t>& file = FontFile();
  if (file.empty()) state.SkipWithError(kFontPath);
  ReadRequest request;
  request.outline.pixelSize = kPixelSize;
  Font font;
  for (auto _ : state) {
    FontMessages messages;
    ReadFontAs(FontFormat::TrueType, file.data(), file.size(), request, &font, &messages);
    benchmark::DoNotOptimize(font.cells.data());
  }
}
BENCHMARK(TrueTypeRead)->Unit(benchmark::kMicrosecond);

void HexSourceOfReadFont(benchmark::State& state) {
  const std::vector<uint8_t>& file = FontFile();
  if (file.empty()) state.SkipWithError(kFontPath);
  const ConversionOptions options = HexSource();
  ConversionResult read;
  ConvertFont(file.data(), file.size(), options, MessageWords(), &read);
  ConversionResult result;
  for (auto _ : state) {
    ConvertReadFont(read.font, false, options, MessageWords(), &result);
    benchmark::DoNotOptimize(result.text.data());
  }
}
BENCHMARK(HexSourceOfReadFont)->Unit(benchmark::kMicrosecond);

// What FreeType does for the reader, with the reader's calls and flags.
void FreeTypeAlone(benchmark::State& state) {
  const std::vector<uint8_t>& file = FontFile();
  if (file.empty()) state.SkipWithError(kFontPath);
  for (auto _ : state) {
    FT_Library library;
    FT_Face face;
    FT_Init_FreeType(&library);
    FT_New_Memory_Face(library, file.data(), static_cast<FT_Long>(file.size()), -1, &face);
    FT_Done_Face(face);
    FT_New_Memory_Face(library, file.data(), static_cast<FT_Long>(file.size()), 0, &face);
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    FT_Set_Pixel_Sizes(face, 0, kPixelSize);
    for (FT_ULong code = 0; code < 256; ++code) {
      const FT_UInt index = FT_Get_Char_Index(face, code);
      if (index == 0) continue;
      FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_NO_AUTOHINT | FT_LOAD_TARGET_MONO);
      benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
  }
}
BENCHMARK(FreeTypeAlone)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
