/*
 * Turns C source text into a font by taking the numbers of its first brace list as stored cell
 * bytes. One cursor runs over the text, skipping comments and counting lines for the messages: it
 * is brought to the opening brace, then the list is read from there into a flat run of bytes,
 * whatever its inner braces. The number of bytes must match the layout's codes and the cell size
 * exactly before a font is built and decoded cell by cell. A cheaper check of the text's opening
 * tells whether it looks like such a list at all, without reading the values.
 */
#include "core/readers/c_array_reader.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/code_plan.h"
#include "core/model/font_messages.h"
#include "core/readers/cell_fit.h"

namespace pixmora {

namespace {

// Values beyond this are refused as out of range without their digits being added up further.
constexpr uint64_t kValueCeiling = 0xFFFFFFFFu;

bool IsIdentifierChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  // Larger than any base in use, so a test such as `d >= base` or `< 16` turns away letters past
  // F, punctuation and the '\0' that marks the end of the text.
  return 99;
}

// A cursor over the source text that skips comments and counts lines.
class SourceCursor {
 public:
  explicit SourceCursor(std::string_view text) : text_(text) {}

  bool AtEnd() const { return at_ >= text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[at_]; }
  char PeekAt(size_t ahead) const { return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0'; }
  int64_t line() const { return line_; }

  // Does nothing at the end of the text, so callers may step twice in a row (past a backslash and
  // its character, say) without checking in between.
  void Advance() {
    if (!AtEnd() && text_[at_++] == '\n') ++line_;
  }

  // Skips white space and comments; false when a block comment never ends.
  bool SkipBlank() {
    while (!AtEnd()) {
      char c = Peek();
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
        Advance();
      } else if (c == '/' && PeekAt(1) == '/') {
        while (!AtEnd() && Peek() != '\n') Advance();
      } else if (c == '/' && PeekAt(1) == '*') {
        Advance();
        Advance();
        while (!AtEnd() && !(Peek() == '*' && PeekAt(1) == '/')) Advance();
        if (AtEnd()) return false;
        Advance();
        Advance();
      } else {
        return true;
      }
    }
    return true;
  }

  // The characters of one value: up to a comma, a brace or a blank.
  std::string_view Word() {
    // The result is empty, and the cursor stays put, when the character here cannot be part of a
    // word; ReadList reports that as no value. The view points into the source text itself.
    size_t start = at_;
    while (!AtEnd() && IsIdentifierChar(Peek())) Advance();
    return text_.substr(start, at_ - start);
  }

 private:
  std::string_view text_;
  size_t at_ = 0;
  int64_t line_ = 1;
};

// A number literal: 0x, 0b, leading-0 octal or decimal, with optional u/l suffixes.
bool ParseNumberLiteral(std::string_view word, uint64_t* value) {
  size_t end = word.size();
  while (end > 0 && (word[end - 1] == 'u' || word[end - 1] == 'U' || word[end - 1] == 'l' ||
                     word[end - 1] == 'L')) {
    --end;
  }
  std::string_view digits = word.substr(0, end);
  int base = 10;
  // A prefix counts only with a digit after it. A bare `0x` or `0b` falls through to octal, where
  // its letter is refused, and a lone `0` stays decimal. `0x1Fu` loses its suffix and gives 1 * 16
  // + 15 = 31; `010` gives 8.
  if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    base = 16;
    digits.remove_prefix(2);
  } else if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'b' || digits[1] == 'B')) {
    base = 2;
    digits.remove_prefix(2);
  } else if (digits.size() > 1 && digits[0] == '0') {
    base = 8;
    digits.remove_prefix(1);
  }
  if (digits.empty()) return false;
  uint64_t v = 0;
  for (char c : digits) {
    int d = DigitValue(c);
    if (d >= base) return false;
    v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
    // Holding the value at the ceiling keeps the next multiplication well inside 64 bits however
    // many digits follow, and leaves it far above the 255 that ReadList allows.
    if (v > kValueCeiling) v = kValueCeiling;
  }
  *value = v;
  return true;
}

