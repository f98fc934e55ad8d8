// pixmora-convert: converts a bitmap font (the dialog's strip, any BMP or PNG strip or sheet, PSF,
// BDF or a C array) into C source, a ROM image, Intel HEX, assembler tables or a bitmap.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/converter.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

// Wide arguments, so that file names outside the system code page arrive intact.
int wmain(int argc, wchar_t** argv) {
  // The generated texts carry their own CR LF pairs; text mode would double the CRs.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(std::filesystem::path(argv[i]).u8string());
  return pixmora::RunConverter(args, stdin, stdout, stderr);
}
#else
#include <signal.h>

int main(int argc, char** argv) {
  // A file size limit (ulimit -f) then fails the write, which is reported and cleaned up,
  // instead of killing the program with its temporary file left behind.
  signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  return pixmora::RunConverter(args, stdin, stdout, stderr);
}
#endif
