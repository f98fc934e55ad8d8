// The file library on the file system it runs on (natively, or Wine's under ctest's emulator):
// one table of targets and what a replacement does to each.
#include "files/file_access.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/bitmap_builder.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace pixmora {
namespace {

namespace fs = std::filesystem;
using pixmora_test::ReadWholeFile;
using pixmora_test::WriteTempFile;

// Longer than kNew, so text written over the old file without cutting it would leave a tail that
// the comparison with kNew shows.
const std::string kOld = "old content, longer than the new one\n";
// The "\r\n" must arrive byte for byte: a write in text mode on Windows would turn these 5 bytes
// into 6.
const std::string kNew = "new\r\n";

// A missing file becomes a marker text, so a failed comparison prints "<missing>" beside the
// expected content. `exists` follows links, so a dangling link reads as missing too.
std::string FileText(const fs::path& path) {
  if (!fs::exists(path)) return "<missing>";
  std::vector<uint8_t> bytes = ReadWholeFile(path);
  return std::string(bytes.begin(), bytes.end());
}

// The text is made as "scratch" by WriteTempFile and then renamed to `path`, which replaces a file
// already there. Because it is a rename and not a copy, no "scratch" remains to turn up in the
// folder listings the tests compare. Both paths must lie on one file system.
void WriteText(const fs::path& path, const std::string& text) {
  std::vector<uint8_t> bytes(text.begin(), text.end());
  fs::path made = WriteTempFile("scratch", bytes);
  fs::rename(made, path);
}

// The order of a directory iterator is unspecified, so the names are sorted to be comparable with
// `==`. Links and subfolders count as names, and nothing below a subfolder is listed.
std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().u8string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Half of the bytes, then a full disk.
int64_t HalfThenFull(intptr_t file, const void* bytes, size_t length) {
  // Static, so the state runs on from call to call: with the 5 bytes of kNew the first call writes
  // 5 / 2 = 2 bytes and the second one fails. After such a pair the flag is false again, ready for
  // another use.
  static bool wroteHalf = false;
  wroteHalf = !wroteHalf;
#ifdef _WIN32
  if (!wroteHalf) {
    SetLastError(ERROR_DISK_FULL);
    return -1;
  }
  DWORD written = 0;
  WriteFile(reinterpret_cast<HANDLE>(file), bytes, static_cast<DWORD>(length / 2), &written,
            nullptr);
  return written;
#else
  if (!wroteHalf) {
    errno = ENOSPC;
    return -1;
  }
  return write(static_cast<int>(file), bytes, length / 2);
#endif
}

#ifdef _WIN32
// Sets the last error as a failing Windows call would, so that a code stands behind the -1.
int FailingSync(intptr_t) {
  SetLastError(ERROR_IO_DEVICE);
  return -1;
}

// Touches neither path, so the target keeps its old content and the temporary file is still there
// for the caller to remove.
int FailingRename(intptr_t, const fs::path&, const fs::path&) {
  SetLastError(ERROR_ACCESS_DENIED);
  return -1;
}
#else
// A descriptor that cannot be examined counts as no folder. The two failing syncs below use this
// to tell the temporary file's sync from the folder's.
bool IsFolder(intptr_t fd) {
  struct stat status = {};
  return fstat(static_cast<int>(fd), &status) == 0 && S_ISDIR(status.st_mode);
}

// fsync that fails with EIO for the temporary file, or for the folder after the rename.
int FailingFileSync(intptr_t fd) {
  // The folder is synced for real, so the failure can come from nothing but the file.
  if (IsFolder(fd)) return fsync(static_cast<int>(fd));
  errno = EIO;
  return -1;
}
int FailingFolderSync(intptr_t fd) {
  // The reverse: the file's sync really happens, and the error comes when the rename is already
  // done.
  if (!IsFolder(fd)) return fsync(static_cast<int>(fd));
  errno = EIO;
  return -1;
}

int FailingRename(intptr_t, const fs::path&, const fs::path&) {
  // EXDEV is what rename gives between two file systems. Nothing is moved, so an existing target
  // must still hold kOld afterwards.
  errno = EXDEV;
  return -1;
}

// Every other call interrupted by a signal before it writes anything; the others write one
// byte. All of it arrives.
int64_t InterruptedOneByteAtATime(intptr_t file, const void* bytes, size_t) {
  // The first call is interrupted, the second writes a byte, and so on: the 5 bytes of kNew take
  // 10 calls, which also leaves the flag as it was found.
  static bool interrupt = false;
  interrupt = !interrupt;
  if (interrupt) {
    errno = EINTR;
    return -1;
  }
  // The length is ignored, so the caller must have at least one byte left to write; a call for
  // zero bytes would still read one.
  return write(static_cast<int>(file), bytes, 1);
}
#endif

// What a row expects. The test derives from it the return value (-1 for kRefused and
// kReplacedNotDurable, otherwise 0), whether an error must be reported, and whether the new text
// must stand in the final file.
enum class Outcome {
  kReplaced,
  kInPlace,
  kRefused,
  kReplacedNotDurable,  // renamed, but the folder's sync failed: reported, the new text whole
};

// One row of the table: how to set up a target and what a replacement of it must do. `calls` holds
// the functions that stand in for system calls; left out, it injects nothing.
struct Target {
  const char* what;
  Outcome outcome;
  // Compared for outcomes that report an error; for the others the test expects FileStep::None
  // whatever stands here. The row of mode 0444 relies on that: it keeps Open even when root turns
  // it into kReplaced.
  FileStep step;  // of a refusal
  // Makes the target in `folder`; returns its path, or sets *skip to why the row cannot run.
  fs::path (*make)(const fs::path& folder, std::string* skip);
  FileCalls calls = {};
};

#ifndef _WIN32
// Also called while kTargets is being initialized, before any test runs, so it must not depend on
// anything a test sets up.
bool IsRoot() { return geteuid() == 0; }
#endif

// Other makers call this with a null `skip`, so it must not write through that pointer.
fs::path Existing(const fs::path& folder, std::string*) {
  WriteText(folder / "font.c", kOld);
  return folder / "font.c";
}

// Creates nothing: the row starts with an empty folder, and the replacement itself has to make the
// file.
fs::path NoneYet(const fs::path& folder, std::string*) { return folder / "font.c"; }

// A folder under the very name a file would have. The row expects the refusal at Open, and the
// type check afterwards demands that the folder is still one.
fs::path Folder(const fs::path& folder, std::string*) {
  fs::create_directory(folder / "font.c");
  return folder / "font.c";
}

// 255 bytes is the usual limit for a single name, so a temporary name made by lengthening the
// target's would fail here.
fs::path LongestName(const fs::path& folder, std::string*) {
  fs::path target = folder / std::string(255, 'n');
  WriteText(target, kOld);
  return target;
}

// The leftover carries the prefix and eight more characters, as a real temporary name does. It is
// part of the listing taken before the replacement, so the test also demands that it is still
// there afterwards.
fs::path BesideLeftover(const fs::path& folder, std::string*) {
  // What an earlier run killed outright may leave: it must never block this one.
  WriteText(folder / (std::string(kTemporaryPrefix) + "00000000"), "leftover");
  return Existing(folder, nullptr);
}

#ifdef _WIN32
fs::path ReadOnly(const fs::path& folder, std::string*) {
  fs::path target = Existing(folder, nullptr);
  SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY);
  return target;
}

