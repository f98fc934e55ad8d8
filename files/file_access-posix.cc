#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "files/file_access.h"
#include "files/file_access_internal.h"

namespace pixmora {

namespace {

FileError Failure(FileStep step, int code) { return {step, std::strerror(code)}; }

int Fail(FileError* error, FileStep step, int code) {
  *error = Failure(step, code);
  return -1;
}

// The temporary files pending now, for the signal handler. Every change happens with the
// handled signals blocked, so the handler never sees half of one.
struct TemporarySlot {
  int folder;
  char name[16];
  volatile sig_atomic_t used;
};
TemporarySlot g_slots[kTemporarySlots];

constexpr int kHandledSignals[] = {SIGINT, SIGTERM, SIGHUP};

void RemoveTemporariesOnSignal(int signal) {
  int saved = errno;
  for (TemporarySlot& slot : g_slots) {
    if (slot.used) unlinkat(slot.folder, slot.name, 0);
  }
  errno = saved;
  // Then end as the signal asks: its default action, delivered once the handler returns.
  struct sigaction action = {};
  action.sa_handler = SIG_DFL;
  sigaction(signal, &action, nullptr);
  raise(signal);
}

void InstallSignalHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (int signal : kHandledSignals) {
    struct sigaction old = {};
    sigaction(signal, nullptr, &old);
    // A signal the caller ignores (nohup) stays ignored.
    if (old.sa_handler == SIG_IGN) continue;
    struct sigaction action = {};
    action.sa_handler = RemoveTemporariesOnSignal;
    sigemptyset(&action.sa_mask);
    for (int other : kHandledSignals) sigaddset(&action.sa_mask, other);
    sigaction(signal, &action, nullptr);
  }
}

// Blocks the handled signals for its lifetime.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : kHandledSignals) sigaddset(&set, signal);
    sigprocmask(SIG_BLOCK, &set, &old_);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &old_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t old_;
};

int64_t SystemWrite(intptr_t file, const void* bytes, size_t length) {
  return write(static_cast<int>(file), bytes, length);
}

int SystemSync(intptr_t file) { return fsync(static_cast<int>(file)); }

int SystemRename(intptr_t folder, const std::filesystem::path& from,
                 const std::filesystem::path& to) {
  return renameat(static_cast<int>(folder), from.c_str(), static_cast<int>(folder), to.c_str());
}

// Every byte, through short writes and interruptions; a write that makes no progress is a
// full device. 0, or -1 with errno set.
int WriteAll(const FileCalls& calls, int fd, const char* bytes, size_t length) {
  while (length > 0) {
    int64_t n = calls.write(fd, bytes, length);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) {
      errno = ENOSPC;
      return -1;
    }
    bytes += n;
    length -= static_cast<size_t>(n);
  }
  return 0;
}

