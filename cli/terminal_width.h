// How wide the terminal is that the converter writes to.
#ifndef PIXMORA_CLI_TERMINAL_WIDTH_H_
#define PIXMORA_CLI_TERMINAL_WIDTH_H_

#include <cstdio>

namespace pixmora {

// The width in columns of the terminal window `stream` writes to, or 0 when it is no terminal
// (a file, a pipe) or the width is unknown.
int TerminalColumns(std::FILE* stream);

}  // namespace pixmora

#endif  // PIXMORA_CLI_TERMINAL_WIDTH_H_
