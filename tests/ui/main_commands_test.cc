#include "ui/main_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pixmora {
namespace {

const CommandOutcome kOutcomes[] = {
    CommandOutcome::LoadSucceeded,    CommandOutcome::LoadCancelledOrFailed,
    CommandOutcome::ConvertSucceeded, CommandOutcome::ConvertRefused,
    CommandOutcome::ConvertFailed,    CommandOutcome::SaveFinished,
};

const char* NameOf(CommandOutcome outcome) {
  switch (outcome) {
    case CommandOutcome::LoadSucceeded:
      return "load";
    case CommandOutcome::LoadCancelledOrFailed:
      return "load-fails";
    case CommandOutcome::ConvertSucceeded:
      return "convert";
    case CommandOutcome::ConvertRefused:
      return "convert-refused";
    case CommandOutcome::ConvertFailed:
      return "convert-failed";
    case CommandOutcome::SaveFinished:
      return "save";
  }
  return "?";
}

bool IsConvert(CommandOutcome o) {
  return o == CommandOutcome::ConvertSucceeded || o == CommandOutcome::ConvertRefused ||
         o == CommandOutcome::ConvertFailed;
}

// The rule a user relies on, read off the history of outcomes rather than the last state:
// Convert only while the last load succeeded, Save only once that file was converted and no
// conversion since has failed.
CommandButtons ExpectedAfter(const std::vector<CommandOutcome>& history) {
  bool loaded = false;
  bool converted = false;
  for (CommandOutcome outcome : history) {
    if (outcome == CommandOutcome::LoadSucceeded) {
      loaded = true;
      converted = false;
    } else if (outcome == CommandOutcome::LoadCancelledOrFailed) {
      loaded = false;
      converted = false;
    } else if (outcome == CommandOutcome::ConvertSucceeded) {
      converted = true;
    } else if (outcome == CommandOutcome::ConvertFailed) {
      converted = false;
    }
  }
  return {loaded, loaded && converted};
}

// Walks every sequence of commands a user can press, up to `depth` long: a disabled button
// cannot be pressed.
void Walk(std::vector<CommandOutcome>& history, CommandButtons buttons, int depth) {
  CommandButtons expected = ExpectedAfter(history);
  std::string trace;
  for (CommandOutcome outcome : history) trace += std::string(NameOf(outcome)) + " ";
  ASSERT_EQ(buttons.convert, expected.convert) << "Convert after: " << trace;
  ASSERT_EQ(buttons.save, expected.save) << "Save after: " << trace;
  if (depth == 0) return;
  for (CommandOutcome outcome : kOutcomes) {
    if (IsConvert(outcome) && !buttons.convert) continue;
    if (outcome == CommandOutcome::SaveFinished && !buttons.save) continue;
    history.push_back(outcome);
    Walk(history, ButtonsAfter(outcome, buttons), depth - 1);
    history.pop_back();
    if (testing::Test::HasFatalFailure()) return;
  }
}

TEST(ButtonsAfter, EveryPressableSequenceKeepsTheEnablingRule) {
  std::vector<CommandOutcome> history;
  Walk(history, kButtonsAtStart, 6);
}

}  // namespace
}  // namespace pixmora
