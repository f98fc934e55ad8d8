#include "core/readers/bdf_reader.h"

#include <climits>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/font_messages.h"
#include "core/readers/cell_fit.h"
#include "core/readers/glyph_characters.h"

namespace pixmora {

namespace {

constexpr std::string_view kStartFont = "STARTFONT";
// Far beyond any real font's metrics, and small enough that their sums cannot overflow.
constexpr int64_t kMetricLimit = 1000000;
// A glyph without DWIDTH: it advances by the cell's width.
constexpr int64_t kNoAdvance = INT64_MIN;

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

// A property's value after *at: a string in double quotes (two of them standing for one), or
// else the next word.
std::string PropertyValue(std::string_view line, size_t at) {
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  if (at >= line.size() || line[at] != '"') return std::string(NextWord(line, &at));
  std::string value;
  for (++at; at < line.size(); ++at) {
    if (line[at] == '"') {
      if (at + 1 < line.size() && line[at + 1] == '"') {
        value += '"';
        ++at;
        continue;
      }
      break;
    }
    value += line[at];
  }
  return value;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

class BdfParser {
 public:
  // The cells of the size given, when given, which the caller has checked can be held.
  BdfParser(CellSize cell, const CodePlan& plan, Font* font, FontMessages* messages)
      : given_(cell), plan_(plan), font_(font), messages_(messages), placer_(plan, font) {
    if (given_.Given()) font_->Resize(given_.width, given_.height);
  }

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
      if (!given_.Given() && (!IsCellSide(v[0]) || !IsCellSide(v[1]))) {
        return Refuse(MessageId::BdfFontBoxSize, {std::to_string(v[0]), std::to_string(v[1])});
      }
      fontBox_ = {v[0], v[1], v[2], v[3]};
      // The first box sizes the cells; glyphs are placed against the latest.
      if (!haveFontBox_ && !given_.Given()) {
        const CellSize own{static_cast<int>(v[0]), static_cast<int>(v[1])};
        if (CheckCellsFit(own, plan_.count(), messages_) != 0) return -1;
        font_->Resize(own.width, own.height);
      }
      haveFontBox_ = true;
    } else if (!inChar_ && (keyword == "FONT_ASCENT" || keyword == "FONT_DESCENT")) {
      // The line height's two parts; a value that is no number is left out.
      int64_t value = 0;
      if (ParseNumber(NextWord(line, &at), &value) && value >= 0 && value <= kMetricLimit) {
        (keyword == "FONT_ASCENT" ? fontAscent_ : fontDescent_) = value;
      }
    } else if (inChar_ && keyword == "DWIDTH") {
      int64_t value = 0;
      if (ParseNumber(NextWord(line, &at), &value) && value >= -kMetricLimit &&
          value <= kMetricLimit) {
        advance_ = value;
      }
    } else if (!inChar_ && keyword == "CHARSET_REGISTRY") {
      registryGiven_ = true;
      registryName_ = PropertyValue(line, at);
    } else if (!inChar_ && keyword == "CHARSET_ENCODING") {
      encodingName_ = PropertyValue(line, at);
    } else if (keyword == "STARTCHAR") {
      if (inChar_) return Refuse(MessageId::BdfStartCharInGlyph);
      if (SettleRegistry() != 0) return -1;
      inChar_ = true;
      haveEncoding_ = false;
      haveBox_ = false;
      advance_ = kNoAdvance;
      rowCount_ = 0;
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
    if (SettleRegistry() != 0) return -1;
    placer_.Finish();
    // A font of metrics keeps them when no glyph of it lands on a code: its codes advance by
    // the cell's width, on its own baseline and line.
    if (font_->metrics.empty() && haveFontBox_) {
      GlyphMetrics none;
      none.advance = font_->width;
      font_->metrics.assign(static_cast<size_t>(font_->count), none);
    }
    if (!font_->metrics.empty()) {
      // The pen's origin and the baseline in the cells; the line FONT_ASCENT + FONT_DESCENT, or
      // the box's height without them.
      font_->ascent = static_cast<int>(fontBox_.height + fontBox_.y);
      font_->originX = static_cast<int>(-fontBox_.x);
      font_->lineHeight = fontAscent_ >= 0 && fontDescent_ >= 0
                              ? static_cast<int>(fontAscent_ + fontDescent_)
                              : static_cast<int>(fontBox_.height);
    }
    return 0;
  }

  bool ended() const { return ended_; }

 private:
  // The character set of the glyphs' encodings, from the properties before the first glyph;
  // refused when codes take glyphs by character and the set is not known.
  int SettleRegistry() {
    if (registrySettled_) return 0;
    registrySettled_ = true;
    registry_ = RegistryOf(registryGiven_, registryName_, encodingName_);
    return CheckRegistry(registry_, plan_, messages_);
  }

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
    if (rowCount_ >= box_.height) {
      return Refuse(MessageId::BdfTooManyRows, {std::to_string(box_.height)});
    }
    ++rowCount_;
    // A glyph larger than any cell is refused or passed over at ENDCHAR: its rows are counted,
    // not kept.
    if (!IsCellSide(box_.width) || !IsCellSide(box_.height)) return 0;
    // The row's bytes from its hexadecimal digits, the first the high half of the first byte;
    // digits past the glyph's width and bits past its last pixel ignored, missing ones 0.
    const size_t rowBytes = static_cast<size_t>(box_.width + 7) / 8;
    const size_t start = rows_.size();
    rows_.resize(start + rowBytes, 0);
    for (size_t i = 0; i < word.size() && i < 2 * rowBytes; ++i) {
      const unsigned nibble = static_cast<unsigned>(HexValue(word[i]));
      rows_[start + i / 2] |= static_cast<uint8_t>(i % 2 == 0 ? nibble << 4 : nibble);
    }
    const int spare = static_cast<int>(rowBytes * 8 - static_cast<size_t>(box_.width));
    rows_[start + rowBytes - 1] &= static_cast<uint8_t>(0xFF << spare);
    return 0;
  }

