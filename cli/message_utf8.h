// The core's code page 932 messages as UTF-8, for printing on a terminal.
#ifndef PIXMORA_CLI_MESSAGE_UTF8_H_
#define PIXMORA_CLI_MESSAGE_UTF8_H_

#include <string>

namespace pixmora {

// One message (without its line end) in UTF-8. The core's texts are a small fixed set, so a
// table serves; anything else keeps its ASCII and shows other bytes as \xNN.
std::string MessageToUtf8(const std::string& cp932);

}  // namespace pixmora

#endif  // PIXMORA_CLI_MESSAGE_UTF8_H_
