#include "core/messages.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/strip/image_check.h"
#include "core/strip/messages_cp932.h"
#include "core/strip/strip_font.h"
#include "files/text_encoding.h"

namespace pixmora {

namespace {

// The dialog's text as UTF-8, without the carriage return that stacks it in a message box.
std::string DialogText(const char* cp932) {
  size_t length = std::strlen(cp932);
  while (length > 0 && (cp932[length - 1] == '\r' || cp932[length - 1] == '\n')) --length;
  return Utf8FromCp932(cp932, length);
}

std::string Printed(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Printed(const char* format, ...) {
  char text[160];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  return text;
}

// The two signature bytes as a quoted text, unprintable bytes as \xNN.
std::string QuotedSignature(const char* signature) {
  return "\"" + PrintableText(std::string_view(signature, 2)) + "\"";
}

std::string CheckDetails(ImageCheck check, const HeaderFields& header) {
  switch (check) {
    case ImageCheck::Signature:
      return "signature is " + QuotedSignature(header.signature) + ", must be \"BM\"";
    case ImageCheck::Height:
      // A top-down bitmap stores its height negative.
      return Printed("height is %d pixels, must be %u", static_cast<int32_t>(header.height),
                     static_cast<unsigned>(kImageHeight));
    case ImageCheck::Width:
      return Printed("width is %d pixels, must be %u", static_cast<int32_t>(header.width),
                     static_cast<unsigned>(kImageWidth));
    case ImageCheck::BitDepth:
      return Printed("bit depth is %u bits per pixel, must be 1",
                     static_cast<unsigned>(header.bitDepth));
    case ImageCheck::PixelOffset:
      return Printed("pixel data offset is %u, must be at most %u",
                     static_cast<unsigned>(header.pixelOffset),
                     static_cast<unsigned>(kLastPixelOffset));
  }
  return "";
}

const char* FileStepEnglish(FileStep step) {
  switch (step) {
    case FileStep::Open:
      return "cannot open";
    case FileStep::Read:
      return "cannot read";
    case FileStep::Write:
      return "cannot write";
    case FileStep::Replace:
      return "cannot replace";
    case FileStep::None:
      break;
  }
  return "failed";
}

}  // namespace

MessageLanguage MessageLanguageFor(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* value : {lcAll, lcMessages, lang}) {
    if (value == nullptr || value[0] == '\0') continue;
    return std::strncmp(value, "ja", 2) == 0 ? MessageLanguage::Japanese : MessageLanguage::English;
  }
  return MessageLanguage::English;
}

MessageLanguage MessageLanguageFromEnvironment() {
  // NOLINTNEXTLINE(concurrency-mt-unsafe): read once, before any thread starts.
  return MessageLanguageFor(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

std::string FormatFileMessages(const char* program, const FileMessages& messages) {
  std::string text;
  for (const FileMessage& message : messages) {
    text += program;
    text += ": ";
    // A message about no file in particular (the options, say) names none.
    if (!message.file.empty()) {
      text += message.file;
      text += ": ";
    }
    text += message.text;
    text += '\n';
  }
  return text;
}

const char* FileStepTextCp932(FileStep step) {
  switch (step) {
    case FileStep::Read:
      return kFileReadError;
    case FileStep::Write:
      return kFileWriteError;
    case FileStep::None:
    case FileStep::Open:
    case FileStep::Replace:
      break;
  }
  return kFileOpenError;
}

FileMessage FileErrorMessage(const std::string& file, const FileError& error,
                             MessageLanguage language) {
  std::string what = language == MessageLanguage::Japanese
                         ? DialogText(FileStepTextCp932(error.step))
                         : FileStepEnglish(error.step);
  return {file, what + ": " + error.reason};
}

FileMessages ImageCheckMessages(const std::string& file, const HeaderFields& header,
                                MessageLanguage language) {
  ImageCheck failed[kImageCheckCount];
  int count = FailedImageChecks(header, failed);
  FileMessages messages;
  for (int i = 0; i < count; ++i) {
    std::string text;
    if (language == MessageLanguage::Japanese) {
      text = DialogText(ImageCheckTextCp932(failed[i]));
      text += ": ";
    }
    text += CheckDetails(failed[i], header);
    messages.push_back({file, text});
  }
  return messages;
}

}  // namespace pixmora
