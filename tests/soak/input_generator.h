// The soak's player: a seeded generator of keys and lines for whatever the game asks, weighted
// so that runs mostly play through whole games, sometimes quit, and once their patience is
// spent head straight for the end of the run.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "soak/prompts.h"
#include "soak/typed_lines.h"
#include "support/scripted_console.h"

namespace soak {

// One input: a key code, or a line with the number the game must read from it.
struct Typed {
  scripted::InputKind kind;
  int key = 0;
  std::string line;
  std::optional<std::int32_t> number;
};

struct InputGenerator {
  Random random;
  int patience = 0;           // prompts answered at random before heading for the end
  double quitChance = 0;      // of quitting at a bet prompt or the roll request
  double againChance = 0;     // of another game at the play-again question
  std::deque<int> keysAhead;  // the second code of an extended key, for the next key read
};

InputGenerator MakeInputGenerator(std::uint64_t seed);

// What the player types at `prompt` after `prompts` prompts of the run, with the player's
// points for the stake prompt.
Typed NextTyped(InputGenerator& generator, Prompt prompt, std::int32_t playerPoints, int prompts);

// Prompts a run may take once its patience is spent, before the soak calls it stuck.
constexpr int kPromptsToTheEnd = 20;

}  // namespace soak
