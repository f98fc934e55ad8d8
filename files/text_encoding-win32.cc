/*
 * Converts code page 932 text to UTF-8 by way of UTF-16, measuring each result before filling it.
 */
#include <windows.h>

#include <climits>
#include <string>

#include "files/text_encoding.h"

namespace pixmora {

std::string Utf8FromCp932(const char* text, size_t length) {
  // The system calls take an int length and fail on zero.
  if (length == 0 || length > INT_MAX) return {};
  int count = static_cast<int>(length);
  int wideCount = MultiByteToWideChar(932, 0, text, count, nullptr, 0);
  std::wstring wide(static_cast<size_t>(wideCount), L'\0');
  if (wideCount > 0) MultiByteToWideChar(932, 0, text, count, &wide[0], wideCount);
  // Explicit lengths keep terminators out of the counts: bytes 82 A0 give one UTF-16 unit, then
  // three UTF-8 bytes.
  int utf8Count =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideCount, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(utf8Count), '\0');
  if (utf8Count > 0) {
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideCount, &utf8[0], utf8Count, nullptr, nullptr);
  }
  return utf8;
}

}  // namespace pixmora
