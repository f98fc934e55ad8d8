// The input formats the converter reads fonts from: one table whose row is the whole of a
// format (its name, the check that recognises it, its reader), from which the command line,
// the page, the fuzz target and the tests take their lists.
#ifndef PIXMORA_CORE_FONT_FORMATS_H_
#define PIXMORA_CORE_FONT_FORMATS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/messages.h"
#include "core/model/code_plan.h"
#include "core/model/font_messages.h"
#include "core/model/font_model.h"
#include "core/model/outline_rendering.h"
#include "core/text/table_rows.h"

namespace pixmora {

enum class FontFormat {
  Bmp,      // the dialog's strict 2048 x 8, 1-bit strip, read through the loaded image
  Picture,  // any BMP or PNG strip or 16 x 16 sheet
  Psf,
  Bdf,
  Pcf,
  C,
  TrueType,  // TrueType and OpenType fonts and collections, rendered by FreeType
  Auto,      // whichever of the others the content is
};

// What a reader is asked for beyond the file's bytes: how a C array stores its cells, the cell
// size given (the size of a C array's or a picture's cells; for a font that has a size of its
// own, the cells it is placed in), how an outline font is rendered, which glyph each code
// takes (the codes the font holds, and whether by the file's numbering or by character), and
// where warnings go.
struct ReadRequest {
  FontLayout layout;
  CellSize cell;
  OutlineRendering outline = OutlineRendering();
  CodePlan plan = CodePlan();
  // What the reader finds worth saying about a font it reads, appended; null: nothing (-q).
  FontMessages* warnings = nullptr;
};

// Reads a font from a file's bytes. 0, or -1 with the reasons appended to *messages.
using FontReader = int (*)(const uint8_t* data, size_t size, const ReadRequest& request, Font* font,
                           FontMessages* messages);

struct FontFormatInfo {
  const char* name;         // as given to --from
  const char* description;  // for the help text and the hint after a refusal
  // Whether the content is plainly of this format; null for Auto.
  bool (*recognise)(const uint8_t* data, size_t size);
  FontReader read;  // null for Auto, which is resolved to another row first
  FontFormat format;
  bool picture;  // a drawing of the glyphs (BMP or PNG), whose ink may be the wrong way round
  // Read through the loaded image as the dialog reads a file: the file is cut at the image's
  // capacity, and a refusal names the --from value that would read it. The hex listing and the
  // header fields are of such files only.
  bool loadsImage;
  // The keys of the settings that mean something for this format alone, space-separated; the
  // formats that can say which character each glyph is take `charset`, `map` and `missing`.
  const char* settings = nullptr;
};

extern const TableRows<FontFormatInfo> kFontFormats;

// The entry of a --from name, or null.
const FontFormatInfo* FindFontFormat(const std::string& name);
const FontFormatInfo& FontFormatOf(FontFormat format);

// Whether a format's row names `key` among the settings that are its alone.
bool FontFormatTakes(const FontFormatInfo& info, std::string_view key);

// The first format, in table order, whose check recognises the content; Auto when none does.
FontFormat RecogniseFontFormat(const uint8_t* data, size_t size);

// Reads a font with the reader of `format`'s row; Auto is resolved first. 0, or -1 with the
// reasons appended to *messages.
int ReadFontAs(FontFormat format, const uint8_t* data, size_t size, const ReadRequest& request,
               Font* font, FontMessages* messages);

}  // namespace pixmora

#endif  // PIXMORA_CORE_FONT_FORMATS_H_
