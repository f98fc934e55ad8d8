#include <windows.h>

#include "cli/terminal_width.h"

namespace pixmora {

int TerminalColumns(std::FILE* stream) {
  // Only standard output ever goes to the console window.
  if (stream != stdout) return 0;
  CONSOLE_SCREEN_BUFFER_INFO info;
  // Fails for anything but a console: a file or a pipe.
  if (GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info) == 0) return 0;
  return info.srWindow.Right - info.srWindow.Left + 1;
}

}  // namespace pixmora
