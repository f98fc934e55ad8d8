#include "core/readers/bdf_reader.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/font_messages.h"
namespace pixmora {

namespace {

constexpr std::string_view kStartFont = "STARTFONT";
// Far beyond any real font's metrics, and small enough that their sums cannot overflow.
constexpr int64_t kMetricLimit = 1000000;

struct Box {
  int64_t width = 0;
  int64_t height = 0;
  int64_t x = 0;
  int64_t y = 0;
};

// The next word of `line` after *at, or an empty view at the end.
std::string_view NextWord(std::string_view line, size_t* at) {
  while (*at < line.size() && (line[*at] == ' ' || line[*at] == '\t')) ++*at;
  size_t start = *at;
  while (*at < line.size() && line[*at] != ' ' && line[*at] != '\t') ++*at;
  return line.substr(start, *at - start);
}

bool ParseNumber(std::string_view word, int64_t* value) {
  size_t i = 0;
  bool negative = false;
  if (i < word.size() && (word[i] == '-' || word[i] == '+')) negative = word[i++] == '-';
  if (i == word.size()) return false;
  int64_t v = 0;
  for (; i < word.size(); ++i) {
    if (word[i] < '0' || word[i] > '9') return false;
    v = v * 10 + (word[i] - '0');
    if (v > kMetricLimit) return false;
  }
  *value = negative ? -v : v;
  return true;
}

// Reads `count` numbers after the keyword; false when there are fewer or one is malformed.
bool ParseNumbers(std::string_view line, size_t at, int64_t* values, int count) {
  for (int i = 0; i < count; ++i) {
    if (!ParseNumber(NextWord(line, &at), &values[i])) return false;
  }
  return true;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

class BdfParser {
 public:
  BdfParser(Font* font, FontMessages* messages) : font_(font), messages_(messages) {}

  int Line(std::string_view line) {
    ++lineNumber_;
    size_t at = 0;
    std::string_view keyword = NextWord(line, &at);
    if (lineNumber_ == 1 && keyword != kStartFont) {
      return Refuse(MessageId::BdfNoStartFont);
    }
    if (inBitmap_ && keyword != "ENDCHAR") return BitmapRow(keyword);
    if (keyword == "FONTBOUNDINGBOX") {
      int64_t v[4];
      if (!ParseNumbers(line, at, v, 4)) return Refuse(MessageId::BdfFontBoxNumbers);
      fontBox_ = {v[0], v[1], v[2], v[3]};
      haveFontBox_ = true;
    } else if (keyword == "STARTCHAR") {
      if (inChar_) return Refuse(MessageId::BdfStartCharInGlyph);
      inChar_ = true;
      haveEncoding_ = false;
      haveBox_ = false;
      rows_.clear();
    } else if (inChar_ && keyword == "ENCODING") {
      if (!ParseNumber(NextWord(line, &at), &encoding_)) {
        return Refuse(MessageId::BdfEncodingNumber);
      }
      haveEncoding_ = true;
    } else if (inChar_ && keyword == "BBX") {
      int64_t v[4];
      if (!ParseNumbers(line, at, v, 4)) return Refuse(MessageId::BdfBbxNumbers);
      if (v[0] < 0 || v[1] < 0) return Refuse(MessageId::BdfBbxNegative);
      box_ = {v[0], v[1], v[2], v[3]};
      haveBox_ = true;
    } else if (inChar_ && keyword == "BITMAP") {
      if (!haveBox_) return Refuse(MessageId::BdfBitmapBeforeBbx);
      inBitmap_ = true;
    } else if (keyword == "ENDCHAR") {
      if (!inChar_) return Refuse(MessageId::BdfEndCharAlone);
      return EndChar();
    } else if (keyword == "ENDFONT") {
      ended_ = true;
    }
    return 0;
  }

  int Finish() {
    if (inChar_) return Refuse(MessageId::BdfEndsInGlyph);
    if (!ended_) return Refuse(MessageId::BdfNoEndFont);
    return 0;
  }

  bool ended() const { return ended_; }

 private:
  // The message with the line's number before its other parameters.
  int Refuse(MessageId id, std::initializer_list<std::string> parameters = {}) {
    Message message{id, {std::to_string(lineNumber_)}};
    message.parameters.insert(message.parameters.end(), parameters);
    messages_->push_back(std::move(message));
    return -1;
  }

  int BitmapRow(std::string_view word) {
    if (word.empty()) return Refuse(MessageId::BdfEmptyRow);
    for (char c : word) {
      if (HexValue(c) < 0) return Refuse(MessageId::BdfNotHexRow, {PrintableText(word)});
    }
    if (static_cast<int64_t>(rows_.size()) >= box_.height) {
      return Refuse(MessageId::BdfTooManyRows, {std::to_string(box_.height)});
    }
    // Only the first byte can hold pixels of a glyph that fits the cell; wider ones are
    // refused at ENDCHAR if kept at all.
    unsigned value = static_cast<unsigned>(HexValue(word[0])) << 4;
    if (word.size() > 1) value |= static_cast<unsigned>(HexValue(word[1]));
    rows_.push_back(static_cast<uint8_t>(value));
    return 0;
  }

  int EndChar() {
    inChar_ = false;
    inBitmap_ = false;
    if (!haveEncoding_) return Refuse(MessageId::BdfNoEncoding);
    if (!haveBox_) return Refuse(MessageId::BdfNoBbx);
    if (static_cast<int64_t>(rows_.size()) != box_.height) {
      return Refuse(MessageId::BdfRowCount,
                    {std::to_string(rows_.size()), std::to_string(box_.height)});
    }
    if (encoding_ < 0 || encoding_ >= kGlyphCount) return 0;  // not a code of the cell set
    if (seen_[encoding_]) {
      return Refuse(MessageId::BdfSecondGlyph, {CodeText(static_cast<uint32_t>(encoding_))});
    }
    seen_[encoding_] = true;
    if (box_.width == 0 || box_.height == 0) return 0;  // a blank glyph sits anywhere
    if (!haveFontBox_) return Refuse(MessageId::BdfGlyphBeforeFontBox);
    const int64_t top = (fontBox_.height + fontBox_.y) - (box_.height + box_.y);
    const int64_t left = box_.x - fontBox_.x;
    if (top < 0 || left < 0 || top + box_.height > 8 || left + box_.width > 8) {
      return RefuseOutside(top, left);
    }
    const uint8_t mask = static_cast<uint8_t>(0xFF << (8 - box_.width));
    // top + box_.height <= 8 from the check above; the loop says so again for the compiler,
    // which otherwise warns of rows past the cell in the loop it unrolls.
    for (int64_t r = 0; r < box_.height && top + r < 8; ++r) {
      *font_->Row(static_cast<int>(encoding_), static_cast<int>(top + r)) |=
          static_cast<uint8_t>((rows_[r] & mask) >> left);
    }
    return 0;
  }

  int RefuseOutside(int64_t top, int64_t left) {
    return Refuse(
        MessageId::BdfGlyphOutside,
        {CodeText(static_cast<uint32_t>(encoding_)), std::to_string(box_.width),
         std::to_string(box_.height), std::to_string(left), std::to_string(top), "8", "8"});
  }

  Font* font_;
  FontMessages* messages_;
  int64_t lineNumber_ = 0;
  Box fontBox_;
  bool haveFontBox_ = false;
  bool inChar_ = false;
  bool inBitmap_ = false;
  bool haveEncoding_ = false;
  bool haveBox_ = false;
  bool ended_ = false;
  int64_t encoding_ = -1;
  Box box_;
  std::vector<uint8_t> rows_;
  bool seen_[kGlyphCount] = {};
};

}  // namespace

bool LooksLikeBdf(const uint8_t* data, size_t size) {
  // The first word of the first line, as the reader takes it.
  std::string_view text(reinterpret_cast<const char*>(data), size);
  size_t at = text.find_first_not_of(" \t");
  if (at == std::string_view::npos || text.compare(at, kStartFont.size(), kStartFont) != 0) {
    return false;
  }
  at += kStartFont.size();
  return at == text.size() || text[at] == ' ' || text[at] == '\t' || text[at] == '\r' ||
         text[at] == '\n';
}

int ReadBdfFont(const uint8_t* data, size_t size, Font* font, FontMessages* messages) {
  *font = Font{};
  BdfParser parser(font, messages);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  while (start < text.size() && !parser.ended()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (parser.Line(line) != 0) return -1;
    start = end + 1;
  }
  if (text.empty()) {
    messages->push_back({MessageId::BdfEmpty, {}});
    return -1;
  }
  return parser.Finish();
}

}  // namespace pixmora
