// The texts the conversion core hands to its front ends, as code page 932 (Shift_JIS) bytes.
// Front ends convert them for display; the readable text stands beside each one.
#ifndef PIXMORA_CORE_STRIP_MESSAGES_CP932_H_
#define PIXMORA_CORE_STRIP_MESSAGES_CP932_H_

namespace pixmora {

// ﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ (file open error)
inline constexpr char kFileOpenError[] = "\xCC\xA7\xB2\xD9\xB5\xB0\xCC\xDF\xDD\xB4\xD7\xB0";
// ﾌｧｲﾙﾘｰﾄﾞｴﾗｰ (file read error)
inline constexpr char kFileReadError[] = "\xCC\xA7\xB2\xD9\xD8\xB0\xC4\xDE\xB4\xD7\xB0";
// ﾌｧｲﾙﾗｲﾄｴﾗｰ (file write error)
inline constexpr char kFileWriteError[] = "\xCC\xA7\xB2\xD9\xD7\xB2\xC4\xB4\xD7\xB0";

// The image check messages, each ending in a carriage return so that several of them stack
// up as lines of one message box.
// 識別子が違います (the identifier is wrong)
inline constexpr char kWrongSignature[] =
    "\x8E\xAF\x95\xCA\x8E\x71\x82\xAA\x88\xE1\x82\xA2\x82\xDC\x82\xB7\r";
// 縦ドット数が違います (the number of vertical dots is wrong)
inline constexpr char kWrongHeight[] =
    "\x8F\x63\x83\x68\x83\x62\x83\x67\x90\x94\x82\xAA\x88\xE1\x82\xA2\x82\xDC\x82\xB7\r";
// 横ドット数が違います (the number of horizontal dots is wrong)
inline constexpr char kWrongWidth[] =
    "\x89\xA1\x83\x68\x83\x62\x83\x67\x90\x94\x82\xAA\x88\xE1\x82\xA2\x82\xDC\x82\xB7\r";
// ２値化ではありません (the image is not two-level)
inline constexpr char kNotTwoLevel[] =
    "\x82\x51\x92\x6C\x89\xBB\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\r";
// 開始位置が違います (the start position is wrong)
inline constexpr char kWrongPixelOffset[] =
    "\x8A\x4A\x8E\x6E\x88\xCA\x92\x75\x82\xAA\x88\xE1\x82\xA2\x82\xDC\x82\xB7\r";

// The closing line of a hex listing cut at its capacity: "\r\n残り%uバイト省略\r\n"
// (the remaining N bytes omitted).
inline constexpr char kListingCutBefore[] = "\r\n\x8E\x63\x82\xE8";  // \r\n残り
inline constexpr char kListingCutAfter[] =
    "\x83\x6F\x83\x43\x83\x67\x8F\xC8\x97\xAA\r\n";  // バイト省略\r\n

}  // namespace pixmora

#endif  // PIXMORA_CORE_STRIP_MESSAGES_CP932_H_
