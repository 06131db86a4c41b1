// The player's bet-number and stake entries, with the odds text and the quit entry.
#include "match/player_entry.h"

#include <algorithm>
#include <iostream>

#include "console/console.h"
#include "match/bet_rules.h"
#include "match/roll_steps.h"

namespace {

// Neither number can pass for an entry: both lie outside the bet numbers 2 to 14, and a stake runs
// from at least 1, while the player has points, to at most 100. The entry loops therefore act on
// them and then ask again.
constexpr std::int32_t kOddsEntry = 0;
constexpr std::int32_t kQuitEntry = 999;

// The payout table on rows 20 and 21.
void ShowOdds() {
  MoveCursor(1, 20);
  EraseLine();
  MoveCursor(1, 21);
  EraseLine();
  // Erasing left the cursor on row 21, so it goes back up; the line end inside the text then
  // brings the second half to row 21.
  MoveCursor(1, 20);
  std::cout << "Payouts are: 2 and 12 are 35 to 1, 3 and 11 are 17 to 1, 4 and 10 are 11 to 1,\n"
            << "5 and 9 are 8 to 1, 6 and 8 are 6 to 1, and 7 is 5 to 1";
}

// What both entries do with the two numbers that are no bets.
void HandleSpecialEntry(const MatchState& match, std::int32_t entry) {
  if (entry == kOddsEntry) {
    ShowOdds();
  } else if (entry == kQuitEntry) {
    QuitRun(match);
  }
}

// The branches name the same limits that IsValidStake applies, so a change to one needs the other:
// 250 points offer 10 to 100, 60 offer 10 to 60, and 7 offer only 7.
void WriteStakePrompt(std::int32_t playerPoints) {
  if (playerPoints >= 100) {
    std::cout << "Enter a bet from 10 to 100 ";
  } else if (playerPoints > 10) {
    std::cout << "Enter a bet from 10 to " << playerPoints << " ";
  } else if (playerPoints == 10) {
    std::cout << "Enter a bet of 10 ";
  } else {
    std::cout << "Enter a bet of " << playerPoints << " ";
  }
}

}  // namespace

// Below 10 points both limits equal the points, so a player with 7 can only stake all 7.
bool IsValidStake(std::int32_t stake, std::int32_t playerPoints) {
  return stake >= std::min<std::int32_t>(10, playerPoints) &&
         stake <= std::min<std::int32_t>(100, playerPoints);
}

void EnterBetNumber(const MatchState& match, Wager& wager) {
  for (;;) {
    PrepareRow(22);
    Pause(500);
    std::cout << "Enter a number from 2 to 12 to bet on, 13 for odd, 14 for even ";
    ReadNumber(wager.betNumber);
    HandleSpecialEntry(match, wager.betNumber);
    if (wager.betNumber >= 2 && wager.betNumber <= kEvenBet) {
      return;
    }
  }
}

void EnterStake(const MatchState& match, Wager& wager) {
  for (;;) {
    PrepareRow(22);
    Pause(500);
    WriteStakePrompt(match.playerPoints);
    ReadNumber(wager.stake);
    HandleSpecialEntry(match, wager.stake);
    if (IsValidStake(wager.stake, match.playerPoints)) {
      return;
    }
  }
}
