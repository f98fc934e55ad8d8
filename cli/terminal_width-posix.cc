/*
 * Asks the terminal driver for its window size; an unset width comes back as 0.
 */
#include <sys/ioctl.h>
#include <unistd.h>

#include "cli/terminal_width.h"

namespace pixmora {

int TerminalColumns(std::FILE* stream) {
  int fd = fileno(stream);
  winsize size{};
  if (fd < 0 || isatty(fd) == 0 || ioctl(fd, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

}  // namespace pixmora
