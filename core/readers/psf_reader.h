// Linux console fonts (PSF versions 1 and 2), plain or gzip-compressed.
#ifndef PIXMORA_CORE_READERS_PSF_READER_H_
#define PIXMORA_CORE_READERS_PSF_READER_H_

#include <cstddef>
#include <cstdint>

#include "core/model/code_plan.h"
#include "core/model/font_messages.h"
#include "core/model/font_model.h"

namespace pixmora {

// Whether the bytes start with a PSF1 or PSF2 signature, plain or inside gzip.
bool LooksLikePsf(const uint8_t* data, size_t size);

// The glyphs of a PSF font through the plan: numbered, glyph n is code n (codes 0-255, or the
// range's codes beyond 255, from the glyphs of those indexes); by character, each code takes
// the first glyph whose entries in the font's Unicode table (PSF 1: 16-bit entries, PSF 2:
// UTF-8; sequences passed over) name its character, which needs a table. The cells are the
// font's size (PSF 1: 8 wide, PSF 2: any width, rows of ceil(width / 8) bytes; each side
// 1-255) or, when `cell` is given, of that size with each glyph at the top left; codes without
// a glyph stay blank. The characters the table gives are noted on the font. A table that runs
// past the file or is not UTF-8 is refused. 0, or -1 with the reasons in *messages.
int ReadPsfFont(const uint8_t* data, size_t size, CellSize cell, const CodePlan& plan, Font* font,
                FontMessages* messages);

}  // namespace pixmora

#endif  // PIXMORA_CORE_READERS_PSF_READER_H_
