// The input formats the converter reads fonts from: one table that names each format once,
// with the check that recognises it, from which the command line and the tests take their lists.
#ifndef PIXMORA_CORE_FONT_FORMATS_H_
#define PIXMORA_CORE_FONT_FORMATS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/font_model.h"

namespace pixmora {

// English lines saying why a file was refused: what was found, against what is accepted.
using FontMessages = std::vector<std::string>;

enum class FontFormat {
  Bmp,    // the dialog's strict 2048 x 8, 1-bit strip, read through the loaded image
  Image,  // any BMP or PNG strip or 16 x 16 sheet
  Psf,
  Bdf,
  C,
  Auto,  // whichever of the others the content is
};

struct FontFormatInfo {
  const char* name;  // as given to --from
  FontFormat format;
  const char* description;  // for the help text and the hint after a refusal
  // Whether the content is plainly of this format; null for Auto.
  bool (*recognise)(const uint8_t* data, size_t size);
};

inline constexpr int kFontFormatCount = 6;
extern const FontFormatInfo kFontFormats[kFontFormatCount];

// The entry of a --from name, or null.
const FontFormatInfo* FindFontFormat(const std::string& name);
const FontFormatInfo& FontFormatOf(FontFormat format);

// The first format, in table order, whose check recognises the content; Auto when none does.
FontFormat RecogniseFontFormat(const uint8_t* data, size_t size);

// Reads a font in any format but Bmp and Auto (the strict strip goes through the loaded image,
// and Auto is resolved first). `layout` is how a C array stores its cells. 0, or -1 with the
// reasons appended to *messages.
int ReadFontAs(FontFormat format, const uint8_t* data, size_t size, const FontLayout& layout,
               Font* font, FontMessages* messages);

}  // namespace pixmora

#endif  // PIXMORA_CORE_FONT_FORMATS_H_
