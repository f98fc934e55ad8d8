/*
 * Converts UTF-8 to code page 932 by way of UTF-16 with the Windows API, giving "<unconvertible>"
 * for malformed UTF-8 or when a default character had to stand in.
 */
#include <windows.h>

#include "tests/cp932_text.h"

namespace pixmora_test {

std::string Cp932FromUtf8(const std::string& utf8) {
  // Windows reports failure for a length of 0, so empty text is answered here.
  if (utf8.empty()) return {};
  int wideCount = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                      static_cast<int>(utf8.size()), nullptr, 0);
  if (wideCount == 0) return "<unconvertible>";
  std::wstring wide(static_cast<size_t>(wideCount), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &wide[0], wideCount);
  BOOL lossy = FALSE;
  int count = WideCharToMultiByte(932, 0, wide.data(), wideCount, nullptr, 0, nullptr, &lossy);
  std::string bytes(static_cast<size_t>(count), '\0');
  WideCharToMultiByte(932, 0, wide.data(), wideCount, &bytes[0], count, nullptr, &lossy);
  return lossy ? "<unconvertible>" : bytes;
}

}  // namespace pixmora_test
