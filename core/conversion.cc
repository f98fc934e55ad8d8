#include "core/conversion.h"

#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "core/settings.h"
#include "core/strip/hex_listing.h"
#include "core/strip/image_buffer.h"
#include "core/strip/image_check.h"

namespace pixmora {

namespace {

// The hint after the strict checks refused a file: the --from value that would read it, if
// the content is plainly of another format.
void AddFormatHint(const uint8_t* input, size_t size, const ConversionOptions& options,
                   MessageWords words, FileMessages* messages) {
  FontFormat format = RecogniseFontFormat(input, size);
  if (format == options.from || format == FontFormat::Auto) return;
  const FontFormatInfo& info = FontFormatOf(format);
  messages->push_back(
      {options.inputName, MessageText({MessageId::ReadsAs, {info.name, info.description}}, words)});
}

std::string HeaderFieldsText(const HeaderFields& header) {
  std::string text;
  for (int i = 0; i < kHeaderFieldCount; ++i) {
    HeaderField field = static_cast<HeaderField>(i);
    text += HeaderFieldName(field);
    text += ": ";
    HeaderFieldText shown;
    FormatHeaderField(header, field, &shown);
    // The signature is two bytes of whatever file was given; keep the line printable.
    for (unsigned char c : std::string(shown.bytes, shown.length)) {
      if (c >= 0x20 && c < 0x7F) {
        text += static_cast<char>(c);
      } else {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\x%02X", c);
        text += escape;
      }
    }
    text += '\n';
  }
  return text;
}

// Pixels of the layout's codes that are ink once the layout's inversion is applied.
int InkPixels(const Font& font, const FontLayout& layout) {
  int ink = 0;
  for (int code = layout.first; code <= layout.last; ++code) {
    for (int y = 0; y < font.height; ++y) {
      for (int x = 0; x < font.width; ++x) ink += font.Pixel(code, x, y) != layout.invert;
    }
  }
  return ink;
}

// A drawing whose palette has its colours the other way round converts without complaint
// into a font of mostly ink; real character sets are mostly background.
void CheckInkShare(const Font& font, const ConversionOptions& options, MessageWords words,
                   FileMessages* warnings) {
  if (options.quiet) return;
  int ink = InkPixels(font, options.layout);
  int pixels = font.width * font.height * options.layout.Count();
  if (2 * ink <= pixels) return;
  warnings->push_back(
      {options.inputName,
       MessageText({MessageId::InkShare, {std::to_string(ink), std::to_string(pixels)}}, words)});
}

// Reads the input in the format options.from names into *font, with that format's reader or,
// for --from auto, the reader of the format the content is; what the reader says of the font
// goes into *warnings. 0, or -1 with the reasons in *refusals.
int ReadInput(const uint8_t* input, size_t size, const ConversionOptions& options,
              MessageWords words, Font* font, bool* drawing, FileMessages* warnings,
              FileMessages* refusals) {
  FontFormat format = options.from;
  if (format == FontFormat::Auto) format = RecogniseFontFormat(input, size);
  if (format == FontFormat::Auto) {
    std::string names;
    for (const FontFormatInfo& info : kFontFormats) {
      if (info.recognise == nullptr) continue;
      names += names.empty() ? "" : ", ";
      names += info.name;
    }
    refusals->push_back(
        {options.inputName, MessageText({MessageId::NotRecognised, {names}}, words)});
    return -1;
  }
  const FontFormatInfo& info = FontFormatOf(format);
  *drawing = info.picture;
  // The strict strip is cut at its load buffer's capacity, as the dialog loads it.
  if (!info.loadsImage && size > kFontFileLimit) {
    refusals->push_back({options.inputName, MessageText({MessageId::FontFileTooLarge, {}}, words)});
    return -1;
  }
  FontMessages messages;
  FontMessages said;
  const ReadRequest request{options.layout, options.cell, options.outline,
                            options.quiet ? nullptr : &said};
  const int read = info.read(input, size, request, font, &messages);
  for (const Message& message : said) {
    warnings->push_back({options.inputName, MessageText(message, words)});
  }
  if (read != 0) {
    for (const Message& message : messages) {
      refusals->push_back({options.inputName, MessageText(message, words)});
    }
    // A file named as loaded like the dialog's may plainly be of another format.
    if (info.loadsImage && options.from == format) {
      AddFormatHint(input, size, options, words, refusals);
    }
    return -1;
  }
  return 0;
}

}  // namespace

int ConvertReadFont(const Font& font, bool drawing, const ConversionOptions& options,
                    MessageWords words, ConversionResult* result) {
  result->text.clear();
  result->headerFile.clear();
  result->refusals.clear();
  result->warnings.clear();
  result->drawing = drawing;
  // A font file's glyphs carry their ink as meant; only a drawing may have it the wrong way
  // round.
  if (drawing) CheckInkShare(font, options, words, &result->warnings);
  if (options.kind == OutputKind::Preview) return 0;

  const OutputFormatInfo& info = FormatInfo(options.format);
  // What the font's size decides: the addresses its bytes take, whether it has a listing, and
  // how long the output would be, each refused before anything is built.
  Message refused;
  if (CheckBaseFits(options, font.Size(), &refused) != 0 ||
      CheckListingSize(options, font.Size(), &refused) != 0) {
    result->refusals.push_back({"", MessageText(refused, words)});
    return -1;
  }
  const size_t length = info.length(font.Size(), options);
  if (length > kMaxOutputBytes) {
    result->refusals.push_back(
        {"", MessageText({MessageId::OutputTooLarge, {std::to_string(length)}}, words)});
    return -1;
  }
  if (!options.declaration.headerName.empty()) {
    Declaration declared = options.declaration;
    if (info.declaredQualifier != nullptr) declared.qualifier = info.declaredQualifier;
    WriteFontHeader(font.Size(), options.layout, declared, &result->headerFile);
  }
  std::string why;
  if (info.write(font, options, &result->text, &why) != 0) {
    result->refusals.push_back({"", why});
    return -1;
  }
  return 0;
}

int ConvertFont(const uint8_t* input, size_t size, const ConversionOptions& options,
                MessageWords words, ConversionResult* result) {
  result->text.clear();
  result->headerFile.clear();
  result->refusals.clear();
  result->warnings.clear();
  if (options.kind == OutputKind::HexDump || options.kind == OutputKind::HeaderFields) {
    std::unique_ptr<ImageBuffer> image = NewImageBuffer();
    LoadImageBytes(input, size, image.get());
    if (options.kind == OutputKind::HeaderFields) {
      HeaderFields header;
      ReadHeaderFields(*image, &header);
      result->text = HeaderFieldsText(header);
    } else {
      std::unique_ptr<HexListing> listing = NewText<HexListing>();
      BuildHexListing(*image, listing.get());
      result->text.assign(listing->bytes, listing->length);
    }
    return 0;
  }
  bool drawing = true;
  FileMessages readerWarnings;
  if (ReadInput(input, size, options, words, &result->font, &drawing, &readerWarnings,
                &result->refusals) != 0) {
    result->warnings = readerWarnings;
    return -1;
  }
  const int converted = ConvertReadFont(result->font, drawing, options, words, result);
  result->warnings.insert(result->warnings.begin(), readerWarnings.begin(), readerWarnings.end());
  return converted;
}

}  // namespace pixmora
