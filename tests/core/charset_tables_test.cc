/*
 * Checks the character set tables from two sides: finding a set by its name, and turning a code of
 * that set into a code point and back. The tests take a row from FindCharset and hand it to
 * CodePointOf and CodeOf. Expected characters are written in the source as UTF-8 and turned into
 * numbers by CodePoints, so this source has to be compiled as UTF-8. kKnownNames is shared by the
 * lookup and listing tests, so a set added to the table must be added there too.
 */
#include "core/text/charset_tables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

using pixmora::CharsetNames;
using pixmora::CharsetRow;
using pixmora::CodeOf;
using pixmora::CodePointOf;
using pixmora::FindCharset;
using pixmora::kCharsets;
using pixmora::kNoCharacter;

// The code points of a UTF-8 text (characters of one to three bytes, as the tests write them).
std::vector<uint32_t> CodePoints(const std::string& utf8) {
  std::vector<uint32_t> points;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte alone decides the length, and nothing checks the bytes after it, so the text
    // must be well formed. '£' is C2 A3: the lead gives 0xC2 & 0x1F = 2, and (2 << 6) | 0x23 is
    // 0xA3.
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
    uint32_t point = length == 1 ? lead : length == 2 ? (lead & 0x1Fu) : (lead & 0x0Fu);
    for (size_t k = 1; k < length; ++k) {
      point = (point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
    }
    points.push_back(point);
    i += length;
  }
  return points;
}

// The sets users name, as they type them.
const std::vector<std::string> kKnownNames = {
    "cp437",       "cp850",       "cp866",       "cp1250",      "cp1251",      "cp1252",
    "cp1253",      "cp1254",      "cp1255",      "cp1256",      "cp1257",      "cp1258",
    "iso-8859-1",  "iso-8859-2",  "iso-8859-3",  "iso-8859-4",  "iso-8859-5",  "iso-8859-6",
    "iso-8859-7",  "iso-8859-8",  "iso-8859-9",  "iso-8859-10", "iso-8859-11", "iso-8859-13",
    "iso-8859-14", "iso-8859-15", "iso-8859-16", "koi8-r",      "koi8-u",      "mac-roman",
    "jis-x0201",   "unicode"};

TEST(Charsets, FindsEveryKnownNameInEitherCase) {
  for (const std::string& name : kKnownNames) {
    SCOPED_TRACE(name);
    const CharsetRow* charset = FindCharset(name.c_str());
    ASSERT_NE(charset, nullptr);
    EXPECT_EQ(std::string(charset->name), name);
    EXPECT_GT(std::string(charset->description).size(), 0u);
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    // The row itself is compared, not its name: upper case must lead to the same row as lower
    // case.
    EXPECT_EQ(FindCharset(upper.c_str()), charset);
  }
}