// A character literal at the cursor ('A', '\x41', '\101', '\n', ...); false when malformed.
bool ParseCharLiteral(SourceCursor& cursor, uint64_t* value) {
  cursor.Advance();  // the opening quote
  char c = cursor.Peek();
  if (cursor.AtEnd() || c == '\'' || c == '\n') return false;
  cursor.Advance();
  if (c != '\\') {
    *value = static_cast<unsigned char>(c);
  } else {
    char e = cursor.Peek();
    cursor.Advance();
    // Pairs of an escape's letter and the character it stands for. The search steps by two, so it
    // compares letters only, never the characters they produce.
    static constexpr std::string_view kEscapes = "n\nt\tr\rb\bf\fv\va\a\\\\''\"\"??";
    size_t found = std::string_view::npos;
    for (size_t i = 0; i + 1 < kEscapes.size(); i += 2) {
      if (kEscapes[i] == e) found = i;
    }
    if (found != std::string_view::npos) {
      *value = static_cast<unsigned char>(kEscapes[found + 1]);
    } else if (e == 'x') {
      uint64_t v = 0;
      int n = 0;
      // Takes as many hexadecimal digits as follow, as C does: '\x41' gives 4 * 16 + 1 = 65.
      for (; DigitValue(cursor.Peek()) < 16; ++n) {
        v = v * 16 + static_cast<uint64_t>(DigitValue(cursor.Peek()));
        if (v > kValueCeiling) v = kValueCeiling;
        cursor.Advance();
      }
      if (n == 0) return false;
      *value = v;
    } else if (e >= '0' && e <= '7') {
      uint64_t v = static_cast<uint64_t>(e - '0');
      // At most three octal digits, the first already taken: '\101' goes 1, 8, 65. '\777' gives
      // 511, which is left for ReadList to refuse as out of range.
      for (int n = 1; n < 3 && cursor.Peek() >= '0' && cursor.Peek() <= '7'; ++n) {
        v = v * 8 + static_cast<uint64_t>(cursor.Peek() - '0');
        cursor.Advance();
      }
      *value = v;
    } else {
      return false;
    }
  }
  if (cursor.Peek() != '\'') return false;
  cursor.Advance();
  return true;
}

// Moves the cursor to the first '{' outside comments, character literals and strings.
bool FindOpeningBrace(SourceCursor& cursor) {
  // The cursor is left on the brace, not after it, since ReadList counts that brace as its first
  // level.
  while (cursor.SkipBlank() && !cursor.AtEnd()) {
    char c = cursor.Peek();
    if (c == '{') return true;
    if (c == '"' || c == '\'') {
      cursor.Advance();
      // A literal left open ends with its line, so a stray quote cannot swallow the rest of the
      // text. An escaped quote is stepped over with its backslash; the Advance below the loop
      // takes the closing one.
      while (!cursor.AtEnd() && cursor.Peek() != c && cursor.Peek() != '\n') {
        if (cursor.Peek() == '\\') cursor.Advance();
        cursor.Advance();
      }
    }
    cursor.Advance();
  }
  return false;
}

// The values of the list at the cursor's '{', flattened. 0, or -1 with a message.
int ReadList(SourceCursor& cursor, std::vector<uint8_t>* values, FontMessages* messages) {
  int depth = 0;
  // A closing brace is accepted in either state, so `{1, 2,}` and `{}` are both fine, while `{1
  // 2}` and `{,1}` are refused.
  bool valueAllowed = true;  // after an opening brace or a comma
  while (true) {
    if (!cursor.SkipBlank()) {
      messages->push_back({MessageId::CCommentOpen, {std::to_string(cursor.line())}});
      return -1;
    }
    if (cursor.AtEnd()) {
      messages->push_back({MessageId::CListOpen, {}});
      return -1;
    }
    // Noted before the value is read, because a sign may be followed by line breaks and the
    // message should name the line where the value began.
    const int64_t line = cursor.line();
    char c = cursor.Peek();
    if (c == '{') {
      ++depth;
      cursor.Advance();
      valueAllowed = true;
      continue;
    }
    if (c == '}') {
      cursor.Advance();
      // Depth is at least 1 here, as the list starts on its own opening brace. Text after the
      // matching brace is not read.
      if (--depth == 0) return 0;
      valueAllowed = false;
      continue;
    }
    if (c == ',') {
      if (valueAllowed) {
        messages->push_back({MessageId::CCommaFirst, {std::to_string(line)}});
        return -1;
      }
      cursor.Advance();
      valueAllowed = true;
      continue;
    }
    if (!valueAllowed) {
      messages->push_back({MessageId::CCommaMissing, {std::to_string(line)}});
      return -1;
    }
    uint64_t value = 0;
    bool negative = false;
    if (c == '-' || c == '+') {
      negative = c == '-';
      cursor.Advance();
      cursor.SkipBlank();
      c = cursor.Peek();
    }
    if (c == '\'') {
      if (!ParseCharLiteral(cursor, &value)) {
        messages->push_back({MessageId::CBadCharacter, {std::to_string(line)}});
        return -1;
      }
    } else {
      std::string_view word = cursor.Word();
      if (word.empty()) {
        messages->push_back(
            {MessageId::CNotValue, {std::to_string(line), PrintableText(std::string_view(&c, 1))}});
        return -1;
      }
      if (!ParseNumberLiteral(word, &value)) {
        messages->push_back({MessageId::CNotNumber, {std::to_string(line), PrintableText(word)}});
        return -1;
      }
    }
    // The sign is kept apart from the unsigned value, so `-0` passes as 0 and any other negative
    // is refused. Numbers past the ceiling appear in the message as 4294967295.
    if (value > 255 || (negative && value != 0)) {
      messages->push_back({MessageId::COutOfRange,
                           {std::to_string(line), (negative ? "-" : "") + std::to_string(value)}});
      return -1;
    }
    values->push_back(static_cast<uint8_t>(value));
    valueAllowed = false;
  }
}

}  // namespace

