// Text conversions done by the system's own tables (iconv, or the Windows code page calls).
#ifndef PIXMORA_FILES_TEXT_ENCODING_H_
#define PIXMORA_FILES_TEXT_ENCODING_H_

#include <cstddef>
#include <string>

namespace pixmora {

// The UTF-8 of a code page 932 (Shift_JIS) text. A byte sequence the code page does not define
// comes out as U+FFFD.
std::string Utf8FromCp932(const char* text, size_t length);
inline std::string Utf8FromCp932(const std::string& text) {
  return Utf8FromCp932(text.data(), text.size());
}

}  // namespace pixmora

#endif  // PIXMORA_FILES_TEXT_ENCODING_H_