// Lies outside the row's folder. The test therefore skips its type check for this name, and the
// folder's listing stays empty before and after.
fs::path NulDevice(const fs::path&, std::string*) { return "NUL"; }

// Makes nothing and gives a reason, so the row is printed as skipped and its expected outcome is
// never looked at.
fs::path Unavailable(const fs::path&, std::string* skip) {
  *skip = "not on Windows: symbolic links, device nodes, FIFOs and file modes are POSIX rows";
  return {};
}
#else
// chmod sets the mode exactly as given, where a mode passed on creation would first lose the bits
// of the umask.
fs::path WithMode(const fs::path& folder, mode_t mode) {
  fs::path target = Existing(folder, nullptr);
  chmod(target.c_str(), mode);
  return target;
}
fs::path Mode0600(const fs::path& folder, std::string*) { return WithMode(folder, 0600); }
fs::path Mode0644(const fs::path& folder, std::string*) { return WithMode(folder, 0644); }
fs::path Mode0444(const fs::path& folder, std::string*) { return WithMode(folder, 0444); }
fs::path Mode0777(const fs::path& folder, std::string*) { return WithMode(folder, 0777); }
fs::path Mode4755(const fs::path& folder, std::string*) { return WithMode(folder, 04755); }
fs::path Mode7777(const fs::path& folder, std::string*) { return WithMode(folder, 07777); }

