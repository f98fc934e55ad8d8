// TrueType and OpenType fonts (TrueType or CFF outlines) and collections of them, rendered into
// cells by FreeType.
#ifndef PIXMORA_CORE_READERS_TTF_READER_H_
#define PIXMORA_CORE_READERS_TTF_READER_H_

#include <cstddef>
#include <cstdint>

#include "core/model/code_plan.h"
#include "core/model/font_messages.h"
#include "core/model/font_model.h"
#include "core/model/outline_rendering.h"

namespace pixmora {

// Whether the file starts as an sfnt font or collection does: 00 01 00 00, "OTTO", "true" or
// "ttcf" (not WOFF, which wraps one).
bool LooksLikeTrueType(const uint8_t* data, size_t size);

// The codes of `plan`, rendered at
// rendering.pixelSize pixels per em (or, when that is 0, the largest size whose cells fit
// cell.height) and placed with the baseline at the size's ascender row and each bitmap's top
// left at (bitmap_left, ascender - bitmap_top). The cells are `cell`, or when it is not given
// as high as the size's ascender less its descender and as wide as the widest advance of the
// glyphs rendered. Numbered, each code of `layout`'s range shows the font's character U+code;
// by character, each code the glyph of the character the plan wants there, each character
// the range's codes want rendered once. Every glyph placed notes its character on the font. Ink
// outside a cell is cut; a code whose character the font lacks stays blank. Each glyph's metrics
// are its rendered advance in whole pixels and the part of its bitmap inside the cell as its
// box (a code without a glyph advances by the cell's width); the font's baseline is the
// ascender's row, its origin column 0 and its line the size's height. 0, or -1 with the
// reasons in *messages; what was cut (and, numbered, what is missing) is said in *warnings when
// that is not null.
int ReadTrueTypeFont(const uint8_t* data, size_t size, const OutlineRendering& rendering,
                     CellSize cell, const FontLayout& layout, const CodePlan& plan, Font* font,
                     FontMessages* messages, FontMessages* warnings);

}  // namespace pixmora

#endif  // PIXMORA_CORE_READERS_TTF_READER_H_
