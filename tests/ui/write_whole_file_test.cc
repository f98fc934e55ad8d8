// The save's file work under Windows (or Wine): what ends up on disk after every outcome.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/cp932_text.h"
#include "tests/ui/folder_names-win32.h"
#include "ui/file_choice-win32.h"

namespace pixmora {
namespace {

// A fresh folder of the test's own in the temporary folder, removed with everything in it.
class SaveFolder {
 public:
  // The process id keeps test programs that run at the same time apart. Remove comes before the
  // creation to clear what an earlier run with the same id may have left. The path ends in a
  // backslash, so file names are simply appended.
  explicit SaveFolder(const std::wstring& name) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    path_ = std::wstring(temp) + name + L"-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
    Remove();
    CreateDirectoryW(path_.c_str(), nullptr);
  }
  ~SaveFolder() { Remove(); }

  std::wstring File(const std::wstring& name) const { return path_ + name; }

  // The names in the folder, sorted.
  std::vector<std::wstring> Names() const { return NamesIn(path_); }

 private:
  // The attribute is reset first because DeleteFileW refuses read-only files. It also fails on a
  // folder, which RemoveDirectoryW then takes, but only when that is empty, so tests may nest no
  // deeper than one empty folder.
  void Remove() {
    for (const std::wstring& name : Names()) {
      std::wstring file = path_ + name;
      SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (!DeleteFileW(file.c_str())) RemoveDirectoryW(file.c_str());
    }
    RemoveDirectoryW(path_.c_str());
  }

  std::wstring path_;
};

// Returns void because the ASSERT macros need it. A failure ends only this helper, and the calling
// test goes on. CREATE_ALWAYS empties a file that already exists.
void WriteFileBytes(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
  ASSERT_EQ(written, bytes.size());
  CloseHandle(file);
}

// The file's bytes, or "<missing>" when it cannot be read.
std::string ReadFileBytes(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "<missing>";
  std::string bytes(GetFileSize(file, nullptr), '\0');
  DWORD read = 0;
  if (!bytes.empty()) ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr);
  CloseHandle(file);
  // Cuts the text to what was really read, so a failed or short read cannot pass for a file full
  // of zeros.
  bytes.resize(read);
  return bytes;
}

// Shift_JIS text with CR LF line ends, 0x5C second bytes (表, ソ) and no terminator.
const std::string kNewText = "/* \x95\x5C\x8E\xA6 \x83\x5C\x81\x5B\x83\x58 */\r\n\t0x00,\r\n};\r\n";
// The length also ensures that old and new content cannot be mistaken for each other by size.
const std::string kOldText(5000, 'o');  // longer than the new text, so a leftover tail shows

// Writes nothing, and reports failure through the result as well as the last error.
int64_t FailingWrite(intptr_t, const void*, size_t) {
  SetLastError(ERROR_DISK_FULL);
  return -1;
}

// What a full disk does: part of the bytes written, success reported.
int64_t ShortWrite(intptr_t file, const void* bytes, size_t length) {
  DWORD written = 0;
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the library hands back the handle it was given.
  WriteFile(reinterpret_cast<HANDLE>(file), bytes, static_cast<DWORD>(length / 2), &written,
            nullptr);
  // Half the length and not negative, so the loss shows only when the count is compared with the
  // length asked for.
  return written;
}

// Its row leaves the write call to the system, so the new bytes are really written before this
// failure.
int FailingSync(intptr_t) {
  SetLastError(ERROR_IO_DEVICE);
  return -1;
}

// Moves nothing and ignores both paths, so the target stays as it was before the save.
int FailingRename(intptr_t, const std::filesystem::path&, const std::filesystem::path&) {
  SetLastError(ERROR_ACCESS_DENIED);
  return -1;
}

TEST(ReplaceFileContent, WritesANewFileWithExactlyTheBytes) {
  SaveFolder folder(L"pixmora-save-new");
  std::wstring target = folder.File(L"font.c");
  const char* failure = nullptr;
  ASSERT_EQ(ReplaceFileContent(target.c_str(), kNewText.data(), kNewText.size(), &failure), 0);
  EXPECT_EQ(ReadFileBytes(target), kNewText);
  // The list of names also shows that the save leaves no second file in the folder.
  EXPECT_EQ(folder.Names(), std::vector<std::wstring>{L"font.c"});
}