// Owner and group both change, so the later checks of st_uid and st_gid show whether a new file
// made by root was given back to the old file's owner.
fs::path OtherOwner(const fs::path& folder, std::string* skip) {
  if (!IsRoot()) *skip = "needs root to give a file to another user";
  fs::path target = WithMode(folder, 0640);
  if (chown(target.c_str(), 65534, 65534) != 0) *skip = "chown failed";
  return target;
}

// Two hops: link2.c leads to link.c, and that to real/font.c. The link texts are relative, so they
// count from the link's own folder and not from the working directory. The file lies in another
// folder than the links, which lets the test see that both links and "real" gain no extra names.
fs::path Link(const fs::path& folder, std::string*) {
  fs::create_directory(folder / "real");
  WriteText(folder / "real" / "font.c", kOld);
  fs::create_symlink("real/font.c", folder / "link.c");
  fs::create_symlink("link.c", folder / "link2.c");
  return folder / "link2.c";
}

// "real" exists but holds no font.c, so the replacement has to create the file where the link
// points and leave the link itself alone.
fs::path DanglingLink(const fs::path& folder, std::string*) {
  fs::create_directory(folder / "real");
  fs::create_symlink("real/font.c", folder / "link.c");
  return folder / "link.c";
}

// Makes a private device node in the row's folder. Should a replacement rename a file over it,
// this copy is lost and not the system's own device.
fs::path Node(const fs::path& folder, std::string* skip, unsigned minor) {
  fs::path target = folder / "device";
  if (mknod(target.c_str(), S_IFCHR | 0666, makedev(1, minor)) != 0) {
    *skip = std::string("mknod needs root (CAP_MKNOD): ") + std::strerror(errno);
  }
  return target;
}
// On Linux, character device 1:3 is the null device, which accepts every write, and 1:7 below is
// the full device, whose writes fail with ENOSPC.
fs::path NullNode(const fs::path& folder, std::string* skip) { return Node(folder, skip, 3); }
fs::path FullNode(const fs::path& folder, std::string* skip) { return Node(folder, skip, 7); }

