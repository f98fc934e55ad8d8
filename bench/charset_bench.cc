// What re-coding by character costs: Debian's console font Uni2-VGA16 (PSF 2 with a Unicode
// table) and xfonts-base's 6x13 (PCF, ISO 10646, about 4,000 glyphs) converted to a ROM image
// by their own numbering and through a character set, from bytes in memory.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/conversion.h"

namespace {

using namespace pixmora;

std::vector<uint8_t> ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void Convert(benchmark::State& state, const char* path, FontFormat from, const char* charset) {
  const std::vector<uint8_t> file = ReadFile(path);
  if (file.empty()) {
    state.SkipWithError("font file not found");
    return;
  }
  ConversionOptions options;
  options.from = from;
  options.format = OutputFormat::Bin;
  options.charset = charset != nullptr ? FindCharset(charset) : nullptr;
  options.quiet = true;
  static ConversionResult result;
  for (auto _ : state) {
    ConvertFont(file.data(), file.size(), options, {}, &result);
    benchmark::DoNotOptimize(result.text.data());
  }
}

constexpr char kConsole[] = "/usr/share/consolefonts/Uni2-VGA16.psf.gz";
constexpr char kFixed[] = "/usr/share/fonts/X11/misc/6x13.pcf.gz";

BENCHMARK_CAPTURE(Convert, psf_numbered, kConsole, FontFormat::Psf, nullptr);
BENCHMARK_CAPTURE(Convert, psf_cp437, kConsole, FontFormat::Psf, "cp437");
BENCHMARK_CAPTURE(Convert, pcf_numbered, kFixed, FontFormat::Pcf, nullptr);
BENCHMARK_CAPTURE(Convert, pcf_jis_x0201, kFixed, FontFormat::Pcf, "jis-x0201");

}  // namespace

BENCHMARK_MAIN();
