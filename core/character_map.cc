/*
 * Parses a text of code and character pairs, one a line, into entries in the order of the lines.
 * Each line is cut at '#', split at blanks and checked in turn: two words, a code in range, a code
 * point within Unicode, a code not given before. The first line that fails ends the reading with a
 * message giving its number, and the entries read before it stay in the vector.
 */
#include "core/character_map.h"

#include <string>

#include "core/settings.h"
#include "core/text/charset_tables.h"

namespace pixmora {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The words of a line, its comment left out.
std::vector<std::string_view> Words(std::string_view line) {
  line = line.substr(0, line.find('#'));
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && IsBlank(line[at])) ++at;
    size_t end = at;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    if (end > at) words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

}  // namespace

int ReadCharacterMap(std::string_view text, std::vector<CodeCharacter>* entries, Message* error) {
  entries->clear();
  // The line each code was given on, 0 for none yet.
  std::vector<int> givenOn(static_cast<size_t>(kMaxCode) + 1, 0);
  int number = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // A last line without '\n' ends at the text's end; start then passes the size and the loop
    // stops.
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Blank and comment lines count too, so the number is the line's place in the text.
    ++number;
    const std::vector<std::string_view> words = Words(line);
    if (words.empty()) continue;
    const std::string lineNumber = std::to_string(number);
    const std::string shown = PrintableText(line.substr(0, line.find_last_not_of(" \t\r") + 1));
    // One word or three give -1, which shares the message of a negative result from ParseCode.
    const int code = words.size() == 2 ? ParseCode(words[0]) : -1;
    if (code < 0) {
      *error = {MessageId::MapLineNotPair, {lineNumber, shown}};
      return -1;
    }
    if (code > kMaxCode) {
      *error = {MessageId::MapCodeOutside, {lineNumber, std::string(words[0])}};
      return -1;
    }
    const int64_t codePoint = ParseCodePointForm(words[1]);
    if (codePoint < 0) {
      *error = {MessageId::MapLineNotPair, {lineNumber, shown}};
      return -1;
    }
    if (codePoint > 0x10FFFF) {
      *error = {MessageId::MapCodePointOutside, {lineNumber, std::string(words[1])}};
      return -1;
    }
    int& first = givenOn[static_cast<size_t>(code)];
    if (first != 0) {
      *error = {MessageId::MapCodeTwice,
                {lineNumber, std::string(words[0]), std::to_string(first)}};
      return -1;
    }
    first = number;
    // A control character or a surrogate leaves the code blank, as the sets' tables do.
    const uint32_t character = static_cast<uint32_t>(codePoint);
    entries->push_back({code, IsGlyphCharacter(character) ? character : kNoCharacter});
  }
  return 0;
}

}  // namespace pixmora
