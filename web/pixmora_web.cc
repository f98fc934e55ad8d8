// The page's glue to the core: moves the page's control values into ConversionOptions, and the
// core's results, tables and font pixels back to the page. No rule of conversion lives here or
// in the page's script.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/conversion.h"
#include "core/font_formats.h"
#include "core/messages.h"
#include "core/model/declaration.h"
#include "core/model/font_model.h"
#include "core/model/glyph_metrics.h"
#include "core/output_format.h"
#include "core/settings.h"
#include "core/text/charset_tables.h"
#include "core/writers/bmp_writer.h"
#include "sample_font.h"

namespace pixmora {

std::string OutputBaseName(const std::string& fileName);

namespace {

using emscripten::val;

// The font being edited, the file it was read from, and whether that file was a picture; what
// the reader said of that reading, and the range it was read for.
struct WebState {
  std::vector<uint8_t> file;
  std::string fileName;
  Font font{};
  bool drawing = false;
  FileMessages readWarnings;
  FontLayout readLayout;
};
WebState g_web;

val Bytes(const std::string& bytes) {
  return val::global("Uint8Array")
      .new_(emscripten::typed_memory_view(bytes.size(),
                                          reinterpret_cast<const uint8_t*>(bytes.data())));
}

// "file: text", or the text alone for a message about no file.
val Lines(const FileMessages& messages) {
  val lines = val::array();
  for (const FileMessage& message : messages) {
    lines.call<void>("push",
                     message.file.empty() ? message.text : message.file + ": " + message.text);
  }
  return lines;
}

// The browser's language, in the page's words.
MessageWords WordsOf(const val& controls) {
  std::string language = controls["language"].as<std::string>();
  return {MessageLanguageFor(nullptr, nullptr, language.c_str()), FrontEnd::Page};
}

template <typename Value, size_t N>
val ChoiceNames(const Choice<Value> (&choices)[N]) {
  val names = val::array();
  for (const Choice<Value>& choice : choices) names.call<void>("push", std::string(choice.name));
  return names;
}

// Whether a setting is the input's own: one that only some input formats take.
bool IsInputSetting(const SettingRow& row) {
  for (const FontFormatInfo& info : kFontFormats) {
    if (FontFormatTakes(info, row.key)) return true;
  }
  return false;
}

// The format `file` is read as with the controls' From: From's own, or the one that recognises
// the file's content for auto.
const FontFormatInfo& ReadAs(const val& controls, const std::vector<uint8_t>& file) {
  const FontFormatInfo* from = FindFontFormat(controls["from"].as<std::string>());
  if (from == nullptr || from->format == FontFormat::Auto) {
    return FontFormatOf(RecogniseFontFormat(file.data(), file.size()));
  }
  return *from;
}

// What the controls say, each setting taken alone and refusals left aside: enough to tell which
// settings mean anything with the others.
ConversionOptions ControlsTaken(const val& controls) {
  ConversionOptions taken;
  for (const SettingRow& row : kSettings) {
    if (row.control == nullptr) continue;
    const val value = controls[row.control];
    Message unused;
    if (value.isTrue()) {
      row.take(row, row.takesValue ? "font.h" : "", &taken, &unused);
    } else if (value.isString() && (row.takesValue || value.as<std::string>() == row.key)) {
      row.take(row, row.takesValue ? value.as<std::string>() : "", &taken, &unused);
    }
  }
  return taken;
}

// Whether a setting's control means anything: the output format uses it, the input format the
// file is read as takes it (for the input's own settings), and it applies with the others.
bool ControlShown(const SettingRow& row, const OutputFormatInfo* format,
                  const FontFormatInfo& readAs, const ConversionOptions& taken) {
  if (row.control == nullptr) return false;
  if (format != nullptr && !SettingForFormat(row, *format, readAs.format)) return false;
  if (IsInputSetting(row) && !FontFormatTakes(readAs, row.key)) return false;
  return SettingApplies(row, taken);
}

// The controls the page shows, by id: those of ControlShown, as OptionsOf gives them.
val ShownControls(const val& controls) {
  const OutputFormatInfo* format = FindOutputFormat(controls["format"].as<std::string>());
  const FontFormatInfo& readAs = ReadAs(controls, g_web.file);
  const ConversionOptions taken = ControlsTaken(controls);
  val shown = val::object();
  for (const SettingRow& row : kSettings) {
    if (row.control == nullptr) continue;
    const bool before = shown[row.control].isTrue();
    shown.set(row.control, before || ControlShown(row, format, readAs, taken));
  }
  return shown;
}

// The page's controls as the options value for `file`, through the settings' check: each
// setting with a control that the chosen format gives a meaning, and of the input's own settings
// those of the format the file is read as (the others are hidden and left at their defaults). A
// box gives its flag when checked; a menu of flags the flag named by its choice; the header's
// box, the one box of a setting with a value, the header named after the font file. An empty
// box of the input's own is left alone, as the converter without that option. 0, or -1 with the
// reasons in *refusals, in the page's words in the browser's language.
int OptionsOf(const val& controls, const std::vector<uint8_t>& file, ConversionOptions* options,
              FileMessages* refusals) {
  const OutputFormatInfo* format = FindOutputFormat(controls["format"].as<std::string>());
  const FontFormatInfo& readAs = ReadAs(controls, file);
  const ConversionOptions taken = ControlsTaken(controls);
  const std::string base = OutputBaseName(g_web.fileName);
  std::vector<GivenSetting> given;
  for (const SettingRow& row : kSettings) {
    if (!ControlShown(row, format, readAs, taken)) continue;
    const bool inputSetting = IsInputSetting(row);
    const val value = controls[row.control];
    if (value.isTrue()) {
      given.push_back({&row, row.takesValue ? base + ".h" : "", ""});
    } else if (value.isString() && row.takesValue) {
      // An empty box whose setting takes the empty text is a box left alone: the format's own
      // section, no words. One that refuses it (name, range, base) is given and refused.
      const std::string text = value.as<std::string>();
      ConversionOptions unused;
      Message error;
      if (text.empty() && (inputSetting || row.take(row, text, &unused, &error) == 0)) continue;
      given.push_back({&row, text, ""});
    } else if (value.isString() && value.as<std::string>() == row.key) {
      given.push_back({&row, "", ""});
    }
  }
  OutputTarget target;
  target.named = true;
  target.file = base + "." + (format != nullptr ? format->extension : "");
  std::vector<SettingRefusal> refused;
  TakeSettings(given, target, options, &refused);
  const MessageWords words = WordsOf(controls);
  for (const SettingRefusal& refusal : refused) {
    refusals->push_back({"", MessageText(refusal.message, words)});
  }
  options->inputName = g_web.fileName;
  // The map file's bytes, which the page read when it was chosen.
  const val mapText = controls["mapText"];
  if (!options->mapName.empty() && !mapText.isUndefined() && !mapText.isNull()) {
    const std::vector<uint8_t> bytes = emscripten::convertJSArrayToNumberVector<uint8_t>(mapText);
    options->mapText.assign(bytes.begin(), bytes.end());
  }
  return refusals->empty() ? 0 : -1;
}

}  // namespace

// The font file's name up to its first dot: the name of every file the page downloads.
std::string OutputBaseName(const std::string& fileName) {
  std::string base = fileName.substr(0, fileName.find('.'));
  return base.empty() ? "font" : base;
}

namespace {

// The lists of every menu, the settings and their controls, and the default name; which
// controls mean anything is ShownControls'.
val Tables() {
  val tables = val::object();
  val from = val::array();
  for (const FontFormatInfo& info : kFontFormats) {
    val row = val::object();
    row.set("name", std::string(info.name));
    row.set("description", std::string(info.description));
    from.call<void>("push", row);
  }
  tables.set("from", from);
  val settings = val::array();
  for (const SettingRow& row : kSettings) {
    if (row.control == nullptr) continue;
    val each = val::object();
    each.set("key", std::string(row.key));
    each.set("control", std::string(row.control));
    each.set("label", std::string(row.label));
    settings.call<void>("push", each);
  }
  tables.set("settings", settings);
  val defaults = val::object();
  defaults.set("name", std::string(kDefaultArrayName));
  tables.set("defaults", defaults);
  val formats = val::array();
  for (const OutputFormatInfo& info : kOutputFormats) {
    val row = val::object();
    row.set("name", std::string(info.name));
    row.set("description", std::string(info.description));
    row.set("extension", std::string(info.extension));
    row.set("bytes", (info.uses & kWritesBytes) != 0);
    // The codes written when no range is given, which the Range box shows for the format.
    row.set("firstCode", info.firstCode);
    row.set("lastCode", info.lastCode);
    formats.call<void>("push", row);
  }
  tables.set("formats", formats);
  tables.set("orders", ChoiceNames(kOrderChoices));
  // The orders that Column bytes means something for.
  tables.set("bitOrders", ChoiceNames(kBitOrderChoices));
  tables.set("layouts", ChoiceNames(kLayoutChoices));
  tables.set("columnBytes", ChoiceNames(kColumnBytesChoices));
  val charsets = val::array();
  const std::vector<const char*> names = CharsetNames();
  for (const char* name : names) {
    val row = val::object();
    row.set("name", std::string(name));
    row.set("description", std::string(FindCharset(name)->description));
    charsets.call<void>("push", row);
  }
  tables.set("charsets", charsets);
  return tables;
}

// Reads a font file with the controls' From. On success it becomes the font being edited; a
// refused file leaves the font and its edits as they were. {ok, messages, from}: from, the
// format it was read as.
val ReadFontFile(const val& bytes, const std::string& fileName, const val& controls) {
  std::vector<uint8_t> file = emscripten::convertJSArrayToNumberVector<uint8_t>(bytes);
  const std::string previousName = g_web.fileName;
  g_web.fileName = fileName;
  ConversionOptions options;
  FileMessages refusals;
  static ConversionResult result;
  int read = -1;
  if (OptionsOf(controls, file, &options, &refusals) == 0) {
    options.kind = OutputKind::Preview;
    read = ConvertFont(file.data(), file.size(), options, WordsOf(controls), &result);
    refusals = result.refusals;
  }
  val answer = val::object();
  answer.set("ok", read == 0);
  answer.set("messages", Lines(refusals));
  if (read != 0) {
    g_web.fileName = previousName;
    return answer;
  }
  g_web.file = std::move(file);
  g_web.font = result.font;
  g_web.drawing = result.drawing;
  g_web.readLayout = options.layout;
  // The reader's warnings (the codes whose character the font lacks, ink a cell cuts), which
  // every conversion of this reading shows; a drawing's ink share is each conversion's own.
  ConversionResult own;
  ConvertReadFont(result.font, result.drawing, options, WordsOf(controls), &own);
  g_web.readWarnings.assign(
      result.warnings.begin(),
      result.warnings.end() -
          static_cast<std::ptrdiff_t>(std::min(own.warnings.size(), result.warnings.size())));
  return answer;
}

// The file read last, read again with the controls' From.
val RereadFontFile(const val& controls) {
  std::vector<uint8_t> file = g_web.file;
  val bytes =
      val::global("Uint8Array").new_(emscripten::typed_memory_view(file.size(), file.data()));
  return ReadFontFile(bytes, g_web.fileName, controls);
}

// Whether the controls' range needs the file read again: the font read holds none of its codes
// beyond those it was read for, and with a character set or a map the reading names the missing
// characters of its range. False when the controls are refused, which converting shows.
bool NeedsReading(const val& controls) {
  ConversionOptions options;
  FileMessages refusals;
  if (OptionsOf(controls, g_web.file, &options, &refusals) != 0) return false;
  const FontLayout& range = options.layout;
  if (!g_web.font.Holds(range.first) || !g_web.font.Holds(range.last)) return true;
  return options.ByCharacter() &&
         (range.first != g_web.readLayout.first || range.last != g_web.readLayout.last);
}

// The output of the font being edited: {ok, text, header, warnings, messages, name}.
val Convert(const val& controls) {
  ConversionOptions options;
  static ConversionResult result;
  result = ConversionResult();
  val answer = val::object();
  int converted = -1;
  if (OptionsOf(controls, g_web.file, &options, &result.refusals) == 0) {
    converted = ConvertReadFont(g_web.font, g_web.drawing, options, WordsOf(controls), &result);
  }
  answer.set("ok", converted == 0);
  answer.set("text", Bytes(result.text));
  answer.set("header", Bytes(result.headerFile));
  FileMessages warnings = g_web.readWarnings;
  warnings.insert(warnings.end(), result.warnings.begin(), result.warnings.end());
  answer.set("warnings", Lines(warnings));
  answer.set("messages", Lines(result.refusals));
  answer.set("base", OutputBaseName(g_web.fileName));
  // What the output view says of a format that writes bytes, not text.
  const bool bytes = (FormatInfo(options.format).uses & kWritesBytes) != 0;
  answer.set("summary",
             bytes ? MessageText({MessageId::OutputBytes, {std::to_string(result.text.size())}},
                                 WordsOf(controls))
                   : std::string());
  return answer;
}

// The font's cell size: {width, height}.
val FontCellSize() {
  val size = val::object();
  size.set("width", g_web.font.width);
  size.set("height", g_web.font.height);
  return size;
}

// The codes the font holds: {first, count}.
val FontCodes() {
  val codes = val::object();
  codes.set("first", g_web.font.first);
  codes.set("count", g_web.font.count);
  return codes;
}

// The characters the source says the glyph of `code` is, as code points; none when it does not
// say, or the font does not hold the code.
val CharactersAt(int code) {
  val characters = val::array();
  const auto [begin, end] = CharactersOf(g_web.font, code);
  for (const CodeCharacter* each = begin; each != end; ++each) {
    characters.call<void>("push", each->codePoint);
  }
  return characters;
}

// 256 cells of width x height bytes, 1 for ink, for codes 256 * page to 256 * page + 255 (blank
// where the font holds no such code): cell by cell, row by row, left to right.
val GlyphPixels(int page) {
  static std::vector<uint8_t> pixels;
  const Font& font = g_web.font;
  pixels.assign(static_cast<size_t>(kGlyphCount) * font.width * font.height, 0);
  size_t at = 0;
  for (int code = page * kGlyphCount; code < (page + 1) * kGlyphCount; ++code) {
    if (!font.Holds(code)) {
      at += static_cast<size_t>(font.width) * font.height;
      continue;
    }
    for (int y = 0; y < font.height; ++y) {
      for (int x = 0; x < font.width; ++x) pixels[at++] = font.Pixel(code, x, y) ? 1 : 0;
    }
  }
  return val(emscripten::typed_memory_view(pixels.size(), pixels.data()));
}

void SetPixel(int code, int x, int y, bool ink) {
  const Font& font = g_web.font;
  if (!font.Holds(code) || x < 0 || x >= font.width || y < 0 || y >= font.height) return;
  g_web.font.SetPixel(code, x, y, ink);
  if (ink) HoldInkInBox(&g_web.font, code);
}

// Little-endian fields of a snapshot.
void PutU32(uint32_t value, std::string* bytes) {
  for (int i = 0; i < 4; ++i) bytes->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}
uint32_t GetU32(const std::vector<uint8_t>& bytes, size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
         static_cast<uint32_t>(bytes[at + 3]) << 24;
}

// The font as a copy for the page's undo history, and back: its width and height, its first
// code, its count of codes, of characters and of metrics, each character (code, code point),
// each glyph's metrics (advance, left, top, width, height), the ascent, the origin's column and
// the line height, then its cells. Signed values are stored as their 32-bit two's complement.
constexpr size_t kMetricsFields = 5;
val FontSnapshot() {
  const Font& font = g_web.font;
  std::string bytes = {static_cast<char>(font.width), static_cast<char>(font.height)};
  PutU32(static_cast<uint32_t>(font.first), &bytes);
  PutU32(static_cast<uint32_t>(font.count), &bytes);
  PutU32(static_cast<uint32_t>(font.characters.size()), &bytes);
  PutU32(static_cast<uint32_t>(font.metrics.size()), &bytes);
  for (const CodeCharacter& each : font.characters) {
    PutU32(static_cast<uint32_t>(each.code), &bytes);
    PutU32(each.codePoint, &bytes);
  }
  for (const GlyphMetrics& each : font.metrics) {
    for (int value : {each.advance, each.left, each.top, each.width, each.height}) {
      PutU32(static_cast<uint32_t>(value), &bytes);
    }
  }
  for (int value : {font.ascent, font.originX, font.lineHeight}) {
    PutU32(static_cast<uint32_t>(value), &bytes);
  }
  bytes.append(font.cells.begin(), font.cells.end());
  return Bytes(bytes);
}
void RestoreFont(const val& snapshot) {
  std::vector<uint8_t> bytes = emscripten::convertJSArrayToNumberVector<uint8_t>(snapshot);
  constexpr size_t kFixed = 2 + 4 * 4;
  if (bytes.size() < kFixed || bytes[0] < kMinCellSide || bytes[1] < kMinCellSide) return;
  const uint32_t first = GetU32(bytes, 2);
  const uint32_t count = GetU32(bytes, 6);
  const uint32_t characters = GetU32(bytes, 10);
  const uint32_t metrics = GetU32(bytes, 14);
  if (first > kMaxCode || count < 1 || count > kMaxCode + 1u - first ||
      characters > (bytes.size() - kFixed) / 8 || (metrics != 0 && metrics != count) ||
      metrics > (bytes.size() - kFixed - characters * size_t{8}) / (4 * kMetricsFields)) {
    return;
  }
  Font font(bytes[0], bytes[1]);
  font.SetCodes(static_cast<int>(first), static_cast<int>(count));
  size_t at = kFixed;
  for (uint32_t i = 0; i < characters; ++i, at += 8) {
    font.characters.push_back({static_cast<int>(GetU32(bytes, at)), GetU32(bytes, at + 4)});
  }
  const auto next = [&bytes, &at]() {
    const int value = static_cast<int>(GetU32(bytes, at));
    at += 4;
    return value;
  };
  for (uint32_t i = 0; i < metrics; ++i) {
    GlyphMetrics each;
    for (int* field : {&each.advance, &each.left, &each.top, &each.width, &each.height}) {
      *field = next();
    }
    font.metrics.push_back(each);
  }
  if (bytes.size() < at + 3 * 4) return;
  for (int* field : {&font.ascent, &font.originX, &font.lineHeight}) *field = next();
  if (bytes.size() != at + font.cells.size()) return;
  std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end(), font.cells.begin());
  g_web.font = std::move(font);
}

// The sample strip the page opens with.
val SampleFont() { return val(emscripten::typed_memory_view(sizeof kSampleFont, kSampleFont)); }

// The font being edited as the 2048 x 8 strip the dialog loads.
val StripBitmap() {
  std::vector<uint8_t> bitmap = WriteBmpFont(g_web.font, SheetLayout::Strip);
  return Bytes(std::string(bitmap.begin(), bitmap.end()));
}

}  // namespace

}  // namespace pixmora

EMSCRIPTEN_BINDINGS(pixmora) {
  emscripten::function("tables", &pixmora::Tables);
  emscripten::function("readFontFile", &pixmora::ReadFontFile);
  emscripten::function("rereadFontFile", &pixmora::RereadFontFile);
  emscripten::function("convert", &pixmora::Convert);
  emscripten::function("shownControls", &pixmora::ShownControls);
  emscripten::function("needsReading", &pixmora::NeedsReading);
  emscripten::function("fontCodes", &pixmora::FontCodes);
  emscripten::function("charactersAt", &pixmora::CharactersAt);
  emscripten::function("cellSize", &pixmora::FontCellSize);
  emscripten::function("glyphPixels", &pixmora::GlyphPixels);
  emscripten::function("setPixel", &pixmora::SetPixel);
  emscripten::function("fontSnapshot", &pixmora::FontSnapshot);
  emscripten::function("restoreFont", &pixmora::RestoreFont);
  emscripten::function("stripBitmap", &pixmora::StripBitmap);
  emscripten::function("sampleFont", &pixmora::SampleFont);
  emscripten::function("outputBaseName", &pixmora::OutputBaseName);
}
