// Writing the converter's output so that a failure never leaves a half-written file behind nor
// destroys the file it was to replace.
#ifndef PIXMORA_CLI_OUTPUT_FILE_H_
#define PIXMORA_CLI_OUTPUT_FILE_H_

#include <cstddef>
#include <cstdio>
#include <filesystem>

namespace pixmora {

// Writes the bytes to a new temporary file in the target's folder and then renames it over the
// target. Returns 0, or -1 with *failure set to the code page 932 text to show: the file open
// error when the temporary file cannot be made or the target cannot be replaced, the file
// write error when writing fails. On failure the target is as it was and no temporary is left.
int WriteFileReplacing(const std::filesystem::path& target, const char* bytes, size_t length,
                       const char** failure);

// Whether the stream is a terminal (a console window on Windows).
bool IsTerminal(std::FILE* stream);

}  // namespace pixmora

#endif  // PIXMORA_CLI_OUTPUT_FILE_H_
