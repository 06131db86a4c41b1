// The player's turn: the announcement, then each roll from the entries to the summary line.
#include "match/player_turn.h"

#include <iostream>

#include "console/console.h"
#include "match/bet_rules.h"
#include "match/player_entry.h"
#include "match/remarks.h"
#include "match/roll_steps.h"
#include "match/settlement.h"
#include "match/special_events.h"

namespace {

// Rows 1 to 3 erased, then the bet's line on row 1 (a taunt opens a plain loss, and a hot or
// thunder roll adds a second line to a won bet), boxcars or snake eyes on row 2 and three in a
// row on row 3.
void WriteOutcomeLines(const Settlement& settled, std::int32_t stake, int total,
                       const std::string& playerName) {
  ClearOutcomeRows();
  if (settled.betLine == BetLine::kLost) {
    Pause(500);
    ShowTaunt(playerName);
    std::cout << ", you lost your bet of " << stake;
  } else if (settled.betLine == BetLine::kLostWithHotRoll) {
    std::cout << "How fortunate, you  won twice your bet on a hot roll";
  } else if (settled.betLine == BetLine::kLostWithThunderRoll) {
    Pause(500);
    std::cout << "How nasty, you lost  double your " << stake << " point bet  on a thunder roll";
  } else {
    std::cout << "Good job, you won " << settled.payout << " points on your bet";
  }
  if (settled.betLine == BetLine::kWonWithHotRoll) {
    std::cout << "\nYou also won twice your bet on a hot roll";
  } else if (settled.betLine == BetLine::kWonWithThunderRoll) {
    std::cout << "\nBut  you lose twice your " << stake << " point bet due to  a thunder  roll";
  }

  if (settled.fixedTotalLine != FixedTotalLine::kNone) {
    Pause(500);
    PrepareRow(2);
  }
  if (settled.fixedTotalLine == FixedTotalLine::kBoxcars) {
    std::cout << "Lucky roll, you got boxcars for 200 points!";
  } else if (settled.fixedTotalLine == FixedTotalLine::kSnakeEyesHundred) {
    std::cout << "Oh no,  you got snake eyes  and lose  one hundred points!";
  } else if (settled.fixedTotalLine == FixedTotalLine::kSnakeEyesAll) {
    std::cout << "Oh no,  you got snake eyes  and lose  all  of your points!";
  }
  if (settled.threeInARow) {
    Pause(500);
    PrepareRow(3);
    std::cout << "Wow, you rolled " << total << " three  consecutive times  for 300 points!";
  }
}

// The summary of the roll on row 23, with a word on the target once a gain reaches it.
void WriteSummaryLine(const MatchState& match, std::int32_t pointsBeforeRoll) {
  const std::int32_t points = match.playerPoints;
  PrepareRow(23);
  Pause(500);
  if (points > pointsBeforeRoll) {
    std::cout << "You won " << points - pointsBeforeRoll << " and now have " << points << " points";
    if (points >= match.targetPoints) {
      std::cout << ", reaching the target number";
    }
  } else if (points < pointsBeforeRoll) {
    std::cout << "You lost " << pointsBeforeRoll - points << " and now have " << points
              << " points";
  } else {
    std::cout << "You broke even on this roll and still have " << points << " points";
  }
}

void PlayPlayerRoll(MatchState& match, Wager& wager, TurnState& turn) {
  EnterBetNumber(match, wager);
  EnterStake(match, wager);

  // The first roll starts from a clear screen; later rolls keep the turn's lines.
  if (turn.rollIndex == 1) {
    ClearScreen();
  } else {
    MoveCursor(1, 22);
    EraseLine();
  }
  const std::int32_t pointsBeforeRoll = match.playerPoints;

  PlayRollingCues();
  RollOutcome roll = RollDice();
  UpdateStreak(turn, roll.total);
  DrawSpecialEvents(roll, wager.betNumber, match.playerPoints);

  MoveToNextRollRow(turn);
  WriteWager("You bet ", wager);
  Pause(500);
  PlayOutcomeCues(turn, wager, roll);
  MoveToNextRollRow(turn);
  WriteRollLine("You rolled ", roll);
  Pause(500);

  const Settlement settled = SettleRoll(wager, roll, turn.streakCount, match.playerPoints);
  WriteOutcomeLines(settled, wager.stake, roll.total, match.playerName);
  match.playerPoints = settled.points;
  RollExtraDie(Side::kPlayer, match, roll);
  ClampAtZero(match.playerPoints);
  WriteSummaryLine(match, pointsBeforeRoll);
}

}  // namespace

void PlayPlayerTurn(MatchState& match, Wager& wager) {
  TurnState turn;
  Pause(500);
  PrepareRow(21);
  std::cout << "Okay " << match.playerName << ", your turn for three rolls, you have "
            << match.playerPoints << " points";
  do {
    ++turn.rollIndex;
    PlayPlayerRoll(match, wager, turn);
  } while (turn.rollIndex < 3 && match.playerPoints > 0);
}
