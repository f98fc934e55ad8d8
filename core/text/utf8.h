// Characters as UTF-8, the one encoder the messages and the font files written share.
#ifndef PIXMORA_CORE_TEXT_UTF8_H_
#define PIXMORA_CORE_TEXT_UTF8_H_

#include <cstdint>
#include <string>

namespace pixmora {

// Appends the UTF-8 bytes of code point `cp` (at most U+10FFFF) to *text.
inline void AppendUtf8(uint32_t cp, std::string* text) {
  if (cp < 0x80) {
    *text += static_cast<char>(cp);
  } else if (cp < 0x800) {
    *text += static_cast<char>(0xC0 | (cp >> 6));
    *text += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *text += static_cast<char>(0xE0 | (cp >> 12));
    *text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *text += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *text += static_cast<char>(0xF0 | (cp >> 18));
    *text += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    *text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *text += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace pixmora

#endif  // PIXMORA_CORE_TEXT_UTF8_H_
