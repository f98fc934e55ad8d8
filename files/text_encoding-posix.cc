#include <iconv.h>

#include <cerrno>
#include <vector>

#include "files/text_encoding.h"

namespace pixmora {

std::string Utf8FromCp932(const char* text, size_t length) {
  iconv_t converter = iconv_open("UTF-8", "CP932");
  // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open's own failure value.
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::string(text, length);
  std::string out;
  std::vector<char> in(text, text + length);
  char* inPointer = in.data();
  size_t inLeft = in.size();
  // A code page 932 character is one or two bytes and at most three in UTF-8.
  std::vector<char> buffer(3 * length + 4);
  while (inLeft > 0) {
    char* outPointer = buffer.data();
    size_t outLeft = buffer.size();
    size_t done = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
    out.append(buffer.data(), static_cast<size_t>(outPointer - buffer.data()));
    if (done == static_cast<size_t>(-1) && (errno == EILSEQ || errno == EINVAL)) {
      out += "\xEF\xBF\xBD";  // U+FFFD
      ++inPointer;
      --inLeft;
    } else if (done == static_cast<size_t>(-1) && errno != E2BIG) {
      break;
    }
  }
  iconv_close(converter);
  return out;
}

}  // namespace pixmora
