// What settling a roll brings the rolling side, reckoned without a console: the bet, boxcars
// and snake eyes, three in a row, and the extra die. Each side's turn shows it in its own words.
#pragma once

#include <cstdint>

#include "match/match_state.h"
#include "match/turn_state.h"

// The line that settles the bet on row 1 (a won bet's second line included).
enum class BetLine {
  kWon,
  kWonWithHotRoll,      // the payout and twice the stake
  kWonWithThunderRoll,  // the payout, less twice the stake
  kLost,                // the stake is lost
  kLostWithHotRoll,     // twice the stake is won and the stake is kept
  kLostWithThunderRoll  // twice the stake is lost, and only that
};

// The line of a total of 12 or 2 on row 2.
enum class FixedTotalLine {
  kNone,
  kBoxcars,           // 200 points
  kSnakeEyesHundred,  // 100 points taken from a side that has them after its bet
  kSnakeEyesAll       // 100 points taken from a side that has fewer: all of them
};

struct Settlement {
  BetLine betLine;
  std::int32_t payout;  // a won bet's winnings; 0 on a lost bet
  FixedTotalLine fixedTotalLine;
  bool threeInARow;     // the third equal total other than 2 and 12: 300 points
  std::int32_t points;  // the rolling side's points after all of that, before any extra die;
                        // below 0 when the roll took more than the side had
};

// Whether a roll completes three equal totals in a turn, which counts only for totals other
// than 2 and 12. `streakCount` is the turn's count of totals equal to its first.
bool IsThreeInARow(int streakCount, int total);

// Settles the roll on the rolling side's `points`.
Settlement SettleRoll(const Wager& wager, const RollOutcome& roll, int streakCount,
                      std::int32_t points);

// What the extra die of a bonus or turnover roll moves once it has been rolled into
// `roll.eventDie`: a bonus brings the rolling side 100 points a pip, a turnover hands 50 a
// pip from the rolling side to the other. Nothing on any other roll.
struct DieTransfer {
  std::int32_t rollingSide;
  std::int32_t otherSide;
};
DieTransfer ExtraDieTransfer(const RollOutcome& roll);