TEST(ReplaceFileContent, ReplacesALongerFileWhole) {
  SaveFolder folder(L"pixmora-save-replace");
  std::wstring target = folder.File(L"font.c");
  WriteFileBytes(target, kOldText);
  const char* failure = nullptr;
  ASSERT_EQ(ReplaceFileContent(target.c_str(), kNewText.data(), kNewText.size(), &failure), 0);
  EXPECT_EQ(ReadFileBytes(target), kNewText);
  // If the attributes cannot be read, the call returns a value with all bits set, and this check
  // fails too.
  EXPECT_EQ(GetFileAttributesW(target.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
  EXPECT_EQ(folder.Names(), std::vector<std::wstring>{L"font.c"});
}

TEST(ReplaceFileContent, WritesThroughAJapaneseFolderName) {
  // Both names contain characters whose second byte in code page 932 is 0x5C, so a path handled as
  // bytes in that code page could be split inside them.
  SaveFolder folder(L"pixmora-save-表示");
  std::wstring target = folder.File(L"ソース.c");
  const char* failure = nullptr;
  ASSERT_EQ(ReplaceFileContent(target.c_str(), kNewText.data(), kNewText.size(), &failure), 0);
  EXPECT_EQ(ReadFileBytes(target), kNewText);
  EXPECT_EQ(folder.Names(), std::vector<std::wstring>{L"ソース.c"});
}

// What stands at or around the target before the save starts.
enum class Obstacle { None, NoTarget, ReadOnly, HeldOpen, TargetIsFolder, MissingFolder };

struct FailedSave {
  const char* what;
  Obstacle obstacle;
  // Filled in the order write, flush, rename, so {FailingWrite} replaces only the first.
  FileCalls calls;      // null members: the system's
  const char* failure;  // the text the box shows, as written
};

// A failed write or flush expects the text for a write error. A refused rename and the obstacles
// set up on disk expect the one for an open error.
const FailedSave kFailedSaves[] = {
    {"write call fails", Obstacle::None, {FailingWrite}, "ﾌｧｲﾙﾗｲﾄｴﾗｰ"},
    {"short write reported as success", Obstacle::None, {ShortWrite}, "ﾌｧｲﾙﾗｲﾄｴﾗｰ"},
    {"short write to a new name", Obstacle::NoTarget, {ShortWrite}, "ﾌｧｲﾙﾗｲﾄｴﾗｰ"},
    {"flush to the disk fails", Obstacle::None, {nullptr, FailingSync}, "ﾌｧｲﾙﾗｲﾄｴﾗｰ"},
    {"rename over the target refused",
     Obstacle::None,
     {nullptr, nullptr, FailingRename},
     "ﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ"},
    {"rename to a new name refused",
     Obstacle::NoTarget,
     {nullptr, nullptr, FailingRename},
     "ﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ"},
    {"target marked read-only", Obstacle::ReadOnly, {}, "ﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ"},
    {"target held open without sharing", Obstacle::HeldOpen, {}, "ﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ"},
    {"target is a folder", Obstacle::TargetIsFolder, {}, "ﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ"},
    {"folder does not exist", Obstacle::MissingFolder, {}, "ﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ"},
};

TEST(ReplaceFileContent, FailedSavesLeaveTheOldFileAndNothingElse) {
  for (const FailedSave& save : kFailedSaves) {
    SCOPED_TRACE(save.what);
    // Each row starts in an empty folder: the destructor removes it at the end of the pass, so the
    // name can be used again.
    SaveFolder folder(L"pixmora-save-failed");
    std::wstring target = folder.File(L"font.c");
    std::vector<std::wstring> namesBefore;
    HANDLE held = INVALID_HANDLE_VALUE;
    switch (save.obstacle) {
      case Obstacle::None:
      case Obstacle::ReadOnly:
      case Obstacle::HeldOpen:
        WriteFileBytes(target, kOldText);
        break;
      case Obstacle::NoTarget:
        break;
      case Obstacle::TargetIsFolder:
        ASSERT_TRUE(CreateDirectoryW(target.c_str(), nullptr));
        break;
      case Obstacle::MissingFolder:
        // The folder "missing" is never created, so the save has no place to put a file.
        target = folder.File(L"missing\\font.c");
        break;
    }
    if (save.obstacle == Obstacle::ReadOnly) {
      ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY));
    }
    if (save.obstacle == Obstacle::HeldOpen) {
      // Share mode 0 refuses other attempts to open the file for reading, writing or deletion
      // while this handle is open.
      held = CreateFileW(target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
      ASSERT_NE(held, INVALID_HANDLE_VALUE);
    }
    // Taken once the obstacle is in place, so a folder at the target counts as present before the
    // save.
    namesBefore = folder.Names();

    const char* failure = nullptr;
    EXPECT_EQ(
        ReplaceFileContent(target.c_str(), kNewText.data(), kNewText.size(), &failure, save.calls),
        -1);
    // Must be fatal, because the next line builds a string from the pointer.
    ASSERT_NE(failure, nullptr);
    // The table holds UTF-8, while the save reports its text in code page 932.
    EXPECT_EQ(std::string(failure), pixmora_test::Cp932FromUtf8(save.failure));
    // Must come before the content check: while this handle is open, ReadFileBytes could not open
    // the file and would give "<missing>". The folder's removal needs it closed too.
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    EXPECT_EQ(folder.Names(), namesBefore);
    bool hadOldFile = save.obstacle == Obstacle::None || save.obstacle == Obstacle::ReadOnly ||
                      save.obstacle == Obstacle::HeldOpen;
    // Equal names do not prove equal content, so the old bytes are compared as well. The other
    // obstacles have no old file to read.
    if (hadOldFile) {
      EXPECT_EQ(ReadFileBytes(target), kOldText);
    }
  }
}

}  // namespace
}  // namespace pixmora
