// What the two platform halves of the file library share.
#ifndef PIXMORA_FILES_FILE_ACCESS_INTERNAL_H_
#define PIXMORA_FILES_FILE_ACCESS_INTERNAL_H_

#include <string>

#include "files/file_access.h"

namespace pixmora {

// kTemporaryPrefix and kTemporaryRandomLength random characters.
std::string RandomTemporaryName();

// The platform's own write, sync and rename, defined by each half.
extern const FileCalls kSystemCalls;

// The calls given, the system's where none is.
FileCalls CallsOrSystem(const FileCalls& given);

// How many names a replacement tries before it gives up on making a temporary file.
inline constexpr int kTemporaryAttempts = 100;

// Temporary files that can be pending at once (and so removed on a signal).
inline constexpr int kTemporarySlots = 8;

}  // namespace pixmora

#endif  // PIXMORA_FILES_FILE_ACCESS_INTERNAL_H_
