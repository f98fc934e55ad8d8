#include "cli/message_utf8.h"

#include <cstdio>
#include <cstring>

#include "core/messages_cp932.h"

namespace pixmora {

namespace {

struct MessagePair {
  const char* cp932;  // as the core has it, line end included
  const char* utf8;
};

constexpr MessagePair kMessages[] = {
    {kFileOpenError, "ﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ"},           // file open error
    {kFileReadError, "ﾌｧｲﾙﾘｰﾄﾞｴﾗｰ"},            // file read error
    {kFileWriteError, "ﾌｧｲﾙﾗｲﾄｴﾗｰ"},            // file write error
    {kWrongSignature, "識別子が違います"},      // the identifier is wrong
    {kWrongHeight, "縦ドット数が違います"},     // the number of vertical dots is wrong
    {kWrongWidth, "横ドット数が違います"},      // the number of horizontal dots is wrong
    {kNotTwoLevel, "２値化ではありません"},     // the image is not two-level
    {kWrongPixelOffset, "開始位置が違います"},  // the start position is wrong
};

std::string WithoutLineEnd(const char* text) {
  std::string s(text);
  while (!s.empty() && (s.back() == '\r' || s.back() == '\n')) s.pop_back();
  return s;
}

}  // namespace

std::string MessageToUtf8(const std::string& cp932) {
  for (const MessagePair& pair : kMessages) {
    if (cp932 == WithoutLineEnd(pair.cp932)) return pair.utf8;
  }
  std::string text;
  for (unsigned char c : cp932) {
    if (c < 0x80) {
      text += static_cast<char>(c);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", c);
      text += escape;
    }
  }
  return text;
}

}  // namespace pixmora
