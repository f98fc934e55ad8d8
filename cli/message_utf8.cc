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
    {kFileOpenError, "ﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ"},
    {kFileReadError, "ﾌｧｲﾙﾘｰﾄﾞｴﾗｰ"},
    {kFileWriteError, "ﾌｧｲﾙﾗｲﾄｴﾗｰ"},
    {kWrongSignature, "識別子が違います"},
    {kWrongHeight, "縦ドット数が違います"},
    {kWrongWidth, "横ドット数が違います"},
    {kNotTwoLevel, "２値化ではありません"},
    {kWrongPixelOffset, "開始位置が違います"},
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
