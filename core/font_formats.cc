/*
 * Ties each input format's content check and reader together in one table and answers lookups over
 * it by name, by format value or by content. The small readers ahead of the table give differently
 * shaped reader functions one signature, each handing on only the parts of the request its reader
 * takes. Content is matched by running the rows' checks in table order, and the row found supplies
 * the reader that fills the font. The auto row has neither check nor reader, so a read must first
 * resolve it to another row.
 */
#include "core/font_formats.h"

#include <iterator>
#include <memory>
#include <utility>

#include "core/model/byte_order.h"
#include "core/readers/bdf_reader.h"
#include "core/readers/c_array_reader.h"
#include "core/readers/cell_fit.h"
#include "core/readers/pcf_reader.h"
#include "core/readers/picture_reader.h"
#include "core/readers/psf_reader.h"
#include "core/readers/ttf_reader.h"
#include "core/strip/image_buffer.h"
#include "core/strip/image_check.h"
#include "core/strip/strip_font.h"

namespace pixmora {

namespace {

// What the dialog accepts, judged from the header alone: a 1-bit 2048 x 8 "BM" file.
bool LooksLikeStrictStrip(const uint8_t* data, size_t size) {
  // The size test comes before the field reads because the last of them, two bytes at offset 28,
  // needs 30 bytes. A top-down bitmap stores its height as a negative number, so it does not match
  // here and is left to the picture row.
  return HasBmpSignature(data, size) && size >= 30 && ReadU32Le(data, 18) == kImageWidth &&
         ReadU32Le(data, 22) == kImageHeight && ReadU16Le(data, 28) == 1;
}

// Any other BMP, or a PNG.
bool LooksLikeOtherPicture(const uint8_t* data, size_t size) {
  // Excluding the strict strip keeps the two checks from both claiming one file, whichever runs
  // first. A BMP too short for the strict check's fields lands here.
  return HasPngSignature(data, size) ||
         (HasBmpSignature(data, size) && !LooksLikeStrictStrip(data, size));
}

// The strip as the dialog loads and checks it; its 8 x 8 cells at the top left of the cells
// --size gives, cell i at code first + i of the plan.
int ReadStrictStrip(const uint8_t* data, size_t size, const ReadRequest& request, Font* font,
                    FontMessages* messages) {
  std::unique_ptr<ImageBuffer> image = NewImageBuffer();
  LoadImageBytes(data, size, image.get());
  HeaderFields header;
  ReadHeaderFields(*image, &header);
  // Refused before any cell is gathered, with a message for each reason rather than the first
  // alone.
  if (FailedImageChecks(header) != 0) {
    for (Message& message : ImageCheckRefusals(header)) messages->push_back(message);
    return -1;
  }
  // Built in a local font, so *font is left as it was when a later step fails.
  Font gathered;
  GatherFont(*image, header, &gathered);
  // The cells are fitted to their size before they are placed at codes; a failed fit skips the
  // placing.
  if (FitToCell(request.cell, &gathered, messages) != 0 ||
      PlaceCellsAtCodes(request.plan, &gathered, messages) != 0) {
    return -1;
  }
  *font = std::move(gathered);
  return 0;
}

int ReadPicture(const uint8_t* data, size_t size, const ReadRequest& request, Font* font,
                FontMessages* messages) {
  return ReadPictureFont(data, size, request.cell, font, messages, request.plan);
}

int ReadPsf(const uint8_t* data, size_t size, const ReadRequest& request, Font* font,
            FontMessages* messages) {
  return ReadPsfFont(data, size, request.cell, request.plan, font, messages);
}

int ReadBdf(const uint8_t* data, size_t size, const ReadRequest& request, Font* font,
            FontMessages* messages) {
  return ReadBdfFont(data, size, request.cell, request.plan, font, messages);
}

int ReadPcf(const uint8_t* data, size_t size, const ReadRequest& request, Font* font,
            FontMessages* messages) {
  return ReadPcfFont(data, size, request.cell, request.plan, font, messages);
}

int ReadCArray(const uint8_t* data, size_t size, const ReadRequest& request, Font* font,
               FontMessages* messages) {
  // The layout goes in because it says how the array's bytes store the cells. The plan is not
  // passed on, so codes cannot be chosen by character here, and the row lists no charset setting.
  return ReadCArrayFont(data, size, request.layout, request.cell, font, messages);
}

int ReadTrueType(const uint8_t* data, size_t size, const ReadRequest& request, Font* font,
                 FontMessages* messages) {
  // The one reader here that is handed request.warnings, which is null when nothing is to be said.
  return ReadTrueTypeFont(data, size, request.outline, request.cell, request.layout, request.plan,
                          font, messages, request.warnings);
}

// --from auto tries the checks in this order, and the first that recognises the content wins.
constexpr FontFormatInfo kFontFormatRows[] = {
    {"bmp", "2048 x 8, 1-bit BMP strip, as the dialog reads it", LooksLikeStrictStrip,
     ReadStrictStrip, FontFormat::Bmp, true, true},
    {"image", "BMP or PNG of any depth, a strip of 256 cells or a sheet of 16 x 16",
     LooksLikeOtherPicture, ReadPicture, FontFormat::Picture, true, false},
    {"psf", "PSF 1 or 2 console font of any size, also gzip-compressed", LooksLikePsf, ReadPsf,
     FontFormat::Psf, false, false, "charset map missing"},
    {"bdf", "BDF font of any size", LooksLikeBdf, ReadBdf, FontFormat::Bdf, false, false,
     "charset map missing"},
    {"pcf", "PCF font (X11) of any size, also gzip-compressed", LooksLikePcf, ReadPcf,
     FontFormat::Pcf, false, false, "charset map missing"},
    {"c", "C source with one list of the font's byte values, 8 x 8 cells or --size",
     LooksLikeCArray, ReadCArray, FontFormat::C, false, false},
    {"ttf", "TrueType or OpenType font or collection, rendered by FreeType", LooksLikeTrueType,
     ReadTrueType, FontFormat::TrueType, false, false,
     "face pixel-size antialias threshold charset map missing"},
    {"auto", "whichever of these the file is", nullptr, nullptr, FontFormat::Auto, false, false},
};

}  // namespace

const TableRows<FontFormatInfo> kFontFormats = {kFontFormatRows, std::size(kFontFormatRows)};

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
  // Reached only for a value without a row; it yields the last row, so auto must stay last in the
  // table.
  return kFontFormats[kFontFormats.size() - 1];
}

