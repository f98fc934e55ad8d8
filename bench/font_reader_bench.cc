// How long each reader takes for a whole font, from bytes in memory: the strip and the sheet
// through the image decoder, the converter's own source text through the C reader, a PSF font,
// and the BMP writer. The inputs come from the core's own writers, the PSF font from its bytes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/model/font_model.h"
#include "core/readers/c_array_reader.h"
#include "core/readers/picture_reader.h"
#include "core/readers/psf_reader.h"
#include "core/strip/image_buffer.h"
#include "core/strip/strip_font.h"
#include "core/writers/bmp_writer.h"
#include "core/writers/font_source.h"
#include "tests/strip_buffers.h"

namespace {

using namespace pixmora;

// The seed is fixed, so every run measures the same font. Bits 16 to 23 are taken because the low
// bits of such a generator repeat after short periods. The first state is 1103527590, which
// shifted right by 16 is 16838, so the first byte is 0xC6.
Font MakeFont() {
  Font font{};
  uint32_t state = 1;
  for (uint8_t& row : font.cells) {
    state = state * 1103515245u + 12345u;
    row = static_cast<uint8_t>(state >> 16);
  }
  return font;
}

// The file is written once, before the timed loop. The static font is filled again in each pass,
// while the messages start empty each time.
void ReadImage(benchmark::State& state, SheetLayout layout) {
  const std::vector<uint8_t> file = WriteBmpFont(MakeFont(), layout);
  static Font font;
  for (auto _ : state) {
    FontMessages messages;
    ReadPictureFont(file.data(), file.size(), {}, &font, &messages);
    benchmark::DoNotOptimize(font.cells.back());
  }
}

// The strip must be loaded and its header read before the source can be built from the shared
// buffers. The text is then copied into a string of its own, so the timed loop doesn't depend on
// those buffers.
void ReadCArray(benchmark::State& state, Notation notation) {
  std::vector<uint8_t> strip = WriteBmpFont(MakeFont(), SheetLayout::Strip);
  LoadImageBytes(strip.data(), strip.size(), &pixmora_test::g_imageBuffer);
  ReadHeaderFields(pixmora_test::g_imageBuffer, &pixmora_test::g_headerFields);
  BuildFontSource(pixmora_test::g_imageBuffer, pixmora_test::g_headerFields, notation,
                  DataOrder::RowsFromTop, &pixmora_test::g_fontSourceText);
  const std::string text(pixmora_test::g_fontSourceText.bytes,
                         pixmora_test::g_fontSourceText.length);
  static Font font;
  for (auto _ : state) {
    FontMessages messages;
    ReadCArrayFont(reinterpret_cast<const uint8_t*>(text.data()), text.size(), FontLayout(), {},
                   &font, &messages);
    benchmark::DoNotOptimize(font.cells.back());
  }
  state.counters["source_bytes"] = static_cast<double>(text.size());
}

// The four bytes are a PSF 1 header: the two magic bytes, mode 0 (256 glyphs, no Unicode table)
// and 8 bytes a glyph. The cells follow directly, so they must be 256 * 8 = 2048 bytes, one per
// row.
void ReadPsf(benchmark::State& state) {
  const Font model = MakeFont();
  std::vector<uint8_t> file = {0x36, 0x04, 0, 8};
  file.insert(file.end(), model.cells.begin(), model.cells.end());
  static Font font;
  for (auto _ : state) {
    FontMessages messages;
    ReadPsfFont(file.data(), file.size(), {}, CodePlan(), &font, &messages);
    benchmark::DoNotOptimize(font.cells.back());
  }
}

// The file is a new vector in each pass, so allocating and freeing it is part of the measured
// time.
void WriteBmp(benchmark::State& state, SheetLayout layout) {
  const Font font = MakeFont();
  for (auto _ : state) {
    std::vector<uint8_t> file = WriteBmpFont(font, layout);
    benchmark::DoNotOptimize(file.data());
  }
}

}  // namespace

// Benchmarks must be registered before RunSpecifiedBenchmarks, which runs those that the command
// line's filter selects.
int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("ReadImage/Strip", ReadImage, SheetLayout::Strip);
  benchmark::RegisterBenchmark("ReadImage/Grid", ReadImage, SheetLayout::Grid);
  benchmark::RegisterBenchmark("ReadCArray/Binary", ReadCArray, Notation::Binary);
  benchmark::RegisterBenchmark("ReadCArray/Hexadecimal", ReadCArray, Notation::Hexadecimal);
  benchmark::RegisterBenchmark("ReadPsf/Plain", ReadPsf);
  benchmark::RegisterBenchmark("WriteBmp/Strip", WriteBmp, SheetLayout::Strip);
  benchmark::RegisterBenchmark("WriteBmp/Grid", WriteBmp, SheetLayout::Grid);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
