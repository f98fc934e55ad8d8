#include <io.h>
#include <windows.h>

#include "cli/terminal_width.h"

namespace pixmora {

int TerminalColumns(std::FILE* stream) {
  int fd = _fileno(stream);
  if (fd < 0) return 0;
  HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  CONSOLE_SCREEN_BUFFER_INFO info;
  // Fails for anything but a console: a file or a pipe.
  if (handle == INVALID_HANDLE_VALUE || GetConsoleScreenBufferInfo(handle, &info) == 0) return 0;
  return info.srWindow.Right - info.srWindow.Left + 1;
}

}  // namespace pixmora
