#include "cli/converter.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cli/convert_options.h"
#include "cli/glyph_preview.h"
#include "cli/terminal_width.h"
#include "core/conversion.h"
#include "core/messages.h"
#include "core/product_version.h"
#include "core/strip/image_buffer.h"
#include "core/strip/image_check.h"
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

void ReportNotWrittenAfterReplaced(std::FILE* err, const std::string& notWritten,
                                   const std::string& replaced) {
  std::fprintf(err, "%s: %s: not written, but %s was replaced already\n", kProgram,
               notWritten.c_str(), replaced.c_str());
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
  std::string headerFile;
  std::string text;
};

// The options as the core takes them, with the input as the messages name it.
ConversionOptions ConversionOptionsOf(const ConvertOptions& options) {
  ConversionOptions conversion = options;
  conversion.inputName = InputName(options);
  return conversion;
}

struct FileToWrite {
  std::string path;  // UTF-8
  const std::string* bytes;
};

// Replaces the files together: every one is complete as a temporary file before the first is
// renamed over its target, so a failure before that leaves all of them as they were. -1 when
// one fails, saying which of the others were replaced already.
int WriteFiles(const std::vector<FileToWrite>& files, MessageLanguage language, std::FILE* err,
               const FileCalls& calls) {
  std::vector<PendingReplacement> pending(files.size());
  FileError error;
  for (size_t i = 0; i < files.size(); ++i) {
    if (PrepareReplacement(fs::u8path(files[i].path), files[i].bytes->data(),
                           files[i].bytes->size(), &pending[i], &error, calls) != 0) {
      PrintMessages(err, {FileErrorMessage(files[i].path, error, language)});
      return -1;  // the pending ones are abandoned as they go
    }
  }
  for (size_t i = 0; i < files.size(); ++i) {
    if (CommitReplacement(&pending[i], &error) == 0) continue;
    PrintMessages(err, {FileErrorMessage(files[i].path, error, language)});
    // A file whose folder could not be synced after its rename holds its new bytes.
    for (size_t left = i; left < files.size(); ++left) {
      if (pending[left].committed) continue;
      for (size_t done = 0; done < files.size(); ++done) {
        if (pending[done].committed) {
          ReportNotWrittenAfterReplaced(err, files[left].path, files[done].path);
        }
      }
    }
    return -1;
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

// The whole input, up to one byte past the font file limit, which shows the conversion that the
// file is longer; the strict bitmap is read up to the image buffer's capacity and cut there, as
// the dialog reads it. 0, or -1 once the reason is printed.
int ReadInput(const ConvertOptions& options, std::FILE* in, MessageLanguage language,
              std::FILE* err, std::vector<uint8_t>* bytes) {
  const bool strict = FontFormatOf(options.from).loadsImage;
  FileError error;
  size_t count = 0;
  const size_t capacity = strict ? kImageDataCapacity : kFontFileLimit + 1;
  // Read into memory that nothing clears first, so that only the pages the input fills are
  // ever touched; what was read is copied out below.
  std::unique_ptr<uint8_t[]> buffer(new uint8_t[capacity]);
  if (options.input == "-") {
    errno = 0;
    count = std::fread(buffer.get(), 1, capacity, in);
    if (std::ferror(in) != 0) error = {FileStep::Read, std::strerror(errno != 0 ? errno : EIO)};
  } else {
    ReadFilePrefix(fs::u8path(options.input), buffer.get(), capacity, &count, &error);
  }
  if (error.step != FileStep::None) {
    PrintMessages(err, {FileErrorMessage(InputName(options), error, language)});
    return -1;
  }
  bytes->assign(buffer.get(), buffer.get() + count);
  return 0;
}

// The map file's bytes into options->mapText. 0, or -1 once the reason is printed.
int ReadMap(ConvertOptions* options, MessageLanguage language, std::FILE* err) {
  // A map is a few lines a code; the font file limit is far more than any needs.
  std::unique_ptr<uint8_t[]> buffer(new uint8_t[kFontFileLimit + 1]);
  size_t count = 0;
  FileError error;
  ReadFilePrefix(fs::u8path(options->mapName), buffer.get(), kFontFileLimit + 1, &count, &error);
  if (error.step != FileStep::None) {
    PrintMessages(err, {FileErrorMessage(options->mapName, error, language)});
    return -1;
  }
  options->mapText.assign(reinterpret_cast<const char*>(buffer.get()), count);
  return 0;
}

// Writes the text to standard output and flushes it. The exit code: 0, or 1 once the failure
// is printed (a full device, a pipe whose reader has gone while SIGPIPE is ignored).
int WriteStandardOutput(const std::string& text, std::FILE* out, MessageLanguage language,
                        std::FILE* err) {
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0) {
    return kExitOk;
  }
  int code = errno != 0 ? errno : EIO;
  PrintMessages(
      err, {FileErrorMessage(kStandardOutput, {FileStep::Write, std::strerror(code)}, language)});
  return kExitFailed;
}

}  // namespace

int RunConverter(const std::vector<std::string>& args, std::FILE* in, std::FILE* out,
                 std::FILE* err, const FileCalls& calls) {
  ConvertOptions options;
  std::string error;
  if (ParseConvertOptions(args, &options, &error) != 0) {
    std::fprintf(err, "%s: %s\n%s", kProgram, error.c_str(), ConvertUsage().c_str());
    return kExitUsage;
  }
  MessageLanguage language = MessageLanguageFromEnvironment();
  if (options.help) return WriteStandardOutput(ConvertUsage(), out, language, err);
  if (options.version) {
    return WriteStandardOutput(std::string(kProgram) + " " + VersionNumbers() + "\n", out, language,
                               err);
  }

  if (options.listCharsets) {
    std::string names;
    for (const CharsetRow& charset : kCharsets) {
      names += charset.name;
      names += std::string(charset.name).size() < 12
                   ? std::string(12 - std::string(charset.name).size(), ' ')
                   : " ";
      names += charset.description;
      names += '\n';
    }
    return WriteStandardOutput(names, out, language, err);
  }

  std::vector<uint8_t> input;
  if (ReadInput(options, in, language, err, &input) != 0) return kExitFailed;
  if (!options.mapName.empty() && ReadMap(&options, language, err) != 0) return kExitFailed;
  static ConversionResult result;
  int converted = ConvertFont(input.data(), input.size(), ConversionOptionsOf(options),
                              {language, FrontEnd::Converter}, &result);
  PrintMessages(err, result.warnings);
  PrintMessages(err, result.refusals);
  if (converted != 0) return kExitFailed;
  Outputs outputs;
  outputs.headerFile = std::move(result.headerFile);
  outputs.text = std::move(result.text);
  if (options.kind == OutputKind::Preview) {
    outputs.text = DrawGlyphPreview(result.font, options.layout, PreviewColumns(options, out));
  }

  // The header goes first: a source written without it would include a file that is not there.
  std::vector<FileToWrite> files;
  if (!options.headerFile.empty()) files.push_back({options.headerFile, &outputs.headerFile});
  const bool toStandardOutput = options.output.empty() || options.output == "-";
  if (!toStandardOutput) files.push_back({options.output, &outputs.text});
  if (WriteFiles(files, language, err, calls) != 0) return kExitFailed;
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
  return WriteStandardOutput(text, out, language, err);
}

}  // namespace pixmora
