#include "core/conversion.h"

#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "core/character_map.h"
#include "core/settings.h"
#include "core/strip/hex_listing.h"
#include "core/strip/image_buffer.h"
#include "core/strip/image_check.h"
#include "core/text/utf8.h"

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

// A character as the messages name it: "U+00B0 (°)".
std::string CharacterText(uint32_t codePoint) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X (", static_cast<unsigned>(codePoint));
  std::string named = text;
  AppendUtf8(codePoint, &named);
  return named + ")";
}

// A code and its character: "0xF8 U+00B0 (°)".
std::string CodeAndCharacter(int code, uint32_t codePoint) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%02X ", static_cast<unsigned>(code));
  return text + CharacterText(codePoint);
}

// Which glyph each code takes: the file's numbering, or with a character set or a map the
// glyph of each code's character (the map's lines over the set's, over `unicode` without one).
// 0, or -1 with the reasons in *refusals (a map that does not parse).
int PlanCodes(const ConversionOptions& options, MessageWords words, CodePlan* plan,
              FileMessages* refusals) {
  *plan = CodePlan::Numbered(options.layout);
  if (!options.ByCharacter()) return 0;
  const CharsetRow& charset =
      options.charset != nullptr ? *options.charset : *FindCharset("unicode");
  std::vector<uint32_t> wanted(static_cast<size_t>(plan->count()));
  for (size_t i = 0; i < wanted.size(); ++i) {
    wanted[i] = CodePointOf(charset, static_cast<uint32_t>(plan->first() + static_cast<int>(i)));
  }
  if (!options.mapName.empty()) {
    if (options.mapText.size() > kFontFileLimit) {
      refusals->push_back({options.mapName, MessageText({MessageId::MapTooLarge, {}}, words)});
      return -1;
    }
    std::vector<CodeCharacter> lines;
    Message error;
    if (ReadCharacterMap(options.mapText, &lines, &error) != 0) {
      refusals->push_back({options.mapName, MessageText(error, words)});
      return -1;
    }
    for (const CodeCharacter& line : lines) {
      if (plan->first() <= line.code && line.code <= plan->last()) {
        wanted[static_cast<size_t>(line.code - plan->first())] = line.codePoint;
      }
    }
  }
  *plan = CodePlan::ByCharacter(options.layout, std::move(wanted));
  return 0;
}

// The codes of the range whose character the plan wants and the font read has no glyph for.
std::vector<int> MissingCodes(const Font& font, const CodePlan& plan, const FontLayout& layout) {
  std::vector<int> missing;
  for (int code = layout.first; code <= layout.last; ++code) {
    if (plan.Wanted(code) == kNoCharacter) continue;
    const auto characters = CharactersOf(font, code);
    if (characters.first == characters.second) missing.push_back(code);
  }
  return missing;
}

// Reads the input in the format options.from names into *font, with that format's reader or,
// for --from auto, the reader of the format the content is; what the reader says of the font
// goes into *warnings. With a character set or a map, the codes whose character the font lacks
// are named in a warning, or read again with the --missing character's glyph. 0, or -1 with
// the reasons in *refusals.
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
  // Only a format that can say which character each glyph is takes a character set.
  if (options.ByCharacter() && !FontFormatTakes(info, "charset")) {
    refusals->push_back(
        {options.inputName, MessageText({MessageId::CharactersNotSaid, {info.name}}, words)});
    return -1;
  }
  FontMessages messages;
  FontMessages said;
  ReadRequest request{options.layout, options.cell, options.outline, CodePlan(),
                      options.quiet ? nullptr : &said};
  if (PlanCodes(options, words, &request.plan, refusals) != 0) return -1;
  int read = info.read(input, size, request, font, &messages);
  std::vector<int> missing;
  if (read == 0 && request.plan.byCharacter()) {
    missing = MissingCodes(*font, request.plan, options.layout);
    if (!missing.empty() && options.missing != kNoCharacter) {
      // Read again, each code without its character's glyph taking the --missing one's; the
      // cells are sized with that glyph among the others.
      std::vector<uint32_t> wanted;
      for (int code = request.plan.first(); code <= request.plan.last(); ++code) {
        wanted.push_back(request.plan.Wanted(code));
      }
      for (int code : missing) {
        wanted[static_cast<size_t>(code - request.plan.first())] = options.missing;
      }
      request.plan = CodePlan::ByCharacter(options.layout, std::move(wanted));
      said.clear();
      read = info.read(input, size, request, font, &messages);
      if (read == 0 && !MissingCodes(*font, request.plan, options.layout).empty()) {
        refusals->push_back(
            {options.inputName,
             MessageText({MessageId::MissingNotInFont, {CharacterText(options.missing)}}, words)});
        return -1;
      }
      missing.clear();
    }
  }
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
  if (!missing.empty() && !options.quiet) {
    std::string named;
    for (size_t i = 0; i < missing.size() && i < 8; ++i) {
      named += (i > 0 ? ", " : "") + CodeAndCharacter(missing[i], request.plan.Wanted(missing[i]));
    }
    if (missing.size() > 8) named += ", ...";
    warnings->push_back({options.inputName, MessageText({MessageId::CharactersMissing,
                                                         {std::to_string(missing.size()), named}},
                                                        words)});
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
  // A source with metrics of its own keeps them; the rule is for cells alone.
  if (options.metrics.proportional && !font.metrics.empty() && !options.quiet &&
      (FormatInfo(options.format).uses & kUsesMetrics) != 0) {
    result->warnings.push_back(
        {options.inputName, MessageText({MessageId::ProportionalSourceMetrics, {}}, words)});
  }

  // A font read for other codes (the page's, before the range changed) has no cells for these.
  if (!font.Holds(options.layout.first) || !font.Holds(options.layout.last)) {
    result->refusals.push_back(
        {"", MessageText({MessageId::RangeNotHeld,
                          {CodeText(static_cast<uint32_t>(font.first)),
                           CodeText(static_cast<uint32_t>(font.Last())),
                           CodeText(static_cast<uint32_t>(options.layout.first)),
                           CodeText(static_cast<uint32_t>(options.layout.last))}},
                         words)});
    return -1;
  }
  const OutputFormatInfo& info = FormatInfo(options.format);
  // What the font's size decides: the addresses its bytes take, whether it has a listing, and
  // how long the output would be, each refused before anything is built.
  Message refused;
  if (CheckBaseFits(options, font.Size(), &refused) != 0 ||
      CheckListingSize(options, font.Size(), &refused) != 0 ||
      CheckMetricsRule(options, font.Size(), &refused) != 0 ||
      (info.check != nullptr && info.check(font.Size(), &font, options, &refused) != 0)) {
    result->refusals.push_back({"", MessageText(refused, words)});
    return -1;
  }
  const size_t length = info.length(font, options);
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
