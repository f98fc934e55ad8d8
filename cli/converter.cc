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

// The font of the checked image in a format other than C.
int WriteFormat(const ConvertOptions& options, std::string* bytes, std::FILE* err) {
  Font font;
  GatherFont(&font);
  AsmDialect dialect;
  switch (options.format) {
    case OutputFormat::Bin:
      WriteBinImage(font, options.layout, bytes);
      return 0;
    case OutputFormat::Ihex:
      return WriteIhex(font, options.layout, options.base, bytes);
    case OutputFormat::Bmp:
      std::fprintf(err, "%s: --format bmp: the strip bitmap is not written by this build\n",
                   kProgram);
      return -1;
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
    PrintMessages(err, ImageCheckMessages(options.input, g_headerFields, language));
    return -1;
  }
  if (options.kind == OutputKind::Preview) {
    *text = DrawGlyphPreview(options.layout.order);
    return 0;
  }
  if (options.format != OutputFormat::C) return WriteFormat(options, text, err);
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
    *error = {FileStep::Read, std::strerror(errno != 0 ? errno : EIO)};
    return -1;
  }
  LoadImageBytes(bytes.data(), count);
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
  const char* failure = nullptr;
  FileError fileError;
  if (options.input == "-"
          ? LoadStandardInput(in, &fileError) != 0
          : LoadImageFile(std::filesystem::u8path(options.input), &failure, &fileError) != 0) {
    PrintMessages(err, {FileErrorMessage(options.input == "-" ? kStandardInput : options.input,
                                         fileError, language)});
    return kExitFailed;
  }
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
    PrintMessages(
        err, {FileErrorMessage(kStandardOutput, {FileStep::Write, std::strerror(code)}, language)});
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace pixmora
