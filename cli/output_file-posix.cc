/*
 * Writes the bytes to a temporary file beside the target, gives it the target's mode, syncs it,
 * and renames it over the target as the last step. A failure once the temporary exists unlinks it.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/output_file.h"
#include "core/messages_cp932.h"

namespace pixmora {

namespace {

bool WriteAll(int fd, const char* bytes, size_t length) {
  while (length > 0) {
    ssize_t n = write(fd, bytes, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    length -= static_cast<size_t>(n);
  }
  return true;
}

// A replaced file keeps its permissions; a new one gets those the user's umask allows.
mode_t ModeFor(const std::filesystem::path& target) {
  struct stat existing;
  if (stat(target.c_str(), &existing) == 0) return existing.st_mode & 07777;
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

int WriteFileReplacing(const std::filesystem::path& target, const char* bytes, size_t length,
                       const char** failure) {
  std::filesystem::path folder = target.parent_path();
  // For "out.c" the folder is empty and the name becomes ".out.c.XXXXXX"; sharing the target's
  // folder keeps the rename within one file system.
  std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = mkstemp(name.data());
  if (fd < 0) {
    *failure = kFileOpenError;
    return -1;
  }
  // mkstemp creates the file with mode 0600, so the mode is set here; the sync precedes the rename
  // so that the target's name does not reach unsynced bytes.
  bool written = WriteAll(fd, bytes, length) && fchmod(fd, ModeFor(target)) == 0 && fsync(fd) == 0;
  if (close(fd) != 0) written = false;
  if (!written) {
    unlink(name.data());
    *failure = kFileWriteError;
    return -1;
  }
  if (std::rename(name.data(), target.c_str()) != 0) {
    unlink(name.data());
    *failure = kFileOpenError;
    return -1;
  }
  return 0;
}

bool IsTerminal(std::FILE* stream) { return isatty(fileno(stream)) == 1; }

}  // namespace pixmora