// A file opened for appending, named by its descriptor: /proc/self/fd/N is not reopened (which
// would write from its start) but written through N.
int g_appendFd = -1;
fs::path AppendDescriptor(const fs::path& folder, std::string*) {
  WriteText(folder / "log", kOld);
  // With O_APPEND the kernel puts each write at the end, so the log must finally read kOld + kNew.
  // The descriptor stays open after this returns; the test closes it at the end of the row.
  g_appendFd = open((folder / "log").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  return "/proc/self/fd/" + std::to_string(g_appendFd);
}

fs::path Unavailable(const fs::path&, std::string* skip) {
  *skip = "Windows row: read-only attribute and NUL";
  return {};
}
#endif

// The injected functions stand in the order write, sync, rename, with nullptr holding the place of
// one that is not replaced. Each row gets a fresh folder, so rows may be added or moved freely.
// The table is not a compile-time constant, as one outcome asks IsRoot.
const Target kTargets[] = {
    {"no file yet", Outcome::kReplaced, FileStep::None, NoneYet},
    {"regular file", Outcome::kReplaced, FileStep::None, Existing},
    {"name of 255 bytes", Outcome::kReplaced, FileStep::None, LongestName},
    {"leftover temporary name beside it", Outcome::kReplaced, FileStep::None, BesideLeftover},
    {"folder", Outcome::kRefused, FileStep::Open, Folder},
    {"short write, then a full disk", Outcome::kRefused, FileStep::Write, Existing, {HalfThenFull}},
    {"rename over the target refused",
     Outcome::kRefused,
     FileStep::Replace,
     Existing,
     {nullptr, nullptr, FailingRename}},
    {"rename to a new name refused",
     Outcome::kRefused,
     FileStep::Replace,
     NoneYet,
     {nullptr, nullptr, FailingRename}},
#ifdef _WIN32
    {"flush of the temporary file fails",
     Outcome::kRefused,
     FileStep::Write,
     Existing,
     {nullptr, FailingSync}},
    {"read-only attribute", Outcome::kRefused, FileStep::Open, ReadOnly},
    {"NUL", Outcome::kInPlace, FileStep::None, NulDevice},
    {"symbolic link", Outcome::kReplaced, FileStep::None, Unavailable},
#else
    {"mode 0600", Outcome::kReplaced, FileStep::None, Mode0600},
    {"mode 0644", Outcome::kReplaced, FileStep::None, Mode0644},
    // Only root may write a file of mode 0444; everyone else is refused.
    {"mode 0444", IsRoot() ? Outcome::kReplaced : Outcome::kRefused, FileStep::Open, Mode0444},
    // The nine permission bits are kept; set-user-ID, set-group-ID and sticky are not.
    {"mode 0777", Outcome::kReplaced, FileStep::None, Mode0777},
    {"mode 4755", Outcome::kReplaced, FileStep::None, Mode4755},
    {"mode 7777", Outcome::kReplaced, FileStep::None, Mode7777},
    {"writes interrupted by a signal",
     Outcome::kReplaced,
     FileStep::None,
     Existing,
     {InterruptedOneByteAtATime}},
    {"fsync of the temporary file fails",
     Outcome::kRefused,
     FileStep::Write,
     Existing,
     {nullptr, FailingFileSync}},
    {"fsync of the folder fails",
     Outcome::kReplacedNotDurable,
     FileStep::Write,
     Existing,
     {nullptr, FailingFolderSync}},
    {"another user's file", Outcome::kReplaced, FileStep::None, OtherOwner},
    {"symbolic link to a link to a file", Outcome::kReplaced, FileStep::None, Link},
    {"dangling symbolic link", Outcome::kReplaced, FileStep::None, DanglingLink},
    {"character device (null)", Outcome::kInPlace, FileStep::None, NullNode},
    {"character device (full)", Outcome::kRefused, FileStep::Write, FullNode},
    {"descriptor of a file opened for appending", Outcome::kInPlace, FileStep::None,
     AppendDescriptor},
    {"read-only attribute", Outcome::kRefused, FileStep::Open, Unavailable},
#endif
};

// The file a target finally stands for, after links.
fs::path FinalFile(const fs::path& target) {
  std::error_code error;
  fs::path path = target;
  // symlink_status looks at the link itself and gives "not found" for a missing path, so a
  // dangling link ends at the name it points to. The bound of 10 ends the loop for links that form
  // a circle.
  for (int i = 0; i < 10 && fs::is_symlink(fs::symlink_status(path, error)); ++i) {
    // A relative link text is resolved from the link's folder. An absolute one, as read from
    // /proc/self/fd/N, replaces the whole path, because `/` drops its left side then.
    path = path.parent_path() / fs::read_symlink(path, error);
  }
  return path;
}

// For each row: make the target in an empty folder, record names, type and status, replace, and
// compare with what was recorded. The checks use EXPECT, so one failing row does not keep the
// later ones from running.
TEST(ReplaceWholeFile, TableOfTargets) {
  for (const Target& target : kTargets) {
    SCOPED_TRACE(target.what);
    // The placeholder is written just to learn the test's temporary folder. The row works in a
    // subfolder, so the placeholder stays out of its listings.
    fs::path folder = WriteTempFile("placeholder", {}).parent_path() / "row";
    pixmora_test::RemoveTree(folder);
    fs::create_directory(folder);
    std::string skip;
    fs::path path = target.make(folder, &skip);
    // GTEST_SKIP would end the whole test here and drop the remaining rows, so the skip is printed
    // by hand. The next row's RemoveTree clears what this one made.
    if (!skip.empty()) {
      std::printf("[ SKIPPED  ] row \"%s\": %s\n", target.what, skip.c_str());
      continue;
    }
    std::vector<std::string> namesBefore = NamesIn(folder);
    fs::path final = FinalFile(path);
    // False for folders and devices as well as for missing files, so the checks of old text, mode,
    // owner and inode apply to regular files alone.
    bool existed = fs::exists(final) && fs::is_regular_file(final);
    fs::file_status statusBefore = fs::symlink_status(path);
#ifndef _WIN32
    struct stat before = {};
    // Fails when there is no file yet and leaves zeros, which are read below just where `existed`
    // is true.
    stat(final.c_str(), &before);
#endif

    FileError error;
    int result = ReplaceWholeFile(path, kNew.data(), kNew.size(), &error, target.calls);

    const bool reported =
        target.outcome == Outcome::kRefused || target.outcome == Outcome::kReplacedNotDurable;
    const bool replaced =
        target.outcome == Outcome::kReplaced || target.outcome == Outcome::kReplacedNotDurable;
    EXPECT_EQ(result, reported ? -1 : 0) << error.reason;
    EXPECT_EQ(error.step, reported ? target.step : FileStep::None);
    if (reported) {
      EXPECT_FALSE(error.reason.empty());
    }
    // Never a temporary file left, never a node replaced.
    std::vector<std::string> namesAfter = NamesIn(folder);
    // A new file adds its own name to the expected list: for "no file yet" the empty list becomes
    // {"font.c"}. Through the dangling link the new file lands in "real" instead, and the check of
    // that folder covers it.
    if (replaced && !existed && final.parent_path() == folder) {
      namesBefore.push_back(final.filename().u8string());
      std::sort(namesBefore.begin(), namesBefore.end());
    }
    EXPECT_EQ(namesAfter, namesBefore);
    if (fs::is_directory(folder / "real")) {
      EXPECT_EQ(NamesIn(folder / "real"),
                std::vector<std::string>{"font.c"});  // the link's file, nothing else
    }
    if (path != "NUL") {
      // What stood at the path keeps its type, so a link is still a link. Where nothing stood, a
      // regular file must appear after a replacement, and still nothing after a refusal.
      EXPECT_EQ(fs::symlink_status(path).type(), fs::exists(statusBefore) ? statusBefore.type()
                                                 : replaced               ? fs::file_type::regular
                                                            : fs::file_type::not_found);
    }
    switch (target.outcome) {
      case Outcome::kReplaced:
      case Outcome::kReplacedNotDurable:
        EXPECT_EQ(FileText(final), kNew);
        break;
      case Outcome::kRefused:
        // A folder, a device or a name not yet used has no old text to compare.
        if (existed) {
          EXPECT_EQ(FileText(final), kOld);
        }
        break;
      // A device gives nothing back to read; the appended log is checked further down.
      case Outcome::kInPlace:
        break;
    }
#ifndef _WIN32
    struct stat after = {};
    stat(final.c_str(), &after);
    if (replaced && existed) {
      // Masks out the three special bits and keeps the file type: 04755 must become 0755, and
      // 07777 must become 0777.
      EXPECT_EQ(after.st_mode, before.st_mode & ~mode_t{07000});
      EXPECT_EQ(after.st_uid, before.st_uid);
      EXPECT_EQ(after.st_gid, before.st_gid);
      EXPECT_NE(after.st_ino, before.st_ino);  // a new file, renamed over the old one
    }
    if (replaced && !existed) {
      // The mask can be read only by setting it, so it is set to 0 and put back at once. With a
      // mask of 022 the new file must have 0666 & ~022 = 0644.
      mode_t mask = umask(0);
      umask(mask);
      EXPECT_EQ(after.st_mode & 07777, 0666 & ~mask);
    }
    if (g_appendFd >= 0) {
      close(g_appendFd);
      // Back to -1, or the following rows would close a stale descriptor and look for a log they
      // never made.
      g_appendFd = -1;
      EXPECT_EQ(FileText(folder / "log"), kOld + kNew);
    }
    chmod(folder.c_str(), 0755);
#else
    // Windows does not delete a file with the read-only attribute, so it is cleared before the
    // folder is removed.
    SetFileAttributesW(final.c_str(), FILE_ATTRIBUTE_NORMAL);
#endif
    pixmora_test::RemoveTree(folder);
  }
}

#ifndef _WIN32
// Runs a replacement as the unprivileged user 65534 in a child process; the step that failed,
// or 0 for success.
int ReplaceAsOtherUser(const fs::path& target) {
  // The change of user happens in a child because a process that gives up root this way cannot
  // take it back; the parent stays root for the remaining cases.
  pid_t child = fork();
  if (child == 0) {
    // The group goes first: once setuid has dropped root, setgid would be refused.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(100);
    FileError error;
    int result = ReplaceWholeFile(target, kNew.data(), kNew.size(), &error);
    // _exit skips the exit handlers and the output buffers copied from the parent, so no test
    // output appears twice. The step travels as an exit status, which keeps 8 bits, and must not
    // be 0 for a failure.
    _exit(result == 0 ? 0 : static_cast<int>(error.step));
  }
  int status = 0;
  waitpid(child, &status, 0);
  // An exit status lies in 0 to 255, so -1 for a child ended by a signal cannot be taken for one.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ReplaceWholeFile, AUserWhoMayNotWriteIsRefusedAndTheFileStays) {
  if (!IsRoot()) GTEST_SKIP() << "needs root to act as another user";
  fs::path base = WriteTempFile("placeholder", {}).parent_path();
  // User 65534 needs search permission on the folders above the target; without it all cases would
  // fail on the way there, and not for the reason under test.
  chmod(base.c_str(), 0755);
  chmod(base.parent_path().c_str(), 0755);
  struct Case {
    const char* what;
    mode_t folderMode;
    uid_t fileOwner;
    mode_t fileMode;
    int step;
  };
  // The folder belongs to the user: the rename alone would succeed, so the file's own mode
  // must refuse. Then a folder the user may not write: no temporary file can be made.
  const Case cases[] = {
      {"file not writable, folder writable", 0755, 0, 0644, static_cast<int>(FileStep::Open)},
      {"file writable, read-only folder", 0555, 65534, 0644, static_cast<int>(FileStep::Replace)},
      {"both writable", 0755, 65534, 0600, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path folder = base / "user";
    pixmora_test::RemoveTree(folder);
    fs::create_directory(folder);
    fs::path target = folder / "font.c";
    WriteText(target, kOld);
    ASSERT_EQ(chown(target.c_str(), c.fileOwner, c.fileOwner), 0);
    ASSERT_EQ(chmod(target.c_str(), c.fileMode), 0);
    ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chmod(folder.c_str(), c.folderMode), 0);
    // In the second case the user owns the file and may open it, but mode 0555 lets nobody but
    // root create a name beside it, hence the step Replace and not Open.
    EXPECT_EQ(ReplaceAsOtherUser(target), c.step);
    EXPECT_EQ(FileText(target), c.step == 0 ? kNew : kOld);
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"font.c"});
    chmod(folder.c_str(), 0755);
  }
}

