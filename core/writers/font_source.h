// The C source text of the converted character set, and the header that declares it.
#ifndef PIXMORA_CORE_WRITERS_FONT_SOURCE_H_
#define PIXMORA_CORE_WRITERS_FONT_SOURCE_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "core/model/declaration.h"
#include "core/model/font_model.h"
#include "core/model/glyph_order.h"
#include "core/text/fixed_text.h"

namespace pixmora {

enum class Notation { Binary, Hexadecimal };

// The source of the dialog's 8 x 8 strip, and the text its numbered listing is made from.
using FontSourceText = FixedText<kTextCapacity>;

// Why a source text was refused: it would not fit its buffer.
inline constexpr char kTextTooLong[] = "the declaration's words make the text too long";

// The longest text block of one 8 x 8 cell: eight binary lines ("\t0bBBBBBBBB,\r\n", 14 bytes),
// the first of them with the comment of a printable code ("\t\t/* 41H 'A' */", 15 bytes) before
// its line end, and the empty line: 8 * 14 + 15 + 2 = 129 bytes.
inline constexpr size_t kGlyphTextCapacity = 129;

// Writes the text block of one 8 x 8 cell through `out`.
void FormatGlyph(int code, const GlyphRows& rows, Notation notation, TextCursor* out);

// The length of the source text WriteFontSource writes for a font of cells of `size`.
size_t FontSourceLength(CellSize size, const FontLayout& layout, Notation notation,
                        const Declaration& declaration);

// The source text defining the array of the layout's codes of `font`, stored by the layout and
// declared as `declaration` says (the dialog's text with the default one): the title box, the
// array of [COUNT * BYTES], and for each code one line a pixel row (rows orders) or one line a
// byte (columns orders), the first with the code's comment, then an empty line.
void WriteFontSource(const Font& font, const FontLayout& layout, Notation notation,
                     const Declaration& declaration, std::string* text);
// The same into a text of fixed capacity. 0, or -1 (the text empty) if it would not fit.
int WriteFontSource(const Font& font, const FontLayout& layout, Notation notation,
                    const Declaration& declaration, FontSourceText* text);

// The header that declares the array WriteFontSource defines for cells of `size`, for C and
// C++, with the codes it holds, the cell's size and its bytes as macros and an include guard
// made from declaration.headerName.
void WriteFontHeader(CellSize size, const FontLayout& layout, const Declaration& declaration,
                     std::string* text);

}  // namespace pixmora

#endif  // PIXMORA_CORE_WRITERS_FONT_SOURCE_H_
