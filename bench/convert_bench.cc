// Each measurement is paired with a floor: memcpy of as many bytes as the measured step
// writes, so that the ratio says how far the formatting is from just moving its output.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/strip/hex_listing.h"
#include "core/strip/image_buffer.h"
#include "core/strip/image_check.h"
#include "core/strip/numbered_listing.h"
#include "core/strip/strip_font.h"
#include "core/writers/font_source.h"
#include "tests/strip_buffers.h"

namespace {

using namespace pixmora;

// A 2048 x 8, 1-bit bitmap with pseudo-random cells, `size` bytes long (padded with zeros).
std::vector<uint8_t> MakeFile(size_t size) {
  std::vector<uint8_t> file(size > 2110 ? size : 2110, 0);
  const uint8_t header[] = {'B', 'M', 0x3E, 0x08, 0,    0, 0, 0, 0, 0, 0x3E, 0, 0, 0, 40,
                            0,   0,   0,    0x00, 0x08, 0, 0, 8, 0, 0, 0,    1, 0, 1, 0};
  std::memcpy(file.data(), header, sizeof header);
  uint32_t state = 1;
  for (size_t i = 62; i < 62 + 2048; ++i) {
    state = state * 1103515245u + 12345u;
    file[i] = static_cast<uint8_t>(state >> 16);
  }
  return file;
}

void Load(const std::vector<uint8_t>& file) {
  LoadImageBytes(file.data(), file.size(), &pixmora_test::g_imageBuffer);
  ReadHeaderFields(pixmora_test::g_imageBuffer, &pixmora_test::g_headerFields);
}

void ConvertPath(benchmark::State& state, Notation notation) {
  Load(MakeFile(2110));
  for (auto _ : state) {
    CheckImage(pixmora_test::g_headerFields, &pixmora_test::g_checkMessages);
    BuildFontSource(pixmora_test::g_imageBuffer, pixmora_test::g_headerFields, notation,
                    DataOrder::ColumnsFromLeft, &pixmora_test::g_fontSourceText);
    BuildNumberedListing(pixmora_test::g_fontSourceText, &pixmora_test::g_numberedListing);
    benchmark::DoNotOptimize(pixmora_test::g_numberedListing.bytes[0]);
  }
  state.counters["bytes_written"] = static_cast<double>(pixmora_test::g_fontSourceText.length +
                                                        pixmora_test::g_numberedListing.length);
}

void HexListingOf(benchmark::State& state) {
  Load(MakeFile(static_cast<size_t>(state.range(0))));
  for (auto _ : state) {
    BuildHexListing(pixmora_test::g_imageBuffer, &pixmora_test::g_hexListing);
    benchmark::DoNotOptimize(pixmora_test::g_hexListing.bytes[0]);
  }
  state.counters["bytes_written"] = static_cast<double>(pixmora_test::g_hexListing.length);
}

// memcpy of `bytes` bytes from the image buffer into a text buffer of the core's own.
void MemcpyFloor(benchmark::State& state) {
  size_t bytes = static_cast<size_t>(state.range(0));
  for (auto _ : state) {
    std::memcpy(pixmora_test::g_hexListing.bytes, pixmora_test::g_imageBuffer.bytes, bytes);
    benchmark::DoNotOptimize(pixmora_test::g_hexListing.bytes);
    benchmark::ClobberMemory();
  }
}

// The floors' sizes are what the measured steps write, found by running each once.
size_t ConvertBytes(Notation notation) {
  Load(MakeFile(2110));
  CheckImage(pixmora_test::g_headerFields, &pixmora_test::g_checkMessages);
  BuildFontSource(pixmora_test::g_imageBuffer, pixmora_test::g_headerFields, notation,
                  DataOrder::ColumnsFromLeft, &pixmora_test::g_fontSourceText);
  BuildNumberedListing(pixmora_test::g_fontSourceText, &pixmora_test::g_numberedListing);
  return pixmora_test::g_fontSourceText.length + pixmora_test::g_numberedListing.length;
}
size_t ListingBytes(size_t fileSize) {
  Load(MakeFile(fileSize));
  BuildHexListing(pixmora_test::g_imageBuffer, &pixmora_test::g_hexListing);
  return pixmora_test::g_hexListing.length;
}

// A font of pseudo-random cells of width x height (the bits past the width left 0).
Font ScrambledFont(int width, int height) {
  Font font(width, height);
  uint32_t state = 1;
  for (uint8_t& byte : font.cells) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<uint8_t>(state >> 16);
  }
  const int spare = font.RowBytes() * 8 - width;
  for (int code = 0; code < kGlyphCount; ++code) {
    for (int y = 0; y < height; ++y) {
      uint8_t& last = font.Row(code, y)[font.RowBytes() - 1];
      last = static_cast<uint8_t>(last & (0xFF << spare));
    }
  }
  return font;
}