TEST(ReplaceWholeFile, FileSizeLimitIsAFullDisk) {
  // ulimit -f: the write fails with EFBIG once SIGXFSZ is ignored, as the converter does.
  fs::path folder = WriteTempFile("placeholder", {}).parent_path();
  fs::path target = folder / "font.c";
  WriteText(target, kOld);
  std::string big(100000, 'x');
  struct rlimit old;
  getrlimit(RLIMIT_FSIZE, &old);
  struct rlimit limited = old;
  // Just the soft limit is lowered. The hard one stays, so the old value can be restored without
  // privileges. The 100000 bytes go well past 4096, so the failure comes partway through the file.
  limited.rlim_cur = 4096;
  // By default SIGXFSZ ends the process, and the write would never return its EFBIG.
  void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  FileError error;
  int result = ReplaceWholeFile(target, big.data(), big.size(), &error);
  // Restored before the checks, since the limit holds for the whole process and could also cut off
  // a log that the test output goes to.
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(error.step, FileStep::Write);
  EXPECT_EQ(error.reason, std::strerror(EFBIG));
  EXPECT_EQ(FileText(target), kOld);
  EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{"font.c", "placeholder"}));
}

TEST(ReplaceWholeFile, PathAtTheSystemLimit) {
  // An absolute path of PATH_MAX - 1 bytes, in folders of the longest names: the temporary file
  // is made relative to the folder, so it works as the target's own path does.
  fs::path base = WriteTempFile("placeholder", {}).parent_path() / "deep";
  fs::path folder = base;
  while (folder.string().size() + 1 + 255 + 1 + 10 < PATH_MAX - 1) folder /= std::string(255, 'd');
  // PATH_MAX counts the closing zero, so PATH_MAX - 1 bytes is the longest usable path; one more
  // byte goes to the slash before the file name.
  size_t rest = PATH_MAX - 1 - folder.string().size() - 1;
  // The remainder can be slightly too long for one name. With PATH_MAX 4096 and a folder of 3830
  // bytes, rest is 264: a further folder of 264 - 11 = 253 bytes then leaves exactly 10 for the
  // file name.
  if (rest > 255) {
    folder /= std::string(rest - 1 - 10, 'e');
    rest = PATH_MAX - 1 - folder.string().size() - 1;
  }
  fs::create_directories(folder);
  fs::path target = folder / std::string(rest, 'f');
  ASSERT_EQ(target.string().size(), static_cast<size_t>(PATH_MAX - 1));
  FileError error;
  ASSERT_EQ(ReplaceWholeFile(target, kNew.data(), kNew.size(), &error), 0) << error.reason;
  EXPECT_EQ(FileText(target), kNew);
  EXPECT_EQ(NamesIn(folder).size(), 1u);
  pixmora_test::RemoveTree(base);
}