TEST(Charsets, RefusesUnknownNames) {
  // Names must match whole. The list has names one letter short or long, a space before or after,
  // a missing hyphen, and numbers that fall between or past the known sets.
  for (const char* name : {"", "cp", "cp1259", "iso-8859-12", "iso-8859-0", "iso8859-1", "koi8",
                           "unicod", "unicodes", "cp437 ", " cp437", "jis"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(FindCharset(name), nullptr);
  }
  EXPECT_EQ(FindCharset(nullptr), nullptr);
}

TEST(Charsets, ListsTheNamesInTableOrder) {
  const std::vector<const char*> names = CharsetNames();
  ASSERT_EQ(names.size(), kCharsets.size());
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(names[i], kCharsets[i].name);
  const std::set<std::string> listed(names.begin(), names.end());
  EXPECT_EQ(listed, std::set<std::string>(kKnownNames.begin(), kKnownNames.end()));
  // The set drops duplicates, so equal sizes mean that no name stands in the table twice.
  EXPECT_EQ(listed.size(), names.size());
}

// Characters at their bytes, the expectation written as UTF-8; "" for a byte with none.
struct ByteCase {
  const char* charset;
  // Wider than a byte, so that a case can ask for 0x100 or 0x10000, codes past the end of a set.
  uint32_t code;
  const char* character;
};

TEST(Charsets, GivesTheCharacterOfEachByte) {
  // Control codes count as having no character, in one-byte sets and in "unicode" alike, and so
  // does the surrogate 0xD800. In jis-x0201 the codes 0x5C and 0x7E are expected as the ASCII
  // backslash and tilde.
  const ByteCase cases[] = {
      {"cp437", 0x00, ""},        {"cp437", 0x01, ""},        {"cp437", 0x7F, ""},
      {"cp437", 0x41, "A"},       {"cp437", 0x9C, "£"},       {"cp437", 0xF8, "°"},
      {"cp437", 0xDB, "█"},       {"cp850", 0xD5, "ı"},       {"cp866", 0x80, "А"},
      {"cp1250", 0x8A, "Š"},      {"cp1251", 0xC0, "А"},      {"cp1251", 0x98, ""},
      {"cp1252", 0x80, "€"},      {"cp1252", 0x81, ""},       {"cp1253", 0xC1, "Α"},
      {"cp1255", 0xE0, "א"},      {"cp1258", 0xFE, "₫"},      {"iso-8859-1", 0xE9, "é"},
      {"iso-8859-1", 0x85, ""},   {"iso-8859-5", 0xB0, "А"},  {"iso-8859-7", 0xC1, "Α"},
      {"iso-8859-11", 0xA1, "ก"}, {"iso-8859-15", 0xA4, "€"}, {"iso-8859-16", 0xAA, "Ș"},
      {"koi8-r", 0xC1, "а"},      {"koi8-r", 0xE1, "А"},      {"koi8-u", 0xA4, "є"},
      {"mac-roman", 0xA5, "•"},   {"mac-roman", 0xDB, "€"},   {"jis-x0201", 0x5C, "\\"},
      {"jis-x0201", 0x7E, "~"},   {"jis-x0201", 0x20, " "},   {"jis-x0201", 0x80, ""},
      {"jis-x0201", 0xA0, ""},    {"jis-x0201", 0x81, ""},    {"jis-x0201", 0xFF, ""},
      {"cp437", 0x100, ""},       {"unicode", 0x41, "A"},     {"unicode", 0x3042, "あ"},
      {"unicode", 0xFF71, "ｱ"},   {"unicode", 0x0A, ""},      {"unicode", 0x85, ""},
      {"unicode", 0xD800, ""},    {"unicode", 0x10000, ""},
  };
  for (const ByteCase& c : cases) {
    SCOPED_TRACE(std::string(c.charset) + " " + std::to_string(c.code));
    const CharsetRow* charset = FindCharset(c.charset);
    ASSERT_NE(charset, nullptr);
    const std::vector<uint32_t> expected = CodePoints(c.character);
    ASSERT_LE(expected.size(), 1u);
    EXPECT_EQ(CodePointOf(*charset, c.code), expected.empty() ? kNoCharacter : expected[0]);
    if (!expected.empty()) {
      // The way back is checked only where there is a character, since codes without one all give
      // the same kNoCharacter.
      EXPECT_EQ(CodeOf(*charset, expected[0]), static_cast<int32_t>(c.code));
    }
  }
}

TEST(Charsets, PlacesTheHalfWidthKatakanaOfJisX0201) {
  const std::vector<uint32_t> katakana =
      CodePoints("｡｢｣､･ｦｧｨｩｪｫｬｭｮｯｰｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝﾞﾟ");
  // Guards the index code - 0xA1 below: 0xDF - 0xA1 + 1 is 63 characters.
  ASSERT_EQ(katakana.size(), 0xDFu - 0xA1u + 1);
  const CharsetRow* charset = FindCharset("jis-x0201");
  ASSERT_NE(charset, nullptr);
  for (uint32_t code = 0; code < 256; ++code) {
    SCOPED_TRACE(code);
    if (code >= 0xA1 && code <= 0xDF) {
      EXPECT_EQ(CodePointOf(*charset, code), katakana[code - 0xA1]);
    } else if (code >= 0x20 && code <= 0x7E) {
      EXPECT_EQ(CodePointOf(*charset, code), code);  // ASCII
    } else {
      EXPECT_EQ(CodePointOf(*charset, code), kNoCharacter);
    }
  }
}

TEST(Charsets, FindsNoCodeForACharacterOutsideTheSet) {
  for (const char* name : {"cp437", "koi8-r", "iso-8859-1", "jis-x0201"}) {
    SCOPED_TRACE(name);
    const CharsetRow* charset = FindCharset(name);
    ASSERT_NE(charset, nullptr);
    EXPECT_EQ(CodeOf(*charset, CodePoints("あ")[0]), -1);
    // Codes without a character give kNoCharacter, so a plain search for that value would stop at
    // the first of them. It must count as not found.
    EXPECT_EQ(CodeOf(*charset, kNoCharacter), -1);
  }
  EXPECT_EQ(CodeOf(*FindCharset("unicode"), 0x10000), -1);
}

}  // namespace
