// The fuzz entry point of the map reader: one input is the text of a --map file. The reader
// must refuse with one message of a single line in either language, or give entries of codes
// 0-0xFFFF, each once, whose characters are glyph characters (or none); and the conversion,
// given the same map over a small ISO 10646 font, refuses it with that message or takes it,
// every code with a glyph holding the character its entry asked for. A broken rule aborts,
// which libFuzzer reports as a crash and the corpus replay as a failed test.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/character_map.h"
#include "core/conversion.h"
#include "core/messages.h"
#include "core/model/font_model.h"
#include "core/text/charset_tables.h"
#include "fuzz/fuzz_check.h"

namespace pixmora {
namespace {

// A BDF font of 4 x 4 cells in ISO 10646-1 with glyphs of 'A', U+00B0, U+0416 and U+FFFD.
const std::string& SmallFont() {
  static const std::string font = [] {
    std::string text =
        "STARTFONT 2.1\nFONT -fuzz\nSIZE 4 75 75\nFONTBOUNDINGBOX 4 4 0 0\nSTARTPROPERTIES 2\n"
        "CHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\nENDPROPERTIES\nCHARS 4\n";
    for (int encoding : {0x41, 0xB0, 0x416, 0xFFFD}) {
      text += "STARTCHAR g\nENCODING " + std::to_string(encoding) +
              "\nBBX 4 4 0 0\nBITMAP\nF0\n90\n90\nF0\nENDCHAR\n";
    }
    return text + "ENDFONT\n";
  }();
  return font;
}

}  // namespace
}  // namespace pixmora

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pixmora;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<CodeCharacter> entries;
  Message error;
  const int result = ReadCharacterMap(text, &entries, &error);
  FUZZ_CHECK(result == 0 || result == -1);
  std::string refusal;
  if (result != 0) {
    for (MessageLanguage language : {MessageLanguage::English, MessageLanguage::Japanese}) {
      const std::string line = MessageText(error, {language, FrontEnd::Converter});
      FUZZ_CHECK(!line.empty());
      FUZZ_CHECK(line.find('\n') == std::string::npos);
    }
    refusal = MessageText(error, {});
  } else {
    std::vector<bool> seen(static_cast<size_t>(kMaxCode) + 1, false);
    for (const CodeCharacter& entry : entries) {
      FUZZ_CHECK(entry.code >= 0 && entry.code <= kMaxCode);
      FUZZ_CHECK(!seen[static_cast<size_t>(entry.code)]);
      seen[static_cast<size_t>(entry.code)] = true;
      FUZZ_CHECK(entry.codePoint == kNoCharacter || IsGlyphCharacter(entry.codePoint));
    }
  }
  // The same map through the conversion, over codes 0-255 of the small font.
  ConversionOptions options;
  options.from = FontFormat::Bdf;
  options.format = OutputFormat::Bin;
  options.mapName = "map";
  options.mapText = text;
  options.quiet = true;
  const std::string& font = SmallFont();
  ConversionResult converted;
  const int conversion = ConvertFont(reinterpret_cast<const uint8_t*>(font.data()), font.size(),
                                     options, {}, &converted);
  if (result != 0) {
    FUZZ_CHECK(conversion == -1);
    FUZZ_CHECK(converted.refusals.size() == 1 && converted.refusals[0].file == "map" &&
               converted.refusals[0].text == refusal);
    return 0;
  }
  FUZZ_CHECK(conversion == 0);
  FUZZ_CHECK(converted.text.size() == 256 * 4);
  // Each code of 0-255 is its own code point (`unicode`) unless the map says otherwise; a code
  // has ink exactly when the font has its character.
  std::vector<uint32_t> wanted(256);
  for (uint32_t code = 0; code < 256; ++code) {
    wanted[code] = CodePointOf(*FindCharset("unicode"), code);
  }
  for (const CodeCharacter& entry : entries) {
    if (entry.code < 256) wanted[static_cast<size_t>(entry.code)] = entry.codePoint;
  }
  for (size_t code = 0; code < 256; ++code) {
    const uint32_t c = wanted[code];
    const bool held = c == 0x41 || c == 0xB0 || c == 0x416 || c == 0xFFFD;
    FUZZ_CHECK((converted.text[code * 4] != 0) == held);
  }
  return 0;
}
