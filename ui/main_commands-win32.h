// The Load, Convert and Save commands of the main dialog, called for a click on their buttons.
#ifndef PIXMORA_UI_MAIN_COMMANDS_WIN32_H_
#define PIXMORA_UI_MAIN_COMMANDS_WIN32_H_

#include <windows.h>

#include "ui/main_commands.h"

namespace pixmora {

// Each command does its work, moves `state` on by its outcome and shows it in `dialog`.

// Loads a bitmap chosen in the open dialog and shows its name, hex listing and header values.
void OnLoadClicked(HWND dialog, MainDialogState* state);
// Converts the loaded bitmap with the notation and order chosen now and shows the listing.
void OnConvertClicked(HWND dialog, MainDialogState* state);
// Saves the last conversion's source text to a file chosen in the save dialog.
void OnSaveClicked(HWND dialog, MainDialogState* state);

// Copies the buttons and names of `state` to the dialog's controls.
void ShowState(HWND dialog, const MainDialogState& state);

}  // namespace pixmora

#endif  // PIXMORA_UI_MAIN_COMMANDS_WIN32_H_
