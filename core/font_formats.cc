#include "core/font_formats.h"

#include "core/bdf_reader.h"
#include "core/c_array_reader.h"
#include "core/image_buffer.h"
#include "core/image_reader.h"
#include "core/psf_reader.h"

namespace pixmora {

namespace {

// What the dialog accepts, judged from the header alone: a 1-bit 2048 x 8 "BM" file.
bool LooksLikeStrictStrip(const uint8_t* data, size_t size) {
  return HasBmpSignature(data, size) && size >= 30 && ReadU32Le(data, 18) == kImageWidth &&
         ReadU32Le(data, 22) == kImageHeight && ReadU16Le(data, 28) == 1;
}

// Any other BMP, or a PNG.
bool LooksLikeOtherImage(const uint8_t* data, size_t size) {
  return HasPngSignature(data, size) ||
         (HasBmpSignature(data, size) && !LooksLikeStrictStrip(data, size));
}

}  // namespace

const FontFormatInfo kFontFormats[kFontFormatCount] = {
    {"bmp", FontFormat::Bmp, "2048 x 8, 1-bit BMP strip, as the dialog reads it",
     LooksLikeStrictStrip},
    {"image", FontFormat::Image, "BMP or PNG of any depth, 2048 x 8 strip or 128 x 128 sheet",
     LooksLikeOtherImage},
    {"psf", FontFormat::Psf, "PSF 1 or 2 console font of 8 x 8 glyphs, also gzip-compressed",
     LooksLikePsf},
    {"bdf", FontFormat::Bdf, "BDF font whose glyphs fit 8 x 8", LooksLikeBdf},
    {"c", FontFormat::C, "C source with one list of the font's byte values", LooksLikeCArray},
    {"auto", FontFormat::Auto, "whichever of these the file is", nullptr},
};

const FontFormatInfo* FindFontFormat(const std::string& name) {
  for (const FontFormatInfo& info : kFontFormats) {
    if (name == info.name) return &info;
  }
  return nullptr;
}

const FontFormatInfo& FontFormatOf(FontFormat format) {
  for (const FontFormatInfo& info : kFontFormats) {
    if (info.format == format) return info;
  }
  return kFontFormats[kFontFormatCount - 1];
}

FontFormat RecogniseFontFormat(const uint8_t* data, size_t size) {
  for (const FontFormatInfo& info : kFontFormats) {
    if (info.recognise != nullptr && info.recognise(data, size)) return info.format;
  }
  return FontFormat::Auto;
}

int ReadFontAs(FontFormat format, const uint8_t* data, size_t size, const FontLayout& layout,
               Font* font, FontMessages* messages) {
  switch (format) {
    case FontFormat::Image:
      return ReadImageFont(data, size, font, messages);
    case FontFormat::Psf:
      return ReadPsfFont(data, size, font, messages);
    case FontFormat::Bdf:
      return ReadBdfFont(data, size, font, messages);
    case FontFormat::C:
      return ReadCArrayFont(data, size, layout, font, messages);
    case FontFormat::Bmp:
    case FontFormat::Auto:
      break;
  }
  messages->push_back(std::string("the ") + FontFormatOf(format).name +
                      " format is not read from bytes");
  return -1;
}

}  // namespace pixmora
