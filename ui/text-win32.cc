#include "ui/text-win32.h"

#include <climits>

#include "core/text/fixed_text.h"

namespace pixmora {

namespace {

// Room for the longest text the core makes: a code page 932 character of one or two bytes is
// always one UTF-16 unit, so a text never has more units than bytes.
wchar_t g_wideText[kTextCapacity];

}  // namespace

int WideFromCodePage(UINT codePage, const char* text, wchar_t* out, size_t capacity) {
  if (capacity == 0) return -1;
  out[0] = L'\0';
  if (capacity > INT_MAX) capacity = INT_MAX;
  // -1: the terminator is converted too.
  int written = MultiByteToWideChar(codePage, 0, text, -1, out, static_cast<int>(capacity));
  if (written == 0) {
    out[0] = L'\0';
    return -1;
  }
  return 0;
}

int SetItemText(HWND dialog, int id, UINT codePage, const char* text) {
  if (WideFromCodePage(codePage, text, g_wideText, kTextCapacity) != 0) return -1;
  return SetDlgItemTextW(dialog, id, g_wideText) ? 0 : -1;
}

void ShowMessage(HWND owner, const char* textCp932, const wchar_t* caption) {
  // A message box copies its text, so the shared buffer is free again once it is shown.
  WideFromCp932(textCp932, g_wideText, kTextCapacity);
  ShowMessage(owner, g_wideText, caption);
}

void ShowMessage(HWND owner, const wchar_t* text, const wchar_t* caption) {
  MessageBoxW(owner, text, caption, MB_OK);
}

}  // namespace pixmora
