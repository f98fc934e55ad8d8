#include "cli/converter.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "cli/convert_options.h"
#include "cli/glyph_preview.h"
#include "core/font_source.h"
#include "core/glyph_check.h"
#include "core/hex_listing.h"
#include "core/image_buffer.h"
#include "core/messages.h"
#include "core/product_version.h"

namespace pixmora {

namespace {

constexpr char kProgram[] = "pixmora-convert";

// What standard output is called in a message about it.
constexpr char kStandardOutput[] = "standard output";

void PrintMessages(std::FILE* err, const FileMessages& messages) {
  std::fputs(FormatFileMessages(kProgram, messages).c_str(), err);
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
    *text = DrawGlyphPreview(options.order);
    return 0;
  }
  if (BuildFontSource(options.notation, options.order) != 0) return -1;
  if (options.kind == OutputKind::Source) {
    text->assign(g_fontSourceText.bytes, g_fontSourceText.length);
    return 0;
  }
  if (BuildNumberedListing() != 0) return -1;
  text->assign(g_numberedListing.bytes, g_numberedListing.length);
  return 0;
}

}  // namespace

int RunConverter(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  ConvertOptions options;
  std::string error;
  if (ParseConvertOptions(args, &options, &error) != 0) {
    std::fprintf(err, "%s: %s\n%s", kProgram, error.c_str(), kUsage);
    return kExitUsage;
  }
  if (options.help) {
    std::fputs(kUsage, out);
    return std::fflush(out) == 0 ? kExitOk : kExitFailed;
  }
  if (options.version) {
    std::fprintf(out, "%s %s\n", kProgram, PIXMORA_VERSION_TEXT);
    return std::fflush(out) == 0 ? kExitOk : kExitFailed;
  }

  MessageLanguage language = MessageLanguageFromEnvironment();
  const char* failure = nullptr;
  FileError fileError;
  if (LoadImageFile(std::filesystem::u8path(options.input), &failure, &fileError) != 0) {
    PrintMessages(err, {FileErrorMessage(options.input, fileError, language)});
    return kExitFailed;
  }
  std::string text;
  if (MakeOutput(options, language, &text, err) != 0) return kExitFailed;

  if (!options.output.empty()) {
    if (ReplaceWholeFile(std::filesystem::u8path(options.output), text.data(), text.size(),
                         &fileError) != 0) {
      PrintMessages(err, {FileErrorMessage(options.output, fileError, language)});
      return kExitFailed;
    }
    return kExitOk;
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
