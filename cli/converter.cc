#include "cli/converter.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/convert_options.h"
#include "cli/glyph_preview.h"
#include "cli/terminal_width.h"
#include "core/asm_writer.h"
#include "core/bin_writer.h"
#include "core/bmp_writer.h"
#include "core/font_formats.h"
#include "core/font_model.h"
#include "core/font_source.h"
#include "core/hex_listing.h"
#include "core/ihex_writer.h"
#include "core/image_buffer.h"
#include "core/image_check.h"
#include "core/messages.h"
#include "core/output_format.h"
#include "core/product_version.h"
#include "files/file_access.h"

namespace pixmora {

namespace {

namespace fs = std::filesystem;

constexpr char kProgram[] = "pixmora-convert";

// What standard input and output are called in a message about them.
constexpr char kStandardInput[] = "standard input";
constexpr char kStandardOutput[] = "standard output";

void PrintMessages(std::FILE* err, const FileMessages& messages) {
  std::fputs(FormatFileMessages(kProgram, messages).c_str(), err);
}

// The name a message gives the input by.
std::string InputName(const ConvertOptions& options) {
  return options.input == "-" ? kStandardInput : options.input;
}

// A reader's English lines, each about the input.
void PrintReaderMessages(std::FILE* err, const ConvertOptions& options, const FontMessages& lines) {
  FileMessages messages;
  for (const std::string& line : lines) messages.push_back({InputName(options), line});
  PrintMessages(err, messages);
}

// After the strict checks refused a file: the --from value that would read it, if the content
// is plainly of another format.
void PrintFormatHint(std::FILE* err, const ConvertOptions& options) {
  FontFormat format = RecogniseFontFormat(g_imageBuffer.bytes, g_imageBuffer.byteCount);
  if (format == FontFormat::Bmp || format == FontFormat::Auto) return;
  const FontFormatInfo& info = FontFormatOf(format);
  PrintReaderMessages(
      err, options,
      {std::string("this file reads with --from ") + info.name + " (" + info.description + ")"});
}

std::string HeaderText() {
  std::string text;
  for (int i = 0; i < kHeaderFieldCount; ++i) {
    HeaderField field = static_cast<HeaderField>(i);
    text += HeaderFieldName(field);
    text += ": ";
    // The signature is two bytes of whatever file was given; keep the line printable.
    for (unsigned char c : std::string(FormatHeaderField(field))) {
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

// The converter's own messages, beside those of the core.
void WarnMostlyInk(std::FILE* err, const std::string& input, int ink, int pixels) {
  std::fprintf(err,
               "%s: %s: warning: %d of %d pixels are ink: the drawing is probably inverted "
               "(black at palette index 0?); --invert swaps ink and background, --quiet "
               "silences this\n",
               kProgram, input.c_str(), ink, pixels);
}
void ReportTextTooLong(std::FILE* err) {
  std::fprintf(err, "%s: the declaration's words make the text too long\n", kProgram);
}
void ReportNotWrittenAfterReplaced(std::FILE* err, const std::string& notWritten,
                                   const std::string& replaced) {
  std::fprintf(err, "%s: %s: not written, but %s was replaced already\n", kProgram,
               notWritten.c_str(), replaced.c_str());
}

// Pixels of the layout's codes that are ink once the layout's inversion is applied.
int InkPixels(const Font& font, const FontLayout& layout) {
  int ink = 0;
  for (int code = layout.first; code <= layout.last; ++code) {
    for (uint8_t row : font.glyphs[code].bytes) {
      int set = 0;
      for (int bit = 0; bit < 8; ++bit) set += (row >> bit) & 1;
      ink += layout.invert ? 8 - set : set;
    }
  }
  return ink;
}

// A drawing whose palette has its colours the other way round converts without complaint
// into a font of mostly ink; real character sets are mostly background.
void CheckInkShare(const Font& font, const ConvertOptions& options, std::FILE* err) {
  if (options.quiet) return;
  int ink = InkPixels(font, options.layout);
  int pixels = 64 * options.layout.Count();
  if (2 * ink > pixels) WarnMostlyInk(err, options.input, ink, pixels);
}

// Standard output's window when it is a terminal, else COLUMNS, else 80.
int PreviewColumns(const ConvertOptions& options, std::FILE* out) {
  if (options.output.empty() || options.output == "-") {
    int columns = TerminalColumns(out);
    if (columns > 0) return columns;
  }
  // A positive number of at most six digits; anything else is no width.
  const char* variable = std::getenv("COLUMNS");
  int columns = 0;
  for (const char* c = variable; c != nullptr && *c != '\0' && columns >= 0; ++c) {
    columns = *c >= '0' && *c <= '9' && columns < 100000 ? columns * 10 + (*c - '0') : -1;
  }
  return columns > 0 ? columns : 80;
}

// The font in a format other than C.
int WriteFormat(const Font& font, const ConvertOptions& options, std::string* bytes) {
  AsmDialect dialect;
  switch (options.format) {
    case OutputFormat::Bin:
      WriteBinImage(font, options.layout, bytes);
      return 0;
    case OutputFormat::Ihex:
      return WriteIhex(font, options.layout, options.base, bytes);
    case OutputFormat::Bmp: {
      std::vector<uint8_t> bitmap = WriteBmpFont(font, options.sheet);
      bytes->assign(bitmap.begin(), bitmap.end());
      return 0;
    }
    case OutputFormat::C:
    case OutputFormat::AsmGnu:
    case OutputFormat::AsmSdas:
    case OutputFormat::AsmGpasm:
    case OutputFormat::AsmCa65:
      break;
  }
  if (AsmDialectOf(options.format, &dialect) != 0) return -1;
  AsmSettings settings;
  settings.name = options.name;
  settings.section = options.section;
  settings.progmem = options.progmem;
  settings.pic18 = options.pic18;
  return WriteAsm(font, options.layout, dialect, settings, bytes);
}

// Whatever the converter writes: the header (with --header-file) and the requested text.
struct Outputs {
  std::string header;
  std::string text;
};

// Produces the requested text from the loaded image; -1 when the image is refused. `drawing`:
// the image is what the user drew, not a font file's glyphs loaded as the strip.
int MakeOutput(const ConvertOptions& options, MessageLanguage language, bool drawing,
               std::FILE* out, Outputs* outputs, std::FILE* err) {
  std::string* text = &outputs->text;
  ReadHeaderFields();
  switch (options.kind) {
    case OutputKind::HexDump:
      BuildHexListing();
      text->assign(g_hexListing.bytes, g_hexListing.length);
      return 0;
    case OutputKind::Header:
      *text = HeaderText();
      return 0;
    case OutputKind::Source:
    case OutputKind::Listing:
    case OutputKind::Preview:
      break;
  }
  if (CheckImage(g_headerFields) != 0) {
    PrintMessages(err, ImageCheckMessages(InputName(options), g_headerFields, language));
    if (options.from == FontFormat::Bmp) PrintFormatHint(err, options);
    return -1;
  }
  static Font font;
  GatherFont(&font);
  // A font file's glyphs carry their ink as meant; only a drawing may have it the wrong way
  // round.
  if (drawing) CheckInkShare(font, options, err);
  if (options.kind == OutputKind::Preview) {
    *text = DrawGlyphPreview(font, options.layout, PreviewColumns(options, out));
    return 0;
  }

  SourceSettings settings;
  settings.notation = options.notation;
  settings.name = options.name;
  settings.progmem = options.progmem;
  settings.qualifier = options.qualifier;
  settings.attribute = options.attribute;
  const std::string headerName =
      options.headerFile.empty() ? "" : fs::u8path(options.headerFile).filename().u8string();
  settings.headerName = headerName;
  if (!options.headerFile.empty()) {
    // The C declaration of the symbol an assembler table defines: in 8051 code memory for
    // SDCC's assembler, where C must read it with __code.
    SourceSettings declared = settings;
    if (options.format == OutputFormat::AsmSdas) declared.qualifier = "__code";
    if (WriteFontHeader(options.layout, declared, &g_fontHeaderText) != 0) {
      ReportTextTooLong(err);
      return -1;
    }
    outputs->header.assign(g_fontHeaderText.bytes, g_fontHeaderText.length);
  }
  if (options.format != OutputFormat::C) return WriteFormat(font, options, text);
  if (WriteFontSource(font, options.layout, settings, &g_fontSourceText) != 0) {
    ReportTextTooLong(err);
    return -1;
  }
  if (options.kind == OutputKind::Source) {
    text->assign(g_fontSourceText.bytes, g_fontSourceText.length);
    return 0;
  }
  if (BuildNumberedListing() != 0) return -1;
  text->assign(g_numberedListing.bytes, g_numberedListing.length);
  return 0;
}

struct FileToWrite {
  std::string path;  // UTF-8
  const std::string* bytes;
};

// Replaces the files together: every one is complete as a temporary file before the first is
// renamed over its target, so a failure before that leaves all of them as they were. -1 when
// one fails, saying which of the others were replaced already.
int WriteFiles(const std::vector<FileToWrite>& files, MessageLanguage language, std::FILE* err) {
  std::vector<PendingReplacement> pending(files.size());
  FileError error;
  for (size_t i = 0; i < files.size(); ++i) {
    if (PrepareReplacement(fs::u8path(files[i].path), files[i].bytes->data(),
                           files[i].bytes->size(), &pending[i], &error) != 0) {
      PrintMessages(err, {FileErrorMessage(files[i].path, error, language)});
      return -1;  // the pending ones are abandoned as they go
    }
  }
  for (size_t i = 0; i < files.size(); ++i) {
    if (CommitReplacement(&pending[i], &error) != 0) {
      PrintMessages(err, {FileErrorMessage(files[i].path, error, language)});
      for (size_t done = 0; done < i; ++done) {
        ReportNotWrittenAfterReplaced(err, files[i].path, files[done].path);
      }
      return -1;
    }
  }
  return 0;
}

// "1.0.0.0", from the numbers the version resource is made of.
std::string VersionNumbers() {
  constexpr int kNumbers[] = {PIXMORA_VERSION_NUMBERS};
  std::string text;
  for (int number : kNumbers) {
    if (!text.empty()) text += '.';
    text += std::to_string(number);
  }
  return text;
}

// Reads standard input as a bitmap file: up to the buffer's capacity, the rest cut as a file's.
int LoadStandardInput(std::FILE* in, FileError* error) {
  std::vector<uint8_t> bytes(kImageDataCapacity);
  errno = 0;
  size_t count = std::fread(bytes.data(), 1, bytes.size(), in);
  if (std::ferror(in) != 0) {
    *error = {FileStep::Read, std::strerror(errno != 0 ? errno : EIO)};
    return -1;
  }
  LoadImageBytes(bytes.data(), count);
  return 0;
}

// The most the readers other than the strict bitmap's take: far more than any font file.
constexpr size_t kFontFileLimit = size_t{16} << 20;

// The whole input, for the readers that take a file's bytes, up to one byte past the limit,
// which shows that the file is longer. 0, or -1 once the reason is printed.
int ReadFontFile(const ConvertOptions& options, std::FILE* in, MessageLanguage language,
                 std::FILE* err, std::vector<uint8_t>* bytes) {
  FileError error;
  size_t count = 0;
  if (options.input == "-") {
    bytes->resize(kFontFileLimit + 1);
    errno = 0;
    count = std::fread(bytes->data(), 1, bytes->size(), in);
    if (std::ferror(in) != 0) error = {FileStep::Read, std::strerror(errno != 0 ? errno : EIO)};
  } else {
    bytes->resize(kFontFileLimit + 1);
    ReadFilePrefix(fs::u8path(options.input), bytes->data(), bytes->size(), &count, &error);
  }
  if (error.step != FileStep::None) {
    PrintMessages(err, {FileErrorMessage(InputName(options), error, language)});
    return -1;
  }
  if (count > kFontFileLimit) {
    PrintReaderMessages(err, options,
                        {"larger than 16 MiB, more than any font file this "
                         "program reads"});
    return -1;
  }
  bytes->resize(count);
  return 0;
}

// Reads INPUT in the format --from names. The strict bitmap, and what --from auto finds to be
// one, end up in the loaded image as the dialog loads it; any other format is read into a font,
// which is then loaded as the strip the dialog would load, so that every output is made from
// the loaded image alike. *drawing: the input was a picture (BMP or PNG), not a font file.
// 0, or -1 once the reasons are printed.
int LoadInput(const ConvertOptions& options, std::FILE* in, MessageLanguage language,
              std::FILE* err, bool* drawing) {
  *drawing = true;
  if (options.from == FontFormat::Bmp) {
    const char* failure = nullptr;
    FileError fileError;
    if (options.input == "-"
            ? LoadStandardInput(in, &fileError) != 0
            : LoadImageFile(fs::u8path(options.input), &failure, &fileError) != 0) {
      PrintMessages(err, {FileErrorMessage(InputName(options), fileError, language)});
      return -1;
    }
    return 0;
  }
  std::vector<uint8_t> bytes;
  if (ReadFontFile(options, in, language, err, &bytes) != 0) return -1;
  FontFormat format = options.from;
  if (format == FontFormat::Auto) format = RecogniseFontFormat(bytes.data(), bytes.size());
  if (format == FontFormat::Auto) {
    std::string names;
    for (const FontFormatInfo& info : kFontFormats) {
      if (info.recognise == nullptr) continue;
      names += names.empty() ? "" : ", ";
      names += info.name;
    }
    PrintReaderMessages(err, options,
                        {"not a font file of a format --from auto recognises (" + names + ")"});
    return -1;
  }
  if (format == FontFormat::Bmp) {
    LoadImageBytes(bytes.data(), bytes.size());
    return 0;
  }
  *drawing = format == FontFormat::Image;
  static Font font;
  FontMessages messages;
  if (ReadFontAs(format, bytes.data(), bytes.size(), options.layout, &font, &messages) != 0) {
    PrintReaderMessages(err, options, messages);
    return -1;
  }
  std::vector<uint8_t> strip = WriteBmpFont(font, SheetLayout::Strip);
  LoadImageBytes(strip.data(), strip.size());
  return 0;
}

}  // namespace

int RunConverter(const std::vector<std::string>& args, std::FILE* in, std::FILE* out,
                 std::FILE* err) {
  ConvertOptions options;
  std::string error;
  if (ParseConvertOptions(args, &options, &error) != 0) {
    std::fprintf(err, "%s: %s\n%s", kProgram, error.c_str(), ConvertUsage().c_str());
    return kExitUsage;
  }
  if (options.help) {
    std::fputs(ConvertUsage().c_str(), out);
    return std::fflush(out) == 0 ? kExitOk : kExitFailed;
  }
  if (options.version) {
    std::fprintf(out, "%s %s\n", kProgram, VersionNumbers().c_str());
    return std::fflush(out) == 0 ? kExitOk : kExitFailed;
  }

  MessageLanguage language = MessageLanguageFromEnvironment();
  bool drawing = true;
  if (LoadInput(options, in, language, err, &drawing) != 0) return kExitFailed;
  Outputs outputs;
  if (MakeOutput(options, language, drawing, out, &outputs, err) != 0) return kExitFailed;

  // The header goes first: a source written without it would include a file that is not there.
  std::vector<FileToWrite> files;
  if (!options.headerFile.empty()) files.push_back({options.headerFile, &outputs.header});
  const bool toStandardOutput = options.output.empty() || options.output == "-";
  if (!toStandardOutput) files.push_back({options.output, &outputs.text});
  if (WriteFiles(files, language, err) != 0) return kExitFailed;
  if (!toStandardOutput) return kExitOk;
  const std::string& text = outputs.text;
  // Bytes on a terminal are noise and can upset it; "-o -" says the pipe is meant.
  if ((FormatInfo(options.format).uses & kWritesBytes) != 0 && options.output != "-" &&
      IsTerminal(out)) {
    std::fprintf(err,
                 "%s: --format %s: not writing bytes to a terminal (-o FILE, or -o - to force)\n",
                 kProgram, FormatInfo(options.format).name);
    return kExitFailed;
  }
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fflush(out) != 0) {
    int code = errno != 0 ? errno : EIO;
    PrintMessages(
        err, {FileErrorMessage(kStandardOutput, {FileStep::Write, std::strerror(code)}, language)});
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace pixmora
