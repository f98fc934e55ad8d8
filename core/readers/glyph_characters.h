// What the readers of fonts that say which character each glyph is share: the character set an
// X11 font's registry names, the character of a glyph's encoding in it, and the check that the
// cells of the codes a plan holds can be made.
#ifndef PIXMORA_CORE_READERS_GLYPH_CHARACTERS_H_
#define PIXMORA_CORE_READERS_GLYPH_CHARACTERS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/code_plan.h"
#include "core/model/font_messages.h"
#include "core/model/font_model.h"
#include "core/text/charset_tables.h"

namespace pixmora {

// The character set of a BDF or PCF font, from its CHARSET_REGISTRY and CHARSET_ENCODING
// properties.
struct FontRegistry {
  bool given = false;    // whether the font names its registry at all
  std::string registry;  // as the font writes them
  std::string encoding;
  // The set whose codes the glyphs' encodings are: `unicode` for ISO10646-1, an 8-bit set for
  // the registries that name one (ISO8859-5, KOI8-R, JISX0201.1976-0, microsoft-cp1251, ...);
  // null when unknown.
  const CharsetRow* charset = nullptr;
};

// The registry of those property values (`given` false when the font names neither).
FontRegistry RegistryOf(bool given, std::string_view registry, std::string_view encoding);

// The character of the glyph of `encoding` in the registry's set, or kNoCharacter when it has
// none (no set known, a byte the set leaves blank, a code beyond the set). In ISO10646-1 the
// encoding is the code point, up to U+10FFFF.
uint32_t EncodingCharacter(const FontRegistry& registry, uint32_t encoding);

// Whether the registry lets codes take glyphs by character; when the plan asks for that and the
// registry is unknown or not given, the refusal saying so is appended. 0 or -1.
int CheckRegistry(const FontRegistry& registry, const CodePlan& plan, FontMessages* messages);

// Whether cells of `size` for the plan's codes can be held (CellsFit); -1 with the refusal
// naming the count, the size and the bytes when not.
int CheckCells(CellSize size, const CodePlan& plan, FontMessages* messages);

}  // namespace pixmora

#endif  // PIXMORA_CORE_READERS_GLYPH_CHARACTERS_H_