bool FontFormatTakes(const FontFormatInfo& info, std::string_view key) {
  std::string_view keys = info.settings != nullptr ? info.settings : "";
  while (!keys.empty()) {
    const size_t space = keys.find(' ');
    // Compares whole words: for "map" in "charset map missing", the first pass tests "charset",
    // the second "map". On the last word find gives npos, and substr then takes all that remains.
    if (keys.substr(0, space) == key) return true;
    keys = space == std::string_view::npos ? std::string_view() : keys.substr(space + 1);
  }
  return false;
}

FontFormat RecogniseFontFormat(const uint8_t* data, size_t size) {
  for (const FontFormatInfo& info : kFontFormats) {
    // The null test passes over the auto row, which has no check to call.
    if (info.recognise != nullptr && info.recognise(data, size)) return info.format;
  }
  return FontFormat::Auto;
}

int ReadFontAs(FontFormat format, const uint8_t* data, size_t size, const ReadRequest& request,
               Font* font, FontMessages* messages) {
  if (format == FontFormat::Auto) format = RecogniseFontFormat(data, size);
  const FontFormatInfo& info = FontFormatOf(format);
  // Still auto at this point means no check recognised the content, so the row has no reader to
  // call.
  if (info.read == nullptr) {
    messages->push_back({MessageId::NotReadFromBytes, {info.name}});
    return -1;
  }
  return info.read(data, size, request, font, messages);
}

}  // namespace pixmora