TEST(ReplacementInTwoPhases, NothingIsReplacedBeforeTheCommitAndAbandoningLeavesNothing) {
  fs::path folder = WriteTempFile("placeholder", {}).parent_path();
  WriteText(folder / "a.h", kOld);
  FileError error;
  {
    // Both live in an inner block, so that their destructors have run before the last listing.
    // There the uncommitted one must have taken its temporary file with it, and a.c must never
    // have appeared.
    PendingReplacement header;
    PendingReplacement source;
    ASSERT_EQ(PrepareReplacement(folder / "a.h", kNew.data(), kNew.size(), &header, &error), 0);
    ASSERT_EQ(PrepareReplacement(folder / "a.c", kNew.data(), kNew.size(), &source, &error), 0);
    EXPECT_EQ(FileText(folder / "a.h"), kOld);
    EXPECT_EQ(NamesIn(folder).size(), 4u);  // a.h, placeholder and two temporary files
    EXPECT_EQ(CommitReplacement(&header, &error), 0);
    EXPECT_EQ(FileText(folder / "a.h"), kNew);
    // `source` goes out of scope uncommitted.
  }
  EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{"a.h", "placeholder"}));
}
#endif

// `.pxm` and eight characters of 0-9 and a-z, as the README documents them.
bool IsTemporaryName(const std::string& name) {
  // Four characters of prefix and eight more make 12, as in ".pxm0a9z1b2c". Capitals do not pass.
  if (name.size() != 12 || name.compare(0, 4, ".pxm") != 0) return false;
  for (size_t i = 4; i < name.size(); ++i) {
    char c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) return false;
  }
  return true;
}

