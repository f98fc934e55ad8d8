#include "cli/converter.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/convert_options.h"
#include "cli/glyph_preview.h"
#include "cli/message_utf8.h"
#include "cli/output_file.h"
#include "cli/terminal_width.h"
#include "core/font_model.h"
#include "core/font_source.h"
#include "core/glyph_check.h"
#include "core/hex_listing.h"
#include "core/image_buffer.h"
#include "core/messages_cp932.h"
#include "core/product_version.h"

namespace pixmora {

namespace {

namespace fs = std::filesystem;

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

// Whatever the converter writes: the header (with --header-file) and the requested text.
struct Outputs {
  std::string header;
  std::string text;
};

// Produces the requested text from the loaded image; -1 when the image is refused.
int MakeOutput(const ConvertOptions& options, std::FILE* out, Outputs* outputs, std::FILE* err) {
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
    PrintMessages(err, std::string(g_checkMessages.bytes, g_checkMessages.length));
    return -1;
  }
  static Font font;
  GatherFont(&font);
  // Every input is a drawing; fonts read from font files will carry their ink as meant.
  CheckInkShare(font, options, err);
  if (options.kind == OutputKind::Preview) {
    *text = DrawGlyphPreview(font, options.layout, PreviewColumns(options, out));
    return 0;
  }

  const std::string headerName =
      options.headerFile.empty() ? "" : fs::u8path(options.headerFile).filename().u8string();
  SourceSettings settings;
  settings.notation = options.notation;
  settings.name = options.name;
  settings.progmem = options.progmem;
  settings.qualifier = options.qualifier;
  settings.attribute = options.attribute;
  settings.headerName = headerName;
  if (WriteFontSource(font, options.layout, settings, &g_fontSourceText) != 0) {
    ReportTextTooLong(err);
    return -1;
  }
  if (!options.headerFile.empty()) {
    if (WriteFontHeader(options.layout, settings, &g_fontHeaderText) != 0) {
      ReportTextTooLong(err);
      return -1;
    }
    outputs->header.assign(g_fontHeaderText.bytes, g_fontHeaderText.length);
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

// Writes the files in turn, each replacing its target only once it is whole. -1 at the first
// that fails, saying which of the earlier ones were replaced already.
int WriteFiles(const std::vector<FileToWrite>& files, std::FILE* err) {
  for (size_t i = 0; i < files.size(); ++i) {
    const char* failure = nullptr;
    if (WriteFileReplacing(fs::u8path(files[i].path), files[i].bytes->data(),
                           files[i].bytes->size(), &failure) != 0) {
      PrintMessages(err, failure);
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

  const char* failure = nullptr;
  if (options.input == "-" ? LoadStandardInput(in, &failure) != 0
                           : LoadImageFile(fs::u8path(options.input), &failure) != 0) {
    PrintMessages(err, failure);
    return kExitFailed;
  }
  Outputs outputs;
  if (MakeOutput(options, out, &outputs, err) != 0) return kExitFailed;

  // The header goes first: a source written without it would include a file that is not there.
  std::vector<FileToWrite> files;
  if (!options.headerFile.empty()) files.push_back({options.headerFile, &outputs.header});
  const bool toStandardOutput = options.output.empty() || options.output == "-";
  if (!toStandardOutput) files.push_back({options.output, &outputs.text});
  if (WriteFiles(files, err) != 0) return kExitFailed;
  if (!toStandardOutput) return kExitOk;
  const std::string& text = outputs.text;
  if (std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fflush(out) != 0) {
    PrintMessages(err, kFileWriteError);
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace pixmora
