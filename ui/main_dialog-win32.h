// The main dialog: its procedure, its handle and the helpers its commands use.
#ifndef PIXMORA_UI_MAIN_DIALOG_WIN32_H_
#define PIXMORA_UI_MAIN_DIALOG_WIN32_H_

#include <windows.h>

namespace pixmora {

// The main dialog, for the message loop's keyboard handling; null again once it is destroyed.
extern HWND g_mainDialog;

INT_PTR CALLBACK MainDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Moves `window` to the middle of the screen and to the top, without resizing or activating it.
void CenterWindow(HWND window);

// Enables or disables button `id` of `dialog`.
void SetButtonEnabled(HWND dialog, int id, bool on);

}  // namespace pixmora

#endif  // PIXMORA_UI_MAIN_DIALOG_WIN32_H_
