// Every question the game asks during a run, and the check that the screen shows the one the
// rules say comes next.
#pragma once

#include <cstdint>
#include <string>

#include "support/scripted_console.h"

namespace soak {

enum class Prompt {
  kInstructions,  // the title screen's instructions question
  kFirstPage,     // the instructions pager's first page
  kSecondPage,
  kFarewell,
  kName,
  kTarget,
  kBetNumber,
  kStake,
  kRollRequest,  // the computer asks the player to roll for it
  kBonusDie,
  kTurnoverDie,
  kPlayAgain,
  kClosing,  // the closing summary's wait for Escape
};

// A short name for reports.
const char* PromptName(Prompt prompt);

// Whether the prompt reads a line (else one key).
bool ReadsLine(Prompt prompt);

// Where the prompt stands and what it says; the stake prompt names the player's points.
struct PromptPlace {
  int column;
  int row;
  std::string text;
};
PromptPlace PlaceOf(Prompt prompt, std::int32_t playerPoints);

// Fails unless the game waits for the input `prompt` reads, with the prompt on screen and the
// cursor right after it.
void ExpectPromptShown(Prompt prompt, std::int32_t playerPoints, scripted::InputKind wanted);

}  // namespace soak
