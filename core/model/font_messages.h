// The lines a reader or a check hands back about a file, shared by every layer of the core
// without knowing about locales or the dialog's texts.
#ifndef PIXMORA_CORE_MODEL_FONT_MESSAGES_H_
#define PIXMORA_CORE_MODEL_FONT_MESSAGES_H_

#include <string>
#include <string_view>
#include <vector>

namespace pixmora {

// English lines saying why a file was refused: what was found, against what is accepted.
using FontMessages = std::vector<std::string>;

// One line about one file, UTF-8. A reader that refuses an input hands back one per reason,
// in English ("width is 1024 pixels, must be 2048").
struct FileMessage {
  std::string file;  // as the user named it
  std::string text;
};
using FileMessages = std::vector<FileMessage>;

// Bytes taken from a file, fit to stand in a message line: printable ASCII as it is, any other
// byte (and '"' and '\\') as \xNN.
std::string PrintableText(std::string_view bytes);

}  // namespace pixmora

#endif  // PIXMORA_CORE_MODEL_FONT_MESSAGES_H_
