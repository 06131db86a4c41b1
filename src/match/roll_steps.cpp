// The shared steps of a roll around its settlement: cues, streak, per-roll lines, the quit,
// the clamp and the summary line.
#include <iostream>

#include "console/console.h"
#include "match/bet_rules.h"
#include "match/roll_steps.h"
#include "screens/end_screens.h"
#include "sound/cues.h"
#include "sound/sound.h"

void QuitRun(const MatchState& match) {
  PlayCue(kQuitCue);
  ShowClosingSummary(match.playerName, match.gamesPlayed, match.playerWins, match.computerWins);
}

void PlayRollingCues() {
  PlayCue(kShakeDiceCue);
  PlayCue(kRollDiceCue);
}

void UpdateStreak(TurnState& turn, int rollNumber, int total) {
  if (rollNumber == 1) {
    turn.firstTotal = total;
  } else if (total == turn.firstTotal) {
    ++turn.streakCount;
  }
}

bool IsThreeInARow(const TurnState& turn, const RollOutcome& roll) {
  return turn.streakCount == 3 && roll.total != 2 && roll.total != 12;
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
  if (IsThreeInARow(turn, roll)) {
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

void ClampAtZero(std::int32_t& points) {
  if (points < 0) {
    points = 0;
  }
}

void WriteSummaryLine(const SideTexts& texts, std::int32_t pointsBeforeRoll, std::int32_t points,
                      std::int32_t targetPoints) {
  PrepareRow(23);
  Pause(500);
  if (points > pointsBeforeRoll) {
    std::cout << texts.gainSummary.first << points - pointsBeforeRoll << texts.gainSummary.between
              << points << texts.gainSummary.last;
    if (texts.targetNote != nullptr && points >= targetPoints) {
      std::cout << texts.targetNote;
    }
  } else if (points < pointsBeforeRoll) {
    std::cout << texts.lossSummary.first << pointsBeforeRoll - points << texts.lossSummary.between
              << points << texts.lossSummary.last;
  } else {
    std::cout << texts.evenSummary.before << points << texts.evenSummary.after;
  }
}