TEST(ReplacementInTwoPhases, EightMayBePendingUnderNamesOfThePatternAndANinthIsRefused) {
  fs::path folder = WriteTempFile("placeholder", {}).parent_path() / "pending";
  pixmora_test::RemoveTree(folder);
  fs::create_directory(folder);
  FileError error;
  {
    // Nine slots for eight that may be pending: the last is for the attempt that must fail.
    PendingReplacement pending[9];
    std::vector<std::string> temporaries;
    for (int i = 0; i < 8; ++i) {
      // None of these targets exists or is committed, so the folder's listing must consist of the
      // temporary names alone.
      fs::path target = folder / ("font" + std::to_string(i) + ".c");
      ASSERT_EQ(PrepareReplacement(target, kNew.data(), kNew.size(), &pending[i], &error), 0)
          << i << ": " << error.reason;
      temporaries.push_back(pending[i].temporary.filename().u8string());
      EXPECT_TRUE(IsTemporaryName(temporaries.back())) << temporaries.back();
    }
    std::sort(temporaries.begin(), temporaries.end());
    EXPECT_EQ(NamesIn(folder), temporaries);  // eight different names, nothing else
    EXPECT_EQ(PrepareReplacement(folder / "font8.c", kNew.data(), kNew.size(), &pending[8], &error),
              -1);
    EXPECT_EQ(error.step, FileStep::Replace);
    // The refused ninth must leave no file behind and must not disturb the eight.
    EXPECT_EQ(NamesIn(folder), temporaries);
    // All of them go out of scope uncommitted.
  }
  EXPECT_EQ(NamesIn(folder), std::vector<std::string>{});
  pixmora_test::RemoveTree(folder);
}

// On Windows an open fails if it does not share the access another handle already holds. The held
// handle may write, so the reader must itself allow others to write.
TEST(ReadFilePrefix, ReadsWhileAnotherHolderWritesAndMayDelete) {
  fs::path path = WriteTempFile("held.bmp", {'B', 'M', 1, 2, 3});
#ifdef _WIN32
  // An editor that keeps the file open for writing, sharing reading, writing and deletion.
  HANDLE held = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
#endif
  // One byte shorter than the 5-byte file, so the read must stop at the buffer's end and report 4,
  // without treating the rest as an error.
  uint8_t buffer[4];
  size_t count = 0;
  FileError error;
  EXPECT_EQ(ReadFilePrefix(path, buffer, sizeof buffer, &count, &error), 0) << error.reason;
  EXPECT_EQ(count, 4u);
  EXPECT_EQ(std::string(buffer, buffer + 4), std::string("BM\x01\x02"));
#ifdef _WIN32
  CloseHandle(held);
#endif
  EXPECT_EQ(ReadFilePrefix(path.parent_path() / "none.bmp", buffer, 4, &count, &error), -1);
  EXPECT_EQ(error.step, FileStep::Open);
}

}  // namespace
}  // namespace pixmora