// The descriptor a name such as /dev/stdout or /proc/self/fd/3 stands for, or -1. Such names
// are written through the descriptor the process already has, whatever it leads to, so that
// `-o /dev/stdout >> log` appends instead of reopening the log from its start.
int DescriptorNamed(const std::string& path) {
  if (path == "/dev/stdin") return 0;
  if (path == "/dev/stdout") return 1;
  if (path == "/dev/stderr") return 2;
  for (const char* prefix : {"/dev/fd/", "/proc/self/fd/"}) {
    size_t n = std::strlen(prefix);
    if (path.compare(0, n, prefix) != 0 || path.size() == n || path.size() > n + 9) continue;
    if (path.find_first_not_of("0123456789", n) != std::string::npos) continue;
    return static_cast<int>(std::strtol(path.c_str() + n, nullptr, 10));
  }
  return -1;
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows symbolic links from `path` to the file they finally name. *status is that file's
// (st_mode 0 when it does not exist yet: a dangling link names the file to create).
int ResolveLinks(std::string* path, struct stat* status, FileError* error) {
  for (int hops = 0; hops <= 40; ++hops) {
    if (DescriptorNamed(*path) >= 0) {
      status->st_mode = 0;
      return 0;
    }
    if (lstat(path->c_str(), status) != 0) {
      if (errno != ENOENT) return Fail(error, FileStep::Open, errno);
      status->st_mode = 0;
      return 0;
    }
    if (!S_ISLNK(status->st_mode)) return 0;
    std::string link(static_cast<size_t>(status->st_size) + PATH_MAX, '\0');
    ssize_t n = readlink(path->c_str(), &link[0], link.size());
    if (n < 0) return Fail(error, FileStep::Open, errno);
    link.resize(static_cast<size_t>(n));
    *path = link[0] == '/' ? link : FolderOf(*path) + "/" + link;
  }
  return Fail(error, FileStep::Open, ELOOP);
}

int PrepareInPlace(int fd, bool owned, PendingReplacement* pending) {
  pending->active = true;
  pending->inPlace = true;
  pending->ownsInPlace = owned;
  pending->inPlaceFile = fd;
  return 0;
}

// Copies what a replaced file had to the new one: owner and group where the process may (it
// may give a file away only as root), then the nine permission bits, which a change of owner
// may have cleared. Set-user-ID, set-group-ID and sticky are not carried over to new content,
// as a write by anyone but root clears them, and as install and compilers make their files.
int CopyOwnerAndMode(int fd, const struct stat& old) {
  struct stat made;
  if (fstat(fd, &made) != 0) return -1;
  if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
      fchown(fd, old.st_uid, old.st_gid) != 0 && errno != EPERM) {
    return -1;
  }
  return fchmod(fd, old.st_mode & 0777);
}

int TakeSlot(int folder, const std::string& name) {
  for (int i = 0; i < kTemporarySlots; ++i) {
    TemporarySlot& slot = g_slots[i];
    if (slot.used) continue;
    slot.folder = folder;
    std::memcpy(slot.name, name.c_str(), name.size() + 1);
    slot.used = 1;
    return i;
  }
  return -1;
}

void FreeSlot(int slot) {
  if (slot >= 0) g_slots[slot].used = 0;
}

// Creates the temporary file in `folder` under a name no file has yet; its descriptor, or -1.
int CreateTemporary(int folder, std::string* name, int* slot) {
  SignalsHeld held;
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    *name = RandomTemporaryName();
    int fd = openat(folder, name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return -1;
    }
    *slot = TakeSlot(folder, *name);
    if (*slot < 0) {
      unlinkat(folder, name->c_str(), 0);
      close(fd);
      errno = EMFILE;
      return -1;
    }
    return fd;
  }
  errno = EEXIST;
  return -1;
}

void RemoveTemporary(PendingReplacement* pending) {
  SignalsHeld held;
  unlinkat(static_cast<int>(pending->folder), pending->temporary.c_str(), 0);
  FreeSlot(pending->slot);
  pending->slot = -1;
}

void CloseFolder(PendingReplacement* pending) {
  if (pending->folder >= 0) close(static_cast<int>(pending->folder));
  pending->folder = -1;
}

}  // namespace

const FileCalls kSystemCalls = {SystemWrite, SystemSync, SystemRename};

int ReadFilePrefix(const std::filesystem::path& path, uint8_t* buffer, size_t capacity,
                   size_t* count, FileError* error) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Fail(error, FileStep::Open, errno);
  size_t total = 0;
  while (total < capacity) {
    ssize_t n = read(fd, buffer + total, capacity - total);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int code = errno;
      close(fd);
      return Fail(error, FileStep::Read, code);
    }
    if (n == 0) break;
    total += static_cast<size_t>(n);
  }
  close(fd);
  *count = total;
  return 0;
}

