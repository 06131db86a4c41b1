// The computer's turn: each roll from the wager choice and the roll request to the summary.
#include "match/computer_turn.h"

#include <iostream>

#include "console/console.h"
#include "match/bet_rules.h"
#include "match/remarks.h"
#include "match/roll_steps.h"
#include "match/special_events.h"
#include "match/wager_choice.h"
#include "sound/cues.h"
#include "sound/sound.h"

namespace {

constexpr SideTexts kComputerTexts = {
    "I bet ",
    "I rolled ",
    {"Yay yippey, I  won ", " points on my bet"},
    "\nI also won twice my bet on a hot roll",
    {"\nBut darn it, I  lost twice my bet of ", " points on   a thunder roll"},
    ShowLament,
    {", I lost ", " points on my  bet"},
    "What luck, I   win  twice my bet due to  a hot roll",
    true,  // a lament opens a bet lost with a thunder roll too
    {", I  lose twice my ", " points on a thunder roll"},
    "Alright, yeah yeah hehehehehehehe, I  got boxcars for 200 points!",
    200,  // before the snake-eyes text
    "No way, oh man,   I  got snake eyes  and lose  one hundred points!",
    "No way, oh man,   I  got snake eyes  and lose  all of my  points!",
    {"My bonus die rolled ", " for ", " points"},
    {"My turnover  die rolled ", " for a turnover to you of ", " points"},
    {"I won ", " and now have ", " points"},
    nullptr,  // no word of the target
    {"I lost ", " and now have ", " points"},
    {"I broke even on this roll and still have ", " points"},
};

// Asks the player on row 22 to roll for the computer until Enter or Space; Escape, q and Q
// quit the run, and every other key brings the request back.
void RequestRoll(const MatchState& match) {
  for (;;) {
    PrepareRow(22);
    Pause(500);
    std::cout << "Please roll the dice for me ";
    const int key = ReadKey();
    if (key == kEscapeKey || key == 'q' || key == 'Q') {
      QuitRun(match);
    }
    if (key == kEnterKey || key == kSpaceKey) {
      return;
    }
  }
}

// Chooses the roll's wager, announces it on row 21 and waits for the player to roll.
void AnnounceWager(const MatchState& match, Wager& wager) {
  PrepareRow(21);
  Pause(500);
  wager = ChooseWagerForRoll(match);
  WriteWager(kComputerTexts.betOpening, wager);
  RequestRoll(match);
}

void PlayComputerRoll(MatchState& match, Wager& wager, TurnState& turn) {
  AnnounceWager(match, wager);
  PlayRollingCues();
  RollOutcome roll = RollDice();
  // The roll is counted in the bookkeeping below, so the roll in hand is rollIndex + 1.
  UpdateStreak(turn, turn.rollIndex + 1, roll.total);
  DrawSpecialEvents(roll, wager.betNumber, match.computerPoints);

  // The event cues sound over the previous screen; only then is the first roll's cleared.
  if (turn.rollIndex == 0) {
    ClearScreen();
  }
  const std::int32_t pointsBeforeRoll = match.computerPoints;
  ++turn.rollIndex;
  Pause(500);

  MoveToNextRollRow(turn);
  WriteWager(kComputerTexts.betOpening, wager);
  Pause(1000);
  PlayOutcomeCues(turn, wager, roll);
  Pause(500);
  MoveToNextRollRow(turn);
  WriteRollLine(kComputerTexts.rollOpening, roll);

  ClearOutcomeRows();
  SettleBet(kComputerTexts, match.playerName, wager, roll, match.computerPoints);
  ScoreFixedTotal(kComputerTexts, roll, match.computerPoints);
  if (IsThreeInARow(turn, roll)) {
    Pause(200);
    PlayCue(kRepeatCue);
    PrepareRow(2);
    std::cout << "Nice job by me, I rolled " << roll.total
              << " three consecutive times   for 300 points!";
    match.computerPoints += 300;
  }
  RollExtraDie(kComputerTexts, roll, match.computerPoints, match.playerPoints);
  if (roll.turnoverRoll) {
    PrepareRow(2);
    std::cout << "You really got me on that one " << match.playerName
              << ", but I will get you back";
  }
  ClampAtZero(match.computerPoints);
  WriteSummaryLine(kComputerTexts, pointsBeforeRoll, match.computerPoints, match.targetPoints);
}

}  // namespace

bool ComputerRollsAgain(const MatchState& match, const TurnState& turn) {
  const std::int32_t points = match.computerPoints;
  const bool belowTarget = points > 0 && points < match.targetPoints;
  const bool catchingUp = points >= match.targetPoints && points < match.playerPoints;
  return turn.rollIndex < 3 && (belowTarget || catchingUp);
}

void PlayComputerTurn(MatchState& match, Wager& wager) {
  TurnState turn;
  do {
    PlayComputerRoll(match, wager, turn);
  } while (ComputerRollsAgain(match, turn));
}
