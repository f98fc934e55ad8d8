// Choosing the bitmap to load and the source file to save through the common file dialogs,
// and writing the source so that a failed save never harms the file it was to replace.
#ifndef PIXMORA_UI_FILE_CHOICE_WIN32_H_
#define PIXMORA_UI_FILE_CHOICE_WIN32_H_

#include <windows.h>

#include <cstddef>

#include "core/strip/image_buffer.h"
#include "core/writers/font_source.h"
#include "files/file_access.h"
#include "ui/path_parts.h"

namespace pixmora {

enum class FileKind { Open, Save };

// The folder each dialog starts in: "C:\" at start, then the folder of the last file accepted
// in a dialog of that kind. Kept in memory only.
extern wchar_t g_openDirectory[kPathCapacity];
extern wchar_t g_saveDirectory[kPathCapacity];

// A file accepted in a file dialog: its whole path and where the path's parts lie.
struct ChosenFile {
  wchar_t path[kPathCapacity];
  PathParts parts;

  // The base name and extension, as the dialog shows the names of its files.
  const wchar_t* Name() const { return path + parts.directoryEnd; }
};

// Shows the open or save dialog owned by `owner`. 0 when the user accepted a file, which is put
// into *chosen (its folder becomes that kind's directory); -1 when the dialog was cancelled or
// failed.
int ChooseFile(HWND owner, FileKind kind, ChosenFile* chosen);

// Lets the user choose a bitmap and loads it into *image. 0 when a bitmap was loaded, with
// *chosen the file; -1 when the dialog was cancelled (the image untouched) or the load failed
// (the image wiped, its message already shown).
int OpenBitmap(HWND owner, ImageBuffer* image, ChosenFile* chosen);

// Lets the user choose a file, asks before an existing one is replaced, and writes `source`
// to it. 0 when the text was written, with *chosen the file; -1 otherwise.
int SaveFontSource(HWND owner, const FontSourceText& source, ChosenFile* chosen);

// Writes `length` bytes as the whole new content of `path`, showing any failure in a message
// box owned by `owner`. 0 or -1.
int WriteWholeFile(HWND owner, const wchar_t* path, const char* bytes, size_t length);

// The file work of WriteWholeFile, without a message: ReplaceWholeFile of the file library, so the
// save follows the converter's rules (a read-only target refused, a device written in place,
// any other target replaced whole or left as it was). Returns 0, or -1 with *failure set to the
// code page 932 text to show: kFileOpenError when the target cannot be opened, the temporary
// file not created or the target not replaced, kFileWriteError when a write, flush or sync
// failed.
// `calls` are the library's system calls, which tests replace with failing ones.
int ReplaceFileContent(const wchar_t* path, const char* bytes, size_t length, const char** failure,
                       const FileCalls& calls = FileCalls());

}  // namespace pixmora

#endif  // PIXMORA_UI_FILE_CHOICE_WIN32_H_
