#include "ui/main_commands-win32.h"

// Not wired yet: the buttons do nothing.
void OnLoadClicked(HWND) {}
void OnConvertClicked(HWND) {}
void OnSaveClicked(HWND) {}
