// What the two platform halves of the file library share.
#ifndef PIXMORA_FILES_FILE_ACCESS_INTERNAL_H_
#define PIXMORA_FILES_FILE_ACCESS_INTERNAL_H_

#include <string>

namespace pixmora {

// kTemporaryPrefix and kTemporaryRandomLength random characters.
std::string RandomTemporaryName();

// How many names a replacement tries before it gives up on making a temporary file.
inline constexpr int kTemporaryAttempts = 100;

// Temporary files that can be pending at once (and so removed on a signal).
inline constexpr int kTemporarySlots = 8;

}  // namespace pixmora

#endif  // PIXMORA_FILES_FILE_ACCESS_INTERNAL_H_