// The C source of a whole font of cells of the size, as the converter writes it.
void SourceOfSize(benchmark::State& state, int width, int height, Notation notation) {
  const Font font = ScrambledFont(width, height);
  std::string text;
  for (auto _ : state) {
    WriteFontSource(font, FontLayout(), notation, Declaration(), &text);
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes_written"] = static_cast<double>(text.size());
}

size_t SourceBytes(int width, int height, Notation notation) {
  return FontSourceLength({width, height}, FontLayout(), notation, Declaration());
}

// memcpy of `bytes` bytes between two buffers of their own, for outputs past the text buffers.
void LargeMemcpyFloor(benchmark::State& state) {
  const size_t bytes = static_cast<size_t>(state.range(0));
  std::vector<char> from(bytes, 'x');
  std::vector<char> to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}

}  // namespace

int main(int argc, char** argv) {
  struct SizedSource {
    const char* name;
    int width;
    int height;
    Notation notation;
  };
  // The 16 x 32 font in hexadecimal is the figure to hold within ten times its floor; the
  // others show the same per byte from the smallest output to the largest.
  for (const SizedSource& source : {SizedSource{"8x8/Hexadecimal", 8, 8, Notation::Hexadecimal},
                                    SizedSource{"16x32/Hexadecimal", 16, 32, Notation::Hexadecimal},
                                    SizedSource{"12x24/Binary", 12, 24, Notation::Binary},
                                    SizedSource{"255x255/Binary", 255, 255, Notation::Binary}}) {
    benchmark::RegisterBenchmark((std::string("SourceOfSize/") + source.name).c_str(), SourceOfSize,
                                 source.width, source.height, source.notation);
    benchmark::RegisterBenchmark((std::string("MemcpyFloor/SourceOfSize/") + source.name).c_str(),
                                 LargeMemcpyFloor)
        ->Arg(static_cast<int64_t>(SourceBytes(source.width, source.height, source.notation)));
  }
  benchmark::RegisterBenchmark("ConvertPath/Binary", ConvertPath, Notation::Binary);
  benchmark::RegisterBenchmark("MemcpyFloor/ConvertBinary", MemcpyFloor)
      ->Arg(static_cast<int64_t>(ConvertBytes(Notation::Binary)));
  benchmark::RegisterBenchmark("ConvertPath/Hexadecimal", ConvertPath, Notation::Hexadecimal);
  benchmark::RegisterBenchmark("MemcpyFloor/ConvertHexadecimal", MemcpyFloor)
      ->Arg(static_cast<int64_t>(ConvertBytes(Notation::Hexadecimal)));
  for (int64_t size : {2110, 1048576}) {
    benchmark::RegisterBenchmark("HexListing", HexListingOf)->Arg(size);
    benchmark::RegisterBenchmark("MemcpyFloor/HexListing", MemcpyFloor)
        ->Arg(static_cast<int64_t>(ListingBytes(static_cast<size_t>(size))));
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
