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
#include "core/output_format.h"
#include "core/settings.h"
#include "core/writers/bmp_writer.h"
#include "sample_font.h"

namespace pixmora {

std::string OutputBaseName(const std::string& fileName);

namespace {

using emscripten::val;

// The font being edited, the file it was read from, and whether that file was a picture.
struct WebState {
  std::vector<uint8_t> file;
  std::string fileName;
  Font font{};
  bool drawing = false;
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
    formats.call<void>("push", row);
  }
  tables.set("formats", formats);
  tables.set("orders", ChoiceNames(kOrderChoices));
  // The orders that Column bytes means something for.
  tables.set("bitOrders", ChoiceNames(kBitOrderChoices));
  tables.set("layouts", ChoiceNames(kLayoutChoices));
  tables.set("columnBytes", ChoiceNames(kColumnBytesChoices));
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
  return answer;
}

// The file read last, read again with the controls' From.
val RereadFontFile(const val& controls) {
  std::vector<uint8_t> file = g_web.file;
  val bytes =
      val::global("Uint8Array").new_(emscripten::typed_memory_view(file.size(), file.data()));
  return ReadFontFile(bytes, g_web.fileName, controls);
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
  answer.set("warnings", Lines(result.warnings));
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

// 256 cells of width x height bytes, 1 for ink: cell by cell, row by row, left to right.
val GlyphPixels() {
  static std::vector<uint8_t> pixels;
  const Font& font = g_web.font;
  pixels.assign(static_cast<size_t>(kGlyphCount) * font.width * font.height, 0);
  size_t at = 0;
  for (int code = 0; code < kGlyphCount; ++code) {
    for (int y = 0; y < font.height; ++y) {
      for (int x = 0; x < font.width; ++x) pixels[at++] = font.Pixel(code, x, y) ? 1 : 0;
    }
  }
  return val(emscripten::typed_memory_view(pixels.size(), pixels.data()));
}

void SetPixel(int code, int x, int y, bool ink) {
  const Font& font = g_web.font;
  if (code < 0 || code >= kGlyphCount || x < 0 || x >= font.width || y < 0 || y >= font.height) {
    return;
  }
  g_web.font.SetPixel(code, x, y, ink);
}

// The font as a copy for the page's undo history, and back: its width and height, then its
// cells.
val FontSnapshot() {
  const Font& font = g_web.font;
  std::string bytes = {static_cast<char>(font.width), static_cast<char>(font.height)};
  bytes.append(font.cells.begin(), font.cells.end());
  return Bytes(bytes);
}
void RestoreFont(const val& snapshot) {
  std::vector<uint8_t> bytes = emscripten::convertJSArrayToNumberVector<uint8_t>(snapshot);
  if (bytes.size() < 2 || bytes[0] < kMinCellSide || bytes[1] < kMinCellSide) return;
  Font font(bytes[0], bytes[1]);
  if (bytes.size() != 2 + font.cells.size()) return;
  std::copy(bytes.begin() + 2, bytes.end(), font.cells.begin());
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
  emscripten::function("cellSize", &pixmora::FontCellSize);
  emscripten::function("glyphPixels", &pixmora::GlyphPixels);
  emscripten::function("setPixel", &pixmora::SetPixel);
  emscripten::function("fontSnapshot", &pixmora::FontSnapshot);
  emscripten::function("restoreFont", &pixmora::RestoreFont);
  emscripten::function("stripBitmap", &pixmora::StripBitmap);
  emscripten::function("sampleFont", &pixmora::SampleFont);
  emscripten::function("outputBaseName", &pixmora::OutputBaseName);
}
