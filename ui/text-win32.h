// The one place where texts become the UTF-16 texts of the windows: the core's code page 932
// texts and the ASCII texts of the system queries.
#ifndef PIXMORA_UI_TEXT_WIN32_H_
#define PIXMORA_UI_TEXT_WIN32_H_

#include <windows.h>

#include <cstddef>

namespace pixmora {

// Converts the zero-terminated `text` of code page `codePage` into `out`, which holds `capacity`
// characters, terminator included. 0, or -1 (with `out` empty) when it does not fit.
int WideFromCodePage(UINT codePage, const char* text, wchar_t* out, size_t capacity);

// WideFromCodePage for the core's texts.
inline int WideFromCp932(const char* text, wchar_t* out, size_t capacity) {
  return WideFromCodePage(932, text, out, capacity);
}

// Shows a text of code page `codePage` in control `id` of `dialog`; any text the core makes
// fits. 0 or -1.
int SetItemText(HWND dialog, int id, UINT codePage, const char* text);

// SetItemText for the core's texts.
inline int SetItemTextCp932(HWND dialog, int id, const char* text) {
  return SetItemText(dialog, id, 932, text);
}

// A message box owned by `owner` with only an OK button and no icon. The text is given as code
// page 932 bytes (the core's texts) or as a wide string; the caption always as a wide string.
void ShowMessage(HWND owner, const char* textCp932, const wchar_t* caption);
void ShowMessage(HWND owner, const wchar_t* text, const wchar_t* caption);

}  // namespace pixmora

#endif  // PIXMORA_UI_TEXT_WIN32_H_
