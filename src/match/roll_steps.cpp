// The shared steps of a roll around its settlement: cues, streak, per-roll lines, the quit,
// the extra die and the clamp.
#include <iostream>

#include "console/console.h"
#include "match/bet_rules.h"
#include "match/draws.h"
#include "match/roll_steps.h"
#include "screens/closing_summary.h"
#include "sound/cues.h"
#include "sound/sound.h"

namespace {

// The extra die is drawn before it is asked for on row 22, until Enter or Space rolls it.
int AskForExtraDie(const RollOutcome& roll) {
  // Draw(6) gives 0 to 5, so the added one makes a face of 1 to 6. Asking again after a wrong key
  // takes no further draw.
  const int eventDie = Draw(6) + 1;
  int key = 0;
  while (key != kEnterKey && key != kSpaceKey) {
    PrepareRow(22);
    Pause(500);
    std::cout << (roll.bonusRoll ? "Roll the bonus die" : "Roll the turnover die");
    key = ReadKey();
  }
  PlayCue(kRollDiceCue);
  return eventDie;
}

}  // namespace

void QuitRun(const MatchState& match) {
  // A game broken off here is in none of the tallies, which change only once a game's cycles have
  // ended.
  PlayCue(kQuitCue);
  ShowClosingSummary(match.playerName, match.gamesPlayed, match.playerWins, match.computerWins);
}

void PlayRollingCues() {
  PlayCue(kShakeDiceCue);
  PlayCue(kRollDiceCue);
}

// The count starts at 1 for the first roll, so that roll only stores its total. Totals 8, 8, 8
// reach 3, while 8, 5, 8 stop at 2 and 5, 8, 8 stay at 1. Call it once per roll, before the cues
// and the settlement read the count.
void UpdateStreak(TurnState& turn, int total) {
  if (turn.rollIndex == 1) {
    turn.firstTotal = total;
  } else if (total == turn.firstTotal) {
    ++turn.streakCount;
  }
}

void MoveToNextRollRow(TurnState& turn) {
  ++turn.nextRow;
  MoveCursor(1, turn.nextRow);
}

void WriteWager(const char* opening, const Wager& wager) {
  std::cout << opening << wager.stake;
  if (wager.betNumber == kOddBet) {
    std::cout << " on odd";
  } else if (wager.betNumber == kEvenBet) {
    std::cout << " on even";
  } else {
    std::cout << " on " << wager.betNumber;
  }
}

void WriteRollLine(const char* opening, const RollOutcome& roll) {
  std::cout << opening << roll.die1 << " and " << roll.die2 << " totaling " << roll.total;
}

void PlayOutcomeCues(const TurnState& turn, const Wager& wager, const RollOutcome& roll) {
  Pause(200);
  PlayCue(IsWinningBet(wager.betNumber, roll.total) ? kWonBetCue : kLostBetCue);
  if (roll.total == 12) {
    Pause(200);
    PlayCue(kBoxcarsCue);
  } else if (roll.total == 2) {
    Pause(200);
    PlayCue(kSnakeEyesCue);
  }
  // IsThreeInARow rejects 2 and 12, so these cues never follow the boxcars or snake eyes cue.
  if (IsThreeInARow(turn.streakCount, roll.total)) {
    for (int time = 0; time < 3; ++time) {
      PlayCue(kRepeatCue);
    }
  }
}

void ClearOutcomeRows() {
  for (int row = 1; row <= 3; ++row) {
    MoveCursor(1, row);
    EraseLine();
  }
  MoveCursor(1, 1);
}

void RollExtraDie(Side side, MatchState& match, RollOutcome& roll) {
  if (!roll.bonusRoll && !roll.turnoverRoll) {
    return;
  }
  // The die must be stored in the roll before ExtraDieTransfer reads it there. A 4 moves 400 and 0
  // on a bonus, -200 and 200 on a turnover.
  roll.eventDie = AskForExtraDie(roll);
  const int die = roll.eventDie;
  const DieTransfer moved = ExtraDieTransfer(roll);
  const bool playersDie = side == Side::kPlayer;
  PrepareRow(3);
  if (roll.bonusRoll && playersDie) {
    std::cout << "Your bonus die rolled " << die << " for " << moved.rollingSide << " points";
  } else if (roll.bonusRoll) {
    std::cout << "My bonus die rolled " << die << " for " << moved.rollingSide << " points";
  } else if (playersDie) {
    std::cout << "Your turnover  die rolled " << die << " for a turnover of " << moved.otherSide
              << " points";
    PrepareRow(2);
    std::cout << "Oh thanks " << match.playerName << ", you give me " << moved.otherSide
              << " points, so generous";
  } else {
    std::cout << "My turnover  die rolled " << die << " for a turnover to you of "
              << moved.otherSide << " points";
    PrepareRow(2);
    std::cout << "You really got me on that one " << match.playerName
              << ", but I will get you back";
  }
  std::int32_t& rollingPoints = playersDie ? match.playerPoints : match.computerPoints;
  std::int32_t& otherPoints = playersDie ? match.computerPoints : match.playerPoints;
  rollingPoints += moved.rollingSide;
  otherPoints += moved.otherSide;
}

// In the player's turn this comes after the extra die, so a bonus first pays off a shortfall. With
// 30 points, a lost stake of 30 and snake eyes leave -100, and a bonus die of 3 makes that 200;
// clamping before the die would give 300.
void ClampAtZero(std::int32_t& points) {
  if (points < 0) {
    points = 0;
  }
}