int PrepareReplacement(const std::filesystem::path& target, const char* bytes, size_t length,
                       PendingReplacement* pending, FileError* error, const FileCalls& calls) {
  AbandonReplacement(pending);
  pending->committed = false;
  pending->bytes = bytes;
  pending->length = length;
  pending->calls = CallsOrSystem(calls);

  std::string path = target.string();
  struct stat status;
  if (ResolveLinks(&path, &status, error) != 0) return -1;

  int descriptor = DescriptorNamed(path);
  if (descriptor >= 0) {
    int flags = fcntl(descriptor, F_GETFL);
    if (flags < 0) return Fail(error, FileStep::Open, errno);
    if ((flags & O_ACCMODE) == O_RDONLY) return Fail(error, FileStep::Open, EBADF);
    return PrepareInPlace(descriptor, false, pending);
  }
  bool exists = status.st_mode != 0;
  if (exists && S_ISDIR(status.st_mode)) return Fail(error, FileStep::Open, EISDIR);
  if (exists && !S_ISREG(status.st_mode)) {
    // A device, FIFO or socket: the node stays; what it leads to receives the bytes.
    int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return Fail(error, FileStep::Open, errno);
    return PrepareInPlace(fd, true, pending);
  }
  // The rename needs only the folder's permission; the file's own decides, as it would for a
  // write in place (root passes, and keeps the file's mode).
  if (exists && faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
    return Fail(error, FileStep::Open, errno);
  }

  // The temporary file is made and renamed relative to the folder's descriptor, so the path
  // of neither ever grows past what the target's own path needs.
  int folder = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return Fail(error, FileStep::Replace, errno);
  pending->folder = folder;
  pending->replaced = NameOf(path);
  InstallSignalHandlers();
  std::string name;
  int fd = CreateTemporary(folder, &name, &pending->slot);
  if (fd < 0) {
    int code = errno;
    CloseFolder(pending);
    return Fail(error, FileStep::Replace, code);
  }
  pending->temporary = name;

  bool written = WriteAll(pending->calls, fd, bytes, length) == 0 &&
                 (!exists || CopyOwnerAndMode(fd, status) == 0) && pending->calls.sync(fd) == 0;
  int code = errno;
  if (close(fd) != 0 && written) {
    written = false;
    code = errno;
  }
  if (!written) {
    RemoveTemporary(pending);
    CloseFolder(pending);
    return Fail(error, FileStep::Write, code);
  }
  pending->active = true;
  return 0;
}

int CommitReplacement(PendingReplacement* pending, FileError* error) {
  if (!pending->active) return Fail(error, FileStep::Open, EINVAL);
  if (pending->inPlace) {
    int fd = static_cast<int>(pending->inPlaceFile);
    int result = WriteAll(pending->calls, fd, pending->bytes, pending->length);
    int code = errno;
    if (pending->ownsInPlace && close(fd) != 0 && result == 0) {
      result = -1;
      code = errno;
    }
    pending->active = false;
    pending->ownsInPlace = false;
    pending->committed = result == 0;
    return result == 0 ? 0 : Fail(error, FileStep::Write, code);
  }
  int folder = static_cast<int>(pending->folder);
  {
    SignalsHeld held;
    if (pending->calls.rename(folder, pending->temporary, pending->replaced) != 0) {
      int code = errno;
      unlinkat(folder, pending->temporary.c_str(), 0);
      FreeSlot(pending->slot);
      pending->slot = -1;
      pending->active = false;
      CloseFolder(pending);
      return Fail(error, FileStep::Replace, code);
    }
    FreeSlot(pending->slot);
    pending->slot = -1;
  }
  pending->active = false;
  pending->committed = true;
  // The rename itself is only durable once the folder is; a file system that cannot sync a
  // folder says EINVAL, and has nothing more to do.
  int result = pending->calls.sync(folder) == 0 || errno == EINVAL ? 0 : -1;
  int code = errno;
  CloseFolder(pending);
  return result == 0 ? 0 : Fail(error, FileStep::Write, code);
}

void AbandonReplacement(PendingReplacement* pending) {
  if (pending->active && pending->inPlace && pending->ownsInPlace) {
    close(static_cast<int>(pending->inPlaceFile));
  }
  if (pending->active && !pending->inPlace) RemoveTemporary(pending);
  CloseFolder(pending);
  pending->active = false;
  pending->inPlace = false;
  pending->ownsInPlace = false;
  pending->inPlaceFile = -1;
}

bool IsTerminal(std::FILE* stream) { return isatty(fileno(stream)) == 1; }

}  // namespace pixmora
