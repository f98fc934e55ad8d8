// The fuzz entry point of the TrueType reader: one input is the bytes of a font file, rendered by
// FreeType at a pixel size, grey or monochrome, from a face, all taken from the input's length so
// that each is reached. The reader must refuse with messages or succeed with none, each message
// and warning a single line in either language, and a font it reads has cells of 1-255 pixels a
// side, the size asked for when one was, blank cells outside the range, and each glyph's box
// in its cell holding its ink. A broken rule
// aborts, which libFuzzer reports as a crash and the corpus replay as a failed test.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/font_formats.h"
#include "core/messages.h"
#include "core/model/font_model.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/metrics_check.h"

namespace pixmora {
namespace {

void CheckLines(const FontMessages& messages) {
  for (const Message& message : messages) {
    for (MessageLanguage language : {MessageLanguage::English, MessageLanguage::Japanese}) {
      const std::string line = MessageText(message, {language, FrontEnd::Converter});
      FUZZ_CHECK(!line.empty());
      FUZZ_CHECK(line.find('\n') == std::string::npos);
    }
  }
}

}  // namespace
}  // namespace pixmora

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pixmora;
  ReadRequest request;
  request.outline.pixelSize = static_cast<int>(size % 20);  // 0: fitted to the cells' height
  request.outline.antialias = (size / 20) % 2 == 1;
  request.outline.threshold = 1 + static_cast<int>(size % 255);
  request.outline.face = static_cast<int>((size / 40) % 3);
  if (request.outline.pixelSize == 0 || (size / 120) % 2 == 1) {
    request.cell = {1 + static_cast<int>(size % 13), 1 + static_cast<int>(size % 17)};
  }
  if ((size / 240) % 2 == 1) {
    request.layout.first = 0x20;
    request.layout.last = 0x7E;
  }
  FontMessages warnings;
  request.warnings = &warnings;
  static Font font;
  FontMessages messages;
  const int result = ReadFontAs(FontFormat::TrueType, data, size, request, &font, &messages);
  FUZZ_CHECK(result == 0 || result == -1);
  FUZZ_CHECK((result == 0) == messages.empty());
  CheckLines(messages);
  CheckLines(warnings);
  if (result != 0) return 0;
  FUZZ_CHECK(font.width >= kMinCellSide && font.width <= kMaxCellSide);
  FUZZ_CHECK(font.height >= kMinCellSide && font.height <= kMaxCellSide);
  FUZZ_CHECK(font.cells.size() == font.CellBytes() * kGlyphCount);
  if (request.cell.Given()) FUZZ_CHECK(font.Size() == request.cell);
  pixmora_fuzz::CheckMetrics(font);
  for (int code = 0; code < kGlyphCount; ++code) {
    if (code >= request.layout.first && code <= request.layout.last) continue;
    const uint8_t* cell = font.Cell(code);
    for (size_t i = 0; i < font.CellBytes(); ++i) FUZZ_CHECK(cell[i] == 0);
  }
  return 0;
}
