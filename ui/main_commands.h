// Which of the Convert and Save buttons can be pressed after each outcome of a command.
#ifndef PIXMORA_UI_MAIN_COMMANDS_H_
#define PIXMORA_UI_MAIN_COMMANDS_H_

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
  SaveFinished,  // written, failed or cancelled alike
};

// Convert can be pressed only after a successful load, Save only after a successful conversion
// of the file loaded last.
CommandButtons ButtonsAfter(CommandOutcome outcome, CommandButtons before);

}  // namespace pixmora

#endif  // PIXMORA_UI_MAIN_COMMANDS_H_
