// Which of the Convert and Save buttons can be pressed after each outcome of a command.
#ifndef PIXMORA_UI_MAIN_COMMANDS_H_
#define PIXMORA_UI_MAIN_COMMANDS_H_

#include "ui/path_parts.h"

namespace pixmora {

struct CommandButtons {
  bool convert;
  bool save;
};

// Both disabled: nothing is loaded when the dialog opens.
inline constexpr CommandButtons kButtonsAtStart = {false, false};

enum class CommandOutcome {
  LoadSucceeded,
  LoadCancelledOrFailed,
  ConvertSucceeded,
  ConvertRefused,
  ConvertFailed,  // checked, but a text did not fit: nothing that could be saved
  SaveFinished,   // written, failed or cancelled alike
};

// Convert can be pressed only after a successful load, Save only after a successful conversion
// of the file loaded last.
CommandButtons ButtonsAfter(CommandOutcome outcome, CommandButtons before);

// What the main dialog shows that its commands decide, beyond the core's texts: the buttons
// that can be pressed and the names of the bitmap loaded and the file saved last ("-" for
// none). The commands change it; the dialog copies it to its controls.
struct MainDialogState {
  CommandButtons buttons = kButtonsAtStart;
  wchar_t loadedName[kPathCapacity] = L"-";
  wchar_t savedName[kPathCapacity] = L"-";
};

}  // namespace pixmora

#endif  // PIXMORA_UI_MAIN_COMMANDS_H_