bool LooksLikeCArray(const uint8_t* data, size_t size) {
  // Source text holds no zero bytes; binary files that happen to hold a brace do.
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) return false;
  }
  SourceCursor cursor(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!FindOpeningBrace(cursor)) return false;
  // Steps through nested opening braces to the first thing inside them: `{ { 0x00` is accepted,
  // `enum { A` is not.
  cursor.Advance();
  while (cursor.SkipBlank() && cursor.Peek() == '{') cursor.Advance();
  char c = cursor.Peek();
  return (c >= '0' && c <= '9') || c == '\'';
}

int ReadCArrayFont(const uint8_t* data, size_t size, const FontLayout& layout, CellSize cell,
                   Font* font, FontMessages* messages) {
  SourceCursor cursor(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!FindOpeningBrace(cursor)) {
    messages->push_back({MessageId::CNoList, {}});
    return -1;
  }
  std::vector<uint8_t> values;
  if (ReadList(cursor, &values, messages) != 0) return -1;
  const CellSize size8{8, 8};
  const CellSize read = cell.Given() ? cell : size8;
  const size_t cellBytes = StoredCellBytes(read, layout);
  // The count must be exact, neither short nor over: 96 codes of 8 bytes a cell need 768 values.
  // The message depends on what the user set: a cell size, else a range, else neither.
  const size_t expected = static_cast<size_t>(layout.Count()) * cellBytes;
  if (values.size() != expected) {
    if (cell.Given()) {
      messages->push_back(
          {MessageId::CCountOfSize,
           {std::to_string(values.size()), std::to_string(expected), std::to_string(layout.Count()),
            std::to_string(cellBytes), std::to_string(read.width), std::to_string(read.height)}});
    } else if (layout.first != 0 || layout.last != kGlyphCount - 1) {
      messages->push_back({MessageId::CCountOfRange,
                           {std::to_string(values.size()), std::to_string(expected),
                            std::to_string(layout.Count())}});
    } else {
      messages->push_back(
          {MessageId::CCount, {std::to_string(values.size()), std::to_string(expected)}});
    }
    return -1;
  }
  // Codes 0-255 while the range stays within them, the range's own past them.
  const CodePlan plan = CodePlan::Numbered(layout);
  // Checked before the cells are sized below. Every refusal comes before *font is assigned, so a
  // failed read leaves the caller's font as it was.
  if (CheckCellsFit(read, plan.count(), messages) != 0) return -1;
  Font decoded;
  decoded.SetCodes(plan.first(), plan.count());
  decoded.Resize(read.width, read.height);
  *font = std::move(decoded);
  // The list begins with the cell of layout.first, not of code 0: with a range from 32, code 33
  // starts cellBytes into the values.
  for (int code = layout.first; code <= layout.last; ++code) {
    DecodeCell(values.data() + static_cast<size_t>(code - layout.first) * cellBytes, layout, code,
               font);
  }
  return 0;
}

}  // namespace pixmora
