// UTF-8, the encoding of every text the core hands out, of the font files written and of PSF 2
// Unicode tables.
#ifndef PIXMORA_CORE_TEXT_UTF8_H_
#define PIXMORA_CORE_TEXT_UTF8_H_

#include <cstdint>
#include <string>

namespace pixmora {

// Appends the UTF-8 of a code point up to U+10FFFF.
inline void AppendUtf8(uint32_t codePoint, std::string* text) {
  if (codePoint < 0x80) {
    *text += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    *text += static_cast<char>(0xC0 | (codePoint >> 6));
    *text += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    *text += static_cast<char>(0xE0 | (codePoint >> 12));
    *text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    *text += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    *text += static_cast<char>(0xF0 | (codePoint >> 18));
    *text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    *text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    *text += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

}  // namespace pixmora

#endif  // PIXMORA_CORE_TEXT_UTF8_H_