  int EndChar() {
    inChar_ = false;
    inBitmap_ = false;
    if (!haveEncoding_) return Refuse(MessageId::BdfNoEncoding);
    if (!haveBox_) return Refuse(MessageId::BdfNoBbx);
    if (rowCount_ != box_.height) {
      return Refuse(MessageId::BdfRowCount,
                    {std::to_string(rowCount_), std::to_string(box_.height)});
    }
    if (encoding_ < 0) return 0;  // no standard encoding: neither a code nor a character
    const uint32_t encoding = static_cast<uint32_t>(encoding_);
    if (encoding <= static_cast<uint32_t>(kMaxCode)) {
      if (seen_[encoding]) return Refuse(MessageId::BdfSecondGlyph, {CodeText(encoding)});
      seen_[encoding] = true;
    }
    const uint32_t character = EncodingCharacter(registry_, encoding);
    const std::vector<int>& codes =
        placer_.CodesOf(encoding, &character, character != kNoCharacter ? 1 : 0);
    if (codes.empty()) return 0;
    // The glyph's advance, DWIDTH's or the cell's; its box is its place in the cell.
    GlyphMetrics metrics;
    metrics.advance = advance_ != kNoAdvance ? static_cast<int>(advance_) : font_->width;
    const bool blank = box_.width == 0 || box_.height == 0;
    if (!blank && !haveFontBox_) return Refuse(MessageId::BdfGlyphBeforeFontBox);
    const int64_t top = (fontBox_.height + fontBox_.y) - (box_.height + box_.y);
    const int64_t left = box_.x - fontBox_.x;
    if (!blank && (top < 0 || left < 0 || top + box_.height > font_->height ||
                   left + box_.width > font_->width)) {
      return RefuseOutside(top, left);
    }
    if (!blank) {
      metrics.left = static_cast<int>(left);
      metrics.top = static_cast<int>(top);
      metrics.width = static_cast<int>(box_.width);
      metrics.height = static_cast<int>(box_.height);
    }
    // Every code starts as one without a glyph: no box, the cell's width on.
    if (font_->metrics.empty()) {
      GlyphMetrics none;
      none.advance = font_->width;
      font_->metrics.assign(static_cast<size_t>(font_->count), none);
    }
    for (int code : codes) font_->metrics[static_cast<size_t>(code - font_->first)] = metrics;
    if (blank) return 0;  // a blank glyph sits anywhere
    for (int code : codes) {
      PlaceBitmap(rows_.data(), static_cast<int>(box_.width), static_cast<int>(box_.height),
                  static_cast<int>(left), static_cast<int>(top), code, font_);
    }
    return 0;
  }

  int RefuseOutside(int64_t top, int64_t left) {
    return Refuse(MessageId::BdfGlyphOutside,
                  {CodeText(static_cast<uint32_t>(encoding_)), std::to_string(box_.width),
                   std::to_string(box_.height), std::to_string(left), std::to_string(top),
                   std::to_string(font_->width), std::to_string(font_->height)});
  }

  CellSize given_;
  const CodePlan& plan_;
  Font* font_;
  FontMessages* messages_;
  GlyphPlacer placer_;
  bool registryGiven_ = false;
  std::string registryName_;
  std::string encodingName_;
  bool registrySettled_ = false;
  FontRegistry registry_;
  int64_t lineNumber_ = 0;
  Box fontBox_;
  int64_t fontAscent_ = -1;  // FONT_ASCENT, -1 when not given
  int64_t fontDescent_ = -1;
  int64_t advance_ = kNoAdvance;  // the glyph's DWIDTH
  bool haveFontBox_ = false;
  bool inChar_ = false;
  bool inBitmap_ = false;
  bool haveEncoding_ = false;
  bool haveBox_ = false;
  bool ended_ = false;
  int64_t encoding_ = -1;
  Box box_;
  int64_t rowCount_ = 0;
  std::vector<uint8_t> rows_;  // of a glyph that may fit a cell: ceil(width / 8) bytes a row
  std::vector<bool> seen_ = std::vector<bool>(kMaxCode + 1, false);  // encodings met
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

int ReadBdfFont(const uint8_t* data, size_t size, CellSize cell, const CodePlan& plan, Font* font,
                FontMessages* messages) {
  *font = Font{};
  if (cell.Given() && CheckCellsFit(cell, plan.count(), messages) != 0) return -1;
  BdfParser parser(cell, plan, font, messages);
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
