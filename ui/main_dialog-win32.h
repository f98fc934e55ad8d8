// The main dialog: its procedure, its handle and the helpers its commands use.
#ifndef PIXMORA_UI_MAIN_DIALOG_WIN32_H_
#define PIXMORA_UI_MAIN_DIALOG_WIN32_H_

#include <windows.h>

namespace pixmora {

// Set once at start-up; g_mainDialog is null again once the dialog is destroyed.
extern HINSTANCE g_instance;
extern HWND g_ownerWindow;
extern HWND g_mainDialog;

INT_PTR CALLBACK MainDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Moves `window` to the middle of the screen and to the top, without resizing or activating it.
void CenterWindow(HWND window);

// Enables or disables button `id` of the main dialog: Convert (1318) or Save (1320).
void SetButtonEnabled(int id, bool on);

}  // namespace pixmora

#endif  // PIXMORA_UI_MAIN_DIALOG_WIN32_H_
