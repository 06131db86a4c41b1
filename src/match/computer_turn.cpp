// The computer's turn: each roll from the wager choice and the roll request to the summary.
#include "match/computer_turn.h"

#include <iostream>

#include "console/console.h"
#include "match/bet_rules.h"
#include "match/remarks.h"
#include "match/roll_steps.h"
#include "match/settlement.h"
#include "match/special_events.h"
#include "match/wager_choice.h"
#include "sound/cues.h"
#include "sound/sound.h"

namespace {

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
  WriteWager("I bet ", wager);
  RequestRoll(match);
}

// Rows 1 to 3 erased, then the bet's line on row 1 (a lament opens the two losses that cost
// points, and a hot or thunder roll adds a second line to a won bet), boxcars or snake eyes on
// row 2, and three in a row, which takes row 2 over, with its cue.
void WriteOutcomeLines(const Settlement& settled, std::int32_t stake, int total,
                       const std::string& playerName) {
  ClearOutcomeRows();
  if (settled.betLine == BetLine::kLost || settled.betLine == BetLine::kLostWithThunderRoll) {
    Pause(500);
    ShowLament(playerName);
  }
  switch (settled.betLine) {
    case BetLine::kLost:
      std::cout << ", I lost " << stake << " points on my  bet";
      break;
    case BetLine::kLostWithHotRoll:
      std::cout << "What luck, I   win  twice my bet due to  a hot roll";
      break;
    case BetLine::kLostWithThunderRoll:
      std::cout << ", I  lose twice my " << stake << " points on a thunder roll";
      break;
    case BetLine::kWon:
    case BetLine::kWonWithHotRoll:
    case BetLine::kWonWithThunderRoll:
      std::cout << "Yay yippey, I  won " << settled.payout << " points on my bet";
      break;
  }
  if (settled.betLine == BetLine::kWonWithHotRoll) {
    std::cout << "\nI also won twice my bet on a hot roll";
  } else if (settled.betLine == BetLine::kWonWithThunderRoll) {
    std::cout << "\nBut darn it, I  lost twice my bet of " << stake
              << " points on   a thunder roll";
  }

  if (settled.fixedTotalLine == FixedTotalLine::kBoxcars) {
    Pause(500);
    PrepareRow(2);
    std::cout << "Alright, yeah yeah hehehehehehehe, I  got boxcars for 200 points!";
  } else if (settled.fixedTotalLine != FixedTotalLine::kNone) {
    Pause(500);
    PrepareRow(2);
    Pause(200);
    std::cout << (settled.fixedTotalLine == FixedTotalLine::kSnakeEyesHundred
                      ? "No way, oh man,   I  got snake eyes  and lose  one hundred points!"
                      : "No way, oh man,   I  got snake eyes  and lose  all of my  points!");
  }
  if (settled.threeInARow) {
    Pause(200);
    PlayCue(kRepeatCue);
    PrepareRow(2);
    std::cout << "Nice job by me, I rolled " << total
              << " three consecutive times   for 300 points!";
  }
}

// The summary of the roll on row 23; the computer says nothing of the target.
void WriteSummaryLine(std::int32_t points, std::int32_t pointsBeforeRoll) {
  PrepareRow(23);
  Pause(500);
  if (points > pointsBeforeRoll) {
    std::cout << "I won " << points - pointsBeforeRoll << " and now have " << points << " points";
  } else if (points < pointsBeforeRoll) {
    std::cout << "I lost " << pointsBeforeRoll - points << " and now have " << points << " points";
  } else {
    std::cout << "I broke even on this roll and still have " << points << " points";
  }
}

void PlayComputerRoll(MatchState& match, Wager& wager, TurnState& turn) {
  AnnounceWager(match, wager);
  PlayRollingCues();
  RollOutcome roll = RollDice();
  UpdateStreak(turn, roll.total);
  DrawSpecialEvents(roll, wager.betNumber, match.computerPoints);

  // The event cues sound over the previous screen; only then is the first roll's cleared.
  if (turn.rollIndex == 1) {
    ClearScreen();
  }
  const std::int32_t pointsBeforeRoll = match.computerPoints;
  Pause(500);

  MoveToNextRollRow(turn);
  WriteWager("I bet ", wager);
  Pause(1000);
  PlayOutcomeCues(turn, wager, roll);
  Pause(500);
  MoveToNextRollRow(turn);
  WriteRollLine("I rolled ", roll);

  const Settlement settled = SettleRoll(wager, roll, turn.streakCount, match.computerPoints);
  WriteOutcomeLines(settled, wager.stake, roll.total, match.playerName);
  match.computerPoints = settled.points;
  RollExtraDie(Side::kComputer, match, roll);
  ClampAtZero(match.computerPoints);
  WriteSummaryLine(match.computerPoints, pointsBeforeRoll);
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
    ++turn.rollIndex;
    PlayComputerRoll(match, wager, turn);
  } while (ComputerRollsAgain(match, turn));
}
