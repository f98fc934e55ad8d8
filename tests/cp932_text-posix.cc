/*
 * Converts UTF-8 to code page 932 with the system's iconv, giving "<unconvertible>" when no
 * converter opens or the conversion fails.
 */
#include <iconv.h>

#include <vector>

#include "tests/cp932_text.h"

namespace pixmora_test {

std::string Cp932FromUtf8(const std::string& utf8) {
  iconv_t converter = iconv_open("CP932", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) return "<unconvertible>";
  std::vector<char> in(utf8.begin(), utf8.end());
  // No character takes more bytes in code page 932 than in UTF-8, so the output fits.
  std::vector<char> out(in.size() + 1);
  char* inPointer = in.data();
  size_t inLeft = in.size();
  char* outPointer = out.data();
  size_t outLeft = out.size();
  size_t done = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
  iconv_close(converter);
  if (done == static_cast<size_t>(-1)) return "<unconvertible>";
  return std::string(out.data(), static_cast<size_t>(outPointer - out.data()));
}

}  // namespace pixmora_test
