// The C source text of the converted character set, and its copy with line numbers.
#ifndef PIXMORA_CORE_FONT_SOURCE_H_
#define PIXMORA_CORE_FONT_SOURCE_H_

#include <cstddef>
#include <string_view>

#include "core/fixed_text.h"
#include "core/font_model.h"
#include "core/glyph_order.h"

namespace pixmora {

enum class Notation { Binary, Hexadecimal };

using FontSourceText = FixedText<kTextCapacity>;
using NumberedListing = FixedText<kTextCapacity>;

using FontHeaderText = FixedText<kTextCapacity>;

// Rebuilt by every successful conversion and kept until the next one.
extern FontSourceText g_fontSourceText;
extern NumberedListing g_numberedListing;
extern FontHeaderText g_fontHeaderText;

// How the array is written and declared. The defaults give the dialog's text.
struct SourceSettings {
  Notation notation = Notation::Binary;
  std::string_view name = "pixmora";
  bool progmem = false;         // AVR: <avr/pgmspace.h> and PROGMEM
  std::string_view qualifier;   // words before "unsigned char"
  std::string_view attribute;   // words after the declarator
  std::string_view headerName;  // the header's file name the source includes; empty: none
};

// The longest text block of one cell: eight binary lines ("\t0bBBBBBBBB,\r\n", 14 bytes), the
// first of them with the comment of a printable code ("\t\t/* 41H 'A' */", 15 bytes) before
// its line end, and the empty line: 8 * 14 + 15 + 2 = 129 bytes.
inline constexpr size_t kGlyphTextCapacity = 129;

// Writes the text block of one cell through `out`.
void FormatGlyph(int code, const GlyphRows& rows, Notation notation, TextCursor* out);

// The source text defining the array of the layout's codes of `font`, stored by the layout.
// 0, or -1 if the text would not fit.
int WriteFontSource(const Font& font, const FontLayout& layout, const SourceSettings& settings,
                    FontSourceText* text);

// The header that declares the array WriteFontSource defines, for C and C++, with the codes it
// holds as macros and an include guard made from settings.headerName. 0, or -1 if it would not
// fit.
int WriteFontHeader(const FontLayout& layout, const SourceSettings& settings, FontHeaderText* text);

// Rebuilds g_fontSourceText from the loaded image with the default settings, as the dialog
// saves it; call only after CheckImage succeeded. 0, or -1 if the text would not fit (it always
// does).
int BuildFontSource(Notation notation, DataOrder order);

// Rebuilds g_numberedListing from g_fontSourceText: "%04d " before every line, and a last line
// holding only the number that follows the final line feed. 0, or -1 if it would not fit.
int BuildNumberedListing();

}  // namespace pixmora

#endif  // PIXMORA_CORE_FONT_SOURCE_H_
