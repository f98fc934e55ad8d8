// Finding a character set by name and reading its codes; the rows are in charset_tables.cc.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "core/text/charset_tables.h"

namespace pixmora {
namespace {

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// What a code of `unicode` means: itself, up to its highest code.
bool IsUnicodeCharacter(uint32_t code_point) {
  // The glyph test alone goes up to 0x10FFFF; this bound drops a character such as 0x1F600, which
  // then has no code in `unicode`.
  return IsGlyphCharacter(code_point) && code_point <= kHighestUnicodeCode;
}

bool SameName(const char* typed, const char* name) {
  for (; *typed != '\0' && *name != '\0'; ++typed, ++name) {
    // Only the typed side is lowered, so a table name containing a capital letter could never
    // match.
    if (AsciiLower(*typed) != *name) return false;
  }
  // The loop also stops when one name ends first; typed "cp43" against "cp437" compares the
  // terminator with '7' and fails.
  return *typed == *name;
}

}  // namespace

bool IsGlyphCharacter(uint32_t code_point) {
  if (code_point <= 0x1F || (code_point >= 0x7F && code_point <= 0x9F)) return false;
  if (code_point >= 0xD800 && code_point <= 0xDFFF) return false;
  return code_point <= 0x10FFFF;
}

const CharsetRow* FindCharset(const char* name) {
  if (name == nullptr) return nullptr;
  // The result points into the table itself, so the caller does not free it.
  for (const CharsetRow& charset : kCharsets) {
    if (SameName(name, charset.name)) return &charset;
  }
  return nullptr;
}

std::vector<const char*> CharsetNames() {
  std::vector<const char*> names;
  names.reserve(kCharsets.size());
  for (const CharsetRow& charset : kCharsets) names.push_back(charset.name);
  return names;
}

uint32_t CodePointOf(const CharsetRow& charset, uint32_t code) {
  // The set without a table is answered before `code_points` is touched.
  if (!charset.eight_bit) return IsUnicodeCharacter(code) ? code : kNoCharacter;
  // The bound comes before the look-up, so code 256 gives kNoCharacter instead of reading past the
  // row.
  return code < std::size(charset.code_points) ? charset.code_points[code] : kNoCharacter;
}

int32_t CodeOf(const CharsetRow& charset, uint32_t code_point) {
  if (!charset.eight_bit) {
    return IsUnicodeCharacter(code_point) ? static_cast<int32_t>(code_point) : -1;
  }
  // Bytes without a character are stored as kNoCharacter, so without this test the search would
  // return the first blank byte as a code.
  if (code_point == kNoCharacter) return -1;
  for (size_t byte = 0; byte < std::size(charset.code_points); ++byte) {
    if (charset.code_points[byte] == code_point) return static_cast<int32_t>(byte);
  }
  return -1;
}

}  // namespace pixmora
