#include "ui/file_choice-win32.h"

#include <shlwapi.h>

#include <cstring>
#include <cwchar>
#include <filesystem>

#include "core/messages.h"
#include "files/file_access.h"
#include "ui/path_parts.h"
#include "ui/text-win32.h"

namespace pixmora {

wchar_t g_openDirectory[kPathCapacity] = L"C:\\";
wchar_t g_saveDirectory[kPathCapacity] = L"C:\\";

namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows paths are UTF-16");

struct FileDialogSettings {
  const wchar_t* filter;  // description and pattern, each zero-terminated, then one more zero
  const wchar_t* title;
  const wchar_t* defaultExtension;
  DWORD flags;
  BOOL(WINAPI* show)(LPOPENFILENAMEW);
};

// The read-only box stays visible (no OFN_HIDEREADONLY) and its state is not used; the save
// dialog asks nothing about existing files, SaveFontSource does.
const FileDialogSettings kOpenSettings = {L"Bitmap Files(*.bmp)\0*.bmp\0",
                                          L"ビットマップファイル読込み", L"bmp", OFN_FILEMUSTEXIST,
                                          GetOpenFileNameW};
const FileDialogSettings kSaveSettings = {L"Font File(*.c)\0*.c\0", L"Pixmoraファイル書込み", L"c",
                                          0, GetSaveFileNameW};

// ｴﾗｰ (error)
const wchar_t kFileErrorCaption[] = L"ｴﾗｰ";

PathParts SplitWidePath(const wchar_t* path) {
  return SplitPath(std::u16string_view(reinterpret_cast<const char16_t*>(path)));
}

// Copies `count` characters of `text` and a terminator; `out` holds at least `count` + 1.
void CopyText(wchar_t* out, const wchar_t* text, size_t count) {
  std::wmemcpy(out, text, count);
  out[count] = L'\0';
}

}  // namespace

int ChooseFile(HWND owner, FileKind kind, ChosenFile* chosen) {
  const FileDialogSettings& settings = kind == FileKind::Open ? kOpenSettings : kSaveSettings;
  wchar_t* directory = kind == FileKind::Open ? g_openDirectory : g_saveDirectory;
  wchar_t path[kPathCapacity] = L"";

  OPENFILENAMEW dialog;
  std::memset(&dialog, 0, sizeof dialog);
  // The older, shorter form of the record: no places bar, and no hook or template either.
  dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400W;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = settings.filter;
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = path;
  dialog.nMaxFile = static_cast<DWORD>(kPathCapacity);
  dialog.lpstrInitialDir = directory;
  dialog.lpstrTitle = settings.title;
  dialog.Flags = settings.flags;
  dialog.lpstrDefExt = settings.defaultExtension;
  if (!settings.show(&dialog)) return -1;

  CopyText(chosen->path, path, std::wcslen(path));
  chosen->parts = SplitWidePath(chosen->path);
  CopyText(directory, chosen->path, chosen->parts.directoryEnd);
  return 0;
}

int OpenBitmap(HWND owner, ImageBuffer* image, ChosenFile* chosen) {
  if (ChooseFile(owner, FileKind::Open, chosen) != 0) return -1;
  FileError error;
  if (LoadImageFile(std::filesystem::path(chosen->path), image, &error) != 0) {
    ShowMessage(owner, FileStepTextCp932(error.step), kFileErrorCaption);
    return -1;
  }
  return 0;
}

int SaveFontSource(HWND owner, const FontSourceText& source, ChosenFile* chosen) {
  if (ChooseFile(owner, FileKind::Save, chosen) != 0) return -1;
  size_t length = std::strlen(source.bytes);
  if (PathFileExistsW(chosen->path)) {
    // 上書きしても良いですか？ (may I overwrite?), then the file's name on a line of its own.
    static const wchar_t kQuestion[] = L"上書きしても良いですか？\n";
    wchar_t text[sizeof kQuestion / sizeof kQuestion[0] + kPathCapacity];
    size_t questionLength = std::wcslen(kQuestion);
    CopyText(text, kQuestion, questionLength);
    CopyText(text + questionLength, chosen->Name(), std::wcslen(chosen->Name()));
    int answer =
        MessageBoxW(owner, text, L"File Exist", MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2);
    if (answer != IDOK) return -1;
  }
  return WriteWholeFile(owner, chosen->path, source.bytes, length);
}

int WriteWholeFile(HWND owner, const wchar_t* path, const char* bytes, size_t length) {
  const char* failure = nullptr;
  if (ReplaceFileContent(path, bytes, length, &failure) != 0) {
    ShowMessage(owner, failure, kFileErrorCaption);
    return -1;
  }
  return 0;
}

int ReplaceFileContent(const wchar_t* path, const char* bytes, size_t length, const char** failure,
                       const FileCalls& calls) {
  FileError error;
  int result = ReplaceWholeFile(std::filesystem::path(path), bytes, length, &error, calls);
  if (result != 0) *failure = FileStepTextCp932(error.step);
  return result;
}

}  // namespace pixmora
