// Reading and replacing files, with one set of rules for every front end on every platform:
// inputs are read while others may read, write or delete them; an output is either replaced
// whole (a new file beside it, synced, then renamed over it) or, when it is not a regular file,
// written in place through the device, pipe or descriptor it names.
#ifndef PIXMORA_FILES_FILE_ACCESS_H_
#define PIXMORA_FILES_FILE_ACCESS_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace pixmora {

// The step of a file operation that failed.
enum class FileStep {
  None,
  Open,     // the file cannot be opened, or the user may not write it in place
  Read,     // reading it failed
  Write,    // writing, flushing or syncing the new content failed
  Replace,  // no temporary file could be made beside the target, or the rename was refused
};

struct FileError {
  FileStep step = FileStep::None;
  std::string reason;  // the system's text for the failure (strerror, FormatMessage), UTF-8
};

// Reads at most `capacity` bytes from the start of the file into `buffer`; *count is how many
// there were. On Windows the file stays open to other readers, writers and deleters meanwhile.
// 0, or -1 with *error set.
int ReadFilePrefix(const std::filesystem::path& path, uint8_t* buffer, size_t capacity,
                   size_t* count, FileError* error);

// The system calls a replacement makes, each of which a test may replace with a failing one;
// a null member is the system's own. `file` is a descriptor on POSIX and a HANDLE on Windows.
struct FileCalls {
  // Writes at most `length` bytes; how many, or -1 with errno / the thread's last error set.
  int64_t (*write)(intptr_t file, const void* bytes, size_t length) = nullptr;
  // Makes what was written durable: the temporary file before its rename, and on POSIX the
  // folder after it (fsync; FlushFileBuffers). 0, or -1 with errno / the last error set.
  int (*sync)(intptr_t file) = nullptr;
  // Renames the temporary file over the target: names in the folder `folder` on POSIX
  // (renameat), whole paths on Windows (MoveFileExW, `folder` -1). 0, or -1 with errno / the
  // last error set.
  int (*rename)(intptr_t folder, const std::filesystem::path& from,
                const std::filesystem::path& to) = nullptr;
};

// A replacement made ready and not yet committed. While one is pending, SIGINT, SIGTERM and
// SIGHUP (a console's Ctrl+C, Ctrl+Break and close on Windows) remove its temporary file before
// the process ends as the signal asks. Destroying a pending one abandons it.
struct PendingReplacement {
  PendingReplacement() = default;
  PendingReplacement(const PendingReplacement&) = delete;
  PendingReplacement& operator=(const PendingReplacement&) = delete;
  ~PendingReplacement();

  bool active = false;
  bool committed = false;           // the commit put every byte into the target
  bool inPlace = false;             // the target is written in place at the commit
  bool ownsInPlace = false;         // the in-place descriptor or handle was opened here
  intptr_t inPlaceFile = -1;        // descriptor or HANDLE written in place
  intptr_t folder = -1;             // POSIX: descriptor of the folder of the file being replaced
  int slot = -1;                    // its entry among the temporary files removed on a signal
  std::filesystem::path temporary;  // the temporary file (POSIX: its name in `folder`)
  std::filesystem::path replaced;   // the file it replaces (POSIX: its name in `folder`)
  const char* bytes = nullptr;      // in place: what the commit writes
  size_t length = 0;
  FileCalls calls;  // the system's, each member filled in
};

// Makes `target` ready to receive `length` bytes. A regular file, or a name not taken yet: the
// bytes go to a new temporary file beside it (beside the file a symbolic link finally names),
// which is flushed, synced and given the old file's permission bits (never set-user-ID,
// set-group-ID or sticky: the new text is not the program the old file may have been) and,
// where the process may, its owner and group. Anything else (a device, a FIFO, /dev/stdout,
// /dev/fd/N, NUL) is opened for writing; the bytes go to it at the commit, and must stay valid
// until then. A target the user may not write is refused. 0, or -1 with *error set and nothing left
// behind.
int PrepareReplacement(const std::filesystem::path& target, const char* bytes, size_t length,
                       PendingReplacement* pending, FileError* error,
                       const FileCalls& calls = FileCalls());

// Renames the temporary file over the target and syncs the folder, or writes the bytes in
// place. 0, or -1 with *error set; a failed rename leaves the target as it was and removes the
// temporary file. A folder that cannot be synced is a failure too, though the target then
// holds the new bytes, whole.
int CommitReplacement(PendingReplacement* pending, FileError* error);

// Removes the temporary file and closes what the preparation opened; the target stays as it
// was. Does nothing to a replacement that is not pending.
void AbandonReplacement(PendingReplacement* pending);

// PrepareReplacement and CommitReplacement of one file.
int ReplaceWholeFile(const std::filesystem::path& target, const char* bytes, size_t length,
                     FileError* error, const FileCalls& calls = FileCalls());

// Whether the stream is a terminal (a console on Windows), where bytes that are not text do
// not belong.
bool IsTerminal(std::FILE* stream);

// The one pattern of temporary file names, `.pxm` and eight random characters of 0-9 and a-z:
// short and of fixed length, so that any name the target may have leaves room for it.
inline constexpr char kTemporaryPrefix[] = ".pxm";
inline constexpr size_t kTemporaryRandomLength = 8;

}  // namespace pixmora

#endif  // PIXMORA_FILES_FILE_ACCESS_H_
