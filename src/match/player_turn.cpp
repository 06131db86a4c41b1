// The player's turn: the announcement, then each roll from the entries to the summary line.
#include "match/player_turn.h"

#include <iostream>

#include "console/console.h"
#include "match/bet_rules.h"
#include "match/player_entry.h"
#include "match/remarks.h"
#include "match/roll_steps.h"
#include "match/special_events.h"

namespace {

constexpr SideTexts kPlayerTexts = {
    "You bet ",
    "You rolled ",
    {"Good job, you won ", " points on your bet"},
    "\nYou also won twice your bet on a hot roll",
    {"\nBut  you lose twice your ", " point bet due to  a thunder  roll"},
    ShowTaunt,
    {", you lost your bet of ", ""},
    "How fortunate, you  won twice your bet on a hot roll",
    false,  // no taunt on a bet lost with a thunder roll
    {"How nasty, you lost  double your ", " point bet  on a thunder roll"},
    "Lucky roll, you got boxcars for 200 points!",
    0,  // no pause before the snake-eyes text
    "Oh no,  you got snake eyes  and lose  one hundred points!",
    "Oh no,  you got snake eyes  and lose  all  of your points!",
    {"Your bonus die rolled ", " for ", " points"},
    {"Your turnover  die rolled ", " for a turnover of ", " points"},
    {"You won ", " and now have ", " points"},
    ", reaching the target number",
    {"You lost ", " and now have ", " points"},
    {"You broke even on this roll and still have ", " points"},
};

void PlayPlayerRoll(MatchState& match, Wager& wager, TurnState& turn) {
  EnterBetNumber(match, wager);
  EnterStake(match, wager);

  // The first roll starts from a clear screen; later rolls keep the turn's lines.
  if (turn.rollIndex == 0) {
    ClearScreen();
  } else {
    MoveCursor(1, 22);
    EraseLine();
  }
  const std::int32_t pointsBeforeRoll = match.playerPoints;
  ++turn.rollIndex;

  PlayRollingCues();
  RollOutcome roll = RollDice();
  UpdateStreak(turn, turn.rollIndex, roll.total);
  DrawSpecialEvents(roll, wager.betNumber, match.playerPoints);

  MoveToNextRollRow(turn);
  WriteWager(kPlayerTexts.betOpening, wager);
  Pause(500);
  PlayOutcomeCues(turn, wager, roll);
  MoveToNextRollRow(turn);
  WriteRollLine(kPlayerTexts.rollOpening, roll);
  Pause(500);

  ClearOutcomeRows();
  SettleBet(kPlayerTexts, match.playerName, wager, roll, match.playerPoints);
  ScoreFixedTotal(kPlayerTexts, roll, match.playerPoints);
  if (IsThreeInARow(turn, roll)) {
    Pause(500);
    PrepareRow(3);
    std::cout << "Wow, you rolled " << roll.total << " three  consecutive times  for 300 points!";
    match.playerPoints += 300;
  }
  RollExtraDie(kPlayerTexts, roll, match.playerPoints, match.computerPoints);
  if (roll.turnoverRoll) {
    PrepareRow(2);
    std::cout << "Oh thanks " << match.playerName << ", you give me " << 50 * roll.eventDie
              << " points, so generous";
  }
  ClampAtZero(match.playerPoints);
  WriteSummaryLine(kPlayerTexts, pointsBeforeRoll, match.playerPoints, match.targetPoints);
}

}  // namespace

void PlayPlayerTurn(MatchState& match, Wager& wager) {
  TurnState turn;
  Pause(500);
  PrepareRow(21);
  std::cout << "Okay " << match.playerName << ", your turn for three rolls, you have "
            << match.playerPoints << " points";
  do {
    PlayPlayerRoll(match, wager, turn);
  } while (turn.rollIndex < 3 && match.playerPoints > 0);
}
