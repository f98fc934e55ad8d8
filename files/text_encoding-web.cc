// The page's text conversion: the browser's own decoder, whose shift_jis is code page 932.
#include <emscripten/val.h>

#include <cstdint>

#include "files/text_encoding.h"

namespace pixmora {

std::string Utf8FromCp932(const char* text, size_t length) {
  using emscripten::val;
  static const val decoder = val::global("TextDecoder").new_(std::string("shift_jis"));
  const val bytes =
      val(emscripten::typed_memory_view(length, reinterpret_cast<const uint8_t*>(text)));
  return decoder.call<std::string>("decode", bytes);
}

}  // namespace pixmora
