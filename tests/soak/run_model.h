// What the soak knows of a run from what the game has shown and played so far: the points of
// both sides, the target, the shared wager record, the games seen, and what must come next.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "match/match_state.h"
#include "soak/prompts.h"

namespace soak {

enum class Side { kPlayer, kComputer };

// The roll under way, from the input that made it to its summary line.
struct RollInHand {
  Side side;
  int number;                  // 1 to 3 within the turn
  std::int32_t rollingBefore;  // the rolling side's points before the roll
  std::int32_t betNumber;
  std::int32_t stake;
  bool dieRolled = false;  // the key at a bonus-die or turnover-die prompt was accepted
};

// The totals the turn has rolled so far.
struct TurnSoFar {
  Side side = Side::kPlayer;
  int rolls = 0;
  int totals[3] = {};
};

// The checks the next read makes on the screen and the journal, set by what came before.
struct DueChecks {
  bool titleDrawn = false;
  bool pageDrawn = false;
  bool nameScreen = false;
  bool nameAfterPager = false;
  bool gameStart = false;
  bool playerTurnStart = false;
  bool computerTurnStart = false;
  bool computerWager = false;
  bool winnerLine = false;
  bool wipeOut = false;
  bool lostShirt = false;
  bool verdict = false;
  bool closingDrawn = false;
  bool quitCue = false;
  bool farewellDrawn = false;
  bool odds = false;
};

struct RunModel {
  std::string name;
  bool nameKnown = false;
  std::int32_t playerPoints = kStartingPoints;
  std::int32_t computerPoints = kStartingPoints;
  // The fields the entries read into, with the values the game starts them at.
  std::int32_t targetPoints = kNotYetEntered;
  std::int32_t betNumber = kNotYetEntered;
  std::int32_t stake = kNotYetEntered;
  // Games seen to their verdict.
  int gamesSeen = 0;
  int playerWinsSeen = 0;
  int computerWinsSeen = 0;
  int tiesSeen = 0;
  bool firstGame = true;

  Prompt expected = Prompt::kInstructions;
  Prompt lastPrompt = Prompt::kInstructions;  // where the last input was typed
  DueChecks due{true};                        // the title screen comes first
  std::optional<RollInHand> roll;
  TurnSoFar turn;
  bool endExpected = false;  // Escape at an end screen: the exit cue and the end come next
  int prompts = 0;
};

}  // namespace soak
