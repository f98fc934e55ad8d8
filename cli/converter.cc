#include "cli/converter.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/convert_options.h"
#include "cli/glyph_preview.h"
#include "cli/message_utf8.h"
#include "cli/output_file.h"
#include "core/bmp_writer.h"
#include "core/font_formats.h"
#include "core/font_model.h"
#include "core/font_source.h"
#include "core/glyph_check.h"
#include "core/hex_listing.h"
#include "core/image_buffer.h"
#include "core/messages_cp932.h"
#include "core/product_version.h"

namespace pixmora {

namespace {

constexpr char kProgram[] = "pixmora-convert";

// Prints each line of a code page 932 message text (lines end in \r) as UTF-8.
void PrintMessages(std::FILE* err, const std::string& cp932) {
  size_t start = 0;
  while (start < cp932.size()) {
    size_t end = cp932.find_first_of("\r\n", start);
    if (end == std::string::npos) end = cp932.size();
    if (end > start) {
      std::fprintf(err, "%s: %s\n", kProgram,
                   MessageToUtf8(cp932.substr(start, end - start)).c_str());
    }
    start = end + 1;
  }
}

// Prints the readers' English lines.
void PrintLines(std::FILE* err, const FontMessages& lines) {
  for (const std::string& line : lines) std::fprintf(err, "%s: %s\n", kProgram, line.c_str());
}

// After the strict checks refused a file: the --from value that would read it, if the content
// is plainly of another format.
void PrintFormatHint(std::FILE* err) {
  FontFormat format = RecogniseFontFormat(g_imageBuffer.bytes, g_imageBuffer.byteCount);
  if (format == FontFormat::Bmp || format == FontFormat::Auto) return;
  const FontFormatInfo& info = FontFormatOf(format);
  std::fprintf(err, "%s: this file reads with --from %s (%s)\n", kProgram, info.name,
               info.description);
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
int MakeOutput(const ConvertOptions& options, std::string* text, std::FILE* err) {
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
    case OutputKind::Bitmap:
      break;
  }
  if (CheckImage(g_headerFields) != 0) {
    PrintMessages(err, std::string(g_checkMessages.bytes, g_checkMessages.length));
    if (options.from == FontFormat::Bmp) PrintFormatHint(err);
    return -1;
  }
  if (options.kind == OutputKind::Bitmap) {
    static Font font;
    GatherFont(&font);
    std::vector<uint8_t> bitmap = WriteBmpFont(font, options.sheet);
    text->assign(bitmap.begin(), bitmap.end());
    return 0;
  }
  if (options.kind == OutputKind::Preview) {
    *text = DrawGlyphPreview(options.layout.order);
    return 0;
  }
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
int LoadStandardInput(std::FILE* in, const char** failure) {
  std::vector<uint8_t> bytes(kImageDataCapacity);
  size_t count = std::fread(bytes.data(), 1, bytes.size(), in);
  if (std::ferror(in) != 0) {
    *failure = kFileReadError;
    return -1;
  }
  LoadImageBytes(bytes.data(), count);
  return 0;
}

// The most the readers other than the strict bitmap's take: far more than any font file.
constexpr size_t kFontFileLimit = size_t{16} << 20;

// The whole input, for the readers that take a file's bytes; prints why when it cannot.
int ReadFontFile(const std::string& input, std::FILE* in, std::FILE* err,
                 std::vector<uint8_t>* bytes) {
  std::ifstream file;
  if (input != "-") {
    file.open(std::filesystem::u8path(input), std::ios::binary);
    if (!file) {
      PrintMessages(err, kFileOpenError);
      return -1;
    }
  }
  // In pieces, up to one byte past the limit, which shows that the file is longer.
  constexpr size_t kPiece = size_t{1} << 16;
  bytes->clear();
  while (bytes->size() <= kFontFileLimit) {
    size_t had = bytes->size();
    bytes->resize(had + kPiece);
    size_t count = 0;
    bool failed = false;
    if (input == "-") {
      count = std::fread(bytes->data() + had, 1, kPiece, in);
      failed = std::ferror(in) != 0;
    } else {
      file.read(reinterpret_cast<char*>(bytes->data() + had), static_cast<std::streamsize>(kPiece));
      count = static_cast<size_t>(file.gcount());
      failed = file.bad();
    }
    bytes->resize(had + count);
    if (failed) {
      PrintMessages(err, kFileReadError);
      return -1;
    }
    if (count < kPiece) break;
  }
  if (bytes->size() > kFontFileLimit) {
    PrintLines(err, {"file is larger than 16 MiB, more than any font file this program reads"});
    return -1;
  }
  return 0;
}

// Reads INPUT in the format --from names. The strict bitmap, and what --from auto finds to be
// one, end up in the loaded image (*font untouched); every other format in *font, with
// *fromBytes set. 0, or -1 once the reasons are printed.
int LoadInput(const ConvertOptions& options, std::FILE* in, std::FILE* err, Font* font,
              bool* fromBytes) {
  *fromBytes = false;
  const char* failure = nullptr;
  if (options.from == FontFormat::Bmp) {
    if (options.input == "-"
            ? LoadStandardInput(in, &failure) != 0
            : LoadImageFile(std::filesystem::u8path(options.input), &failure) != 0) {
      PrintMessages(err, failure);
      return -1;
    }
    return 0;
  }
  std::vector<uint8_t> bytes;
  if (ReadFontFile(options.input, in, err, &bytes) != 0) return -1;
  FontFormat format = options.from;
  if (format == FontFormat::Auto) format = RecogniseFontFormat(bytes.data(), bytes.size());
  if (format == FontFormat::Auto) {
    std::string names;
    for (const FontFormatInfo& info : kFontFormats) {
      if (info.recognise == nullptr) continue;
      names += names.empty() ? "" : ", ";
      names += info.name;
    }
    PrintLines(err, {"not a font file of a format --from auto recognises (" + names + ")"});
    return -1;
  }
  if (format == FontFormat::Bmp) {
    LoadImageBytes(bytes.data(), bytes.size());
    return 0;
  }
  FontMessages messages;
  if (ReadFontAs(format, bytes.data(), bytes.size(), options.layout, font, &messages) != 0) {
    PrintLines(err, messages);
    return -1;
  }
  *fromBytes = true;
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

  static Font font;
  bool fromBytes = false;
  if (LoadInput(options, in, err, &font, &fromBytes) != 0) return kExitFailed;
  std::string text;
  if (fromBytes && options.kind == OutputKind::Bitmap) {
    std::vector<uint8_t> bitmap = WriteBmpFont(font, options.sheet);
    text.assign(bitmap.begin(), bitmap.end());
  } else {
    if (fromBytes) {
      // Every other output is made from the loaded image, so a font read from another format
      // becomes the strip the dialog would load.
      std::vector<uint8_t> strip = WriteBmpFont(font, SheetLayout::Strip);
      LoadImageBytes(strip.data(), strip.size());
    }
    if (MakeOutput(options, &text, err) != 0) return kExitFailed;
  }

  const char* failure = nullptr;
  if (!options.output.empty() && options.output != "-") {
    if (WriteFileReplacing(std::filesystem::u8path(options.output), text.data(), text.size(),
                           &failure) != 0) {
      PrintMessages(err, failure);
      return kExitFailed;
    }
    return kExitOk;
  }
  if (std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fflush(out) != 0) {
    PrintMessages(err, kFileWriteError);
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace pixmora
