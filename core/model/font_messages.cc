/*
 * Turns raw bytes and code numbers into plain ASCII text.
 */
#include "core/model/font_messages.h"

#include <cstdio>

namespace pixmora {

std::string PrintableText(std::string_view bytes) {
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  std::string text;
  for (char byte : bytes) {
    // Where char is signed, a byte such as E9H would be negative and index outside kHexDigits.
    auto c = static_cast<unsigned char>(byte);
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      text += byte;
    } else {
      text += "\\x";
      text += kHexDigits[c >> 4];
      text += kHexDigits[c & 0xF];
    }
  }
  return text;
}

std::string CodeText(uint32_t code) {
  char text[16];
  // Two digits are a minimum, so 5 gives "05H".
  std::snprintf(text, sizeof text, "%02XH", static_cast<unsigned>(code));
  return text;
}

}  // namespace pixmora
