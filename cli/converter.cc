#include "cli/converter.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/convert_options.h"
#include "cli/glyph_preview.h"
#include "core/asm_writer.h"
#include "core/bin_writer.h"
#include "core/bmp_writer.h"
#include "core/font_formats.h"
#include "core/font_model.h"
#include "core/font_source.h"
#include "core/glyph_check.h"
#include "core/hex_listing.h"
#include "core/ihex_writer.h"
#include "core/image_buffer.h"
#include "core/messages.h"
#include "core/output_format.h"
#include "core/product_version.h"
#include "files/file_access.h"

namespace pixmora {

namespace {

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

// The header table's order, which is that of the file.
constexpr HeaderField kHeaderOrder[] = {
    HeaderField::kSignature, HeaderField::kFileSize,    HeaderField::kPixelOffset,
    HeaderField::kWidth,     HeaderField::kHeight,      HeaderField::kPlanes,
    HeaderField::kBitDepth,  HeaderField::kXResolution, HeaderField::kYResolution,
};

std::string HeaderText() {
  std::string text;
  for (HeaderField field : kHeaderOrder) {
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

// The font of the checked image in a format other than C.
int WriteFormat(const ConvertOptions& options, std::string* bytes) {
  Font font;
  GatherFont(&font);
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

// Produces the requested text from the loaded image; -1 when the image is refused.
int MakeOutput(const ConvertOptions& options, MessageLanguage language, std::string* text,
               std::FILE* err) {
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
  if (options.kind == OutputKind::Preview) {
    *text = DrawGlyphPreview(options.layout.order);
    return 0;
  }
  if (options.format != OutputFormat::C) return WriteFormat(options, text);
  if (BuildFontSource(options.notation, options.layout.order) != 0) return -1;
  if (options.kind == OutputKind::Source) {
    text->assign(g_fontSourceText.bytes, g_fontSourceText.length);
    return 0;
  }
  if (BuildNumberedListing() != 0) return -1;
  text->assign(g_numberedListing.bytes, g_numberedListing.length);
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
    *error = {FileStep::kRead, std::strerror(errno != 0 ? errno : EIO)};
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
    if (std::ferror(in) != 0) error = {FileStep::kRead, std::strerror(errno != 0 ? errno : EIO)};
  } else {
    bytes->resize(kFontFileLimit + 1);
    ReadFilePrefix(std::filesystem::u8path(options.input), bytes->data(), bytes->size(), &count,
                   &error);
  }
  if (error.step != FileStep::kNone) {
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
// the loaded image alike. 0, or -1 once the reasons are printed.
int LoadInput(const ConvertOptions& options, std::FILE* in, MessageLanguage language,
              std::FILE* err) {
  if (options.from == FontFormat::Bmp) {
    const char* failure = nullptr;
    FileError fileError;
    if (options.input == "-"
            ? LoadStandardInput(in, &fileError) != 0
            : LoadImageFile(std::filesystem::u8path(options.input), &failure, &fileError) != 0) {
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
  if (LoadInput(options, in, language, err) != 0) return kExitFailed;
  FileError fileError;
  std::string text;
  if (MakeOutput(options, language, &text, err) != 0) return kExitFailed;

  if (!options.output.empty() && options.output != "-") {
    if (ReplaceWholeFile(std::filesystem::u8path(options.output), text.data(), text.size(),
                         &fileError) != 0) {
      PrintMessages(err, {FileErrorMessage(options.output, fileError, language)});
      return kExitFailed;
    }
    return kExitOk;
  }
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
    PrintMessages(err, {FileErrorMessage(kStandardOutput, {FileStep::kWrite, std::strerror(code)},
                                         language)});
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace pixmora
