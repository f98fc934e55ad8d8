// pixmora-convert: the command-line front end over the conversion core, for build pipelines.
#ifndef PIXMORA_CLI_CONVERTER_H_
#define PIXMORA_CLI_CONVERTER_H_

#include <cstdio>
#include <string>
#include <vector>

#include "files/file_access.h"

namespace pixmora {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // unreadable or refused input, output not written
inline constexpr int kExitUsage = 2;   // bad command line

// Runs the converter on the arguments after the program name (UTF-8). The input "-" is read
// from `in`; output that is not sent to a file goes to `out`, messages to `err`; files are
// replaced through `calls` (the system's, unless a test gives failing ones). Returns the exit
// code.
int RunConverter(const std::vector<std::string>& args, std::FILE* in, std::FILE* out,
                 std::FILE* err, const FileCalls& calls = FileCalls());

}  // namespace pixmora

#endif  // PIXMORA_CLI_CONVERTER_H_
