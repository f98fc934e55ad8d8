#include "ui/main_commands.h"

namespace pixmora {

CommandButtons ButtonsAfter(CommandOutcome outcome, CommandButtons before) {
  switch (outcome) {
    case CommandOutcome::LoadSucceeded:
      return {true, false};
    case CommandOutcome::LoadCancelledOrFailed:
      // The old file is still shown, but it is no longer the one in the image buffer.
      return {false, false};
    case CommandOutcome::ConvertSucceeded:
      return {before.convert, true};
    case CommandOutcome::ConvertFailed:
      // A text cut short must never be saved, not even the one of an earlier conversion.
      return {before.convert, false};
    case CommandOutcome::ConvertRefused:
    case CommandOutcome::SaveFinished:
      return before;
  }
  return before;
}

}  // namespace pixmora
