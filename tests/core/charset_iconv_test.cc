// The generated character set tables held to the system's iconv (glibc's, on the machine that
// builds them): every byte of every 8-bit set converted alone.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/text/charset_tables.h"

namespace {

using pixmora::CharsetRow;
using pixmora::CodePointOf;
using pixmora::FindCharset;
using pixmora::kCharsets;

// Each 8-bit set by the name users type and the name iconv knows it by. jis-x0201 is the single
// bytes of code page 932.
struct IconvName {
  const char* charset;
  const char* iconv;
};
const IconvName kIconvNames[] = {
    {"cp437", "CP437"},
    {"cp850", "CP850"},
    {"cp866", "CP866"},
    {"cp1250", "CP1250"},
    {"cp1251", "CP1251"},
    {"cp1252", "CP1252"},
    {"cp1253", "CP1253"},
    {"cp1254", "CP1254"},
    {"cp1255", "CP1255"},
    {"cp1256", "CP1256"},
    {"cp1257", "CP1257"},
    {"cp1258", "CP1258"},
    {"iso-8859-1", "ISO-8859-1"},
    {"iso-8859-2", "ISO-8859-2"},
    {"iso-8859-3", "ISO-8859-3"},
    {"iso-8859-4", "ISO-8859-4"},
    {"iso-8859-5", "ISO-8859-5"},
    {"iso-8859-6", "ISO-8859-6"},
    {"iso-8859-7", "ISO-8859-7"},
    {"iso-8859-8", "ISO-8859-8"},
    {"iso-8859-9", "ISO-8859-9"},
    {"iso-8859-10", "ISO-8859-10"},
    {"iso-8859-11", "ISO-8859-11"},
    {"iso-8859-13", "ISO-8859-13"},
    {"iso-8859-14", "ISO-8859-14"},
    {"iso-8859-15", "ISO-8859-15"},
    {"iso-8859-16", "ISO-8859-16"},
    {"koi8-r", "KOI8-R"},
    {"koi8-u", "KOI8-U"},
    {"mac-roman", "MACINTOSH"},
    {"jis-x0201", "CP932"},
};

// The one character iconv gives for a byte, converted alone from the initial state and flushed;
// 0 when it gives an error, nothing, more than one character, or a control character.
uint32_t IconvCharacter(iconv_t converter, unsigned char byte) {
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  char source[1] = {static_cast<char>(byte)};
  unsigned char target[16] = {};
  char* source_pointer = source;
  size_t source_left = 1;
  char* target_pointer = reinterpret_cast<char*>(target);
  size_t target_left = sizeof target;
  const size_t failed = static_cast<size_t>(-1);
  if (iconv(converter, &source_pointer, &source_left, &target_pointer, &target_left) == failed ||
      source_left != 0) {
    return 0;
  }
  if (iconv(converter, nullptr, nullptr, &target_pointer, &target_left) == failed) return 0;
  if (sizeof target - target_left != 4) return 0;
  const uint32_t code_point =
      target[0] | (target[1] << 8) | (target[2] << 16) | (static_cast<uint32_t>(target[3]) << 24);
  if (code_point <= 0x1F || (code_point >= 0x7F && code_point <= 0x9F)) return 0;
  return code_point;
}

TEST(CharsetIconv, EveryByteOfEverySetIsWhatIconvGives) {
  for (const IconvName& name : kIconvNames) {
    SCOPED_TRACE(name.charset);
    const CharsetRow* charset = FindCharset(name.charset);
    ASSERT_NE(charset, nullptr);
    ASSERT_TRUE(charset->eight_bit);
    iconv_t converter = iconv_open("UTF-32LE", name.iconv);
    ASSERT_NE(converter, reinterpret_cast<iconv_t>(-1)) << name.iconv;
    for (unsigned byte = 0; byte < 256; ++byte) {
      EXPECT_EQ(CodePointOf(*charset, byte),
                IconvCharacter(converter, static_cast<unsigned char>(byte)))
          << "byte " << byte;
    }
    iconv_close(converter);
  }
}

TEST(CharsetIconv, EveryEightBitSetIsHeld) {
  for (const CharsetRow& charset : kCharsets) {
    if (!charset.eight_bit) continue;
    bool held = false;
    for (const IconvName& name : kIconvNames)
      held = held || std::strcmp(name.charset, charset.name) == 0;
    EXPECT_TRUE(held) << charset.name;
  }
}

}  // namespace
