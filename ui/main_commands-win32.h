// The Load, Convert and Save commands of the main dialog.
#ifndef PIXMORA_UI_MAIN_COMMANDS_WIN32_H_
#define PIXMORA_UI_MAIN_COMMANDS_WIN32_H_

#include <windows.h>

void OnLoadClicked(HWND dialog);
void OnConvertClicked(HWND dialog);
void OnSaveClicked(HWND dialog);

#endif  // PIXMORA_UI_MAIN_COMMANDS_WIN32_H_
