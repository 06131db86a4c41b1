// The pieces of a roll that the player's and the computer's turns share. Where the two sides
// differ only in what they say, each side hands over its own table of texts.
#pragma once

#include <cstdint>
#include <string>

#include "match/match_state.h"
#include "match/turn_state.h"

// A text with one number between its two pieces.
struct NumberText {
  const char* before;
  const char* after;
};

// A text with two numbers: first, a number, between, a number, last.
struct TwoNumberText {
  const char* first;
  const char* between;
  const char* last;
};

// What one side says while its roll is settled, and the few ways its settlement differs.
struct SideTexts {
  const char* betOpening;   // then the stake and what the bet is on
  const char* rollOpening;  // then the dice and their total
  NumberText wonBet;        // around the payout
  const char* wonWithHotRoll;
  NumberText wonWithThunderRoll;  // around the stake
  void (*showRemark)(const std::string& playerName);
  NumberText plainLoss;  // after the remark, around the stake
  const char* lostWithHotRoll;
  bool remarkOnThunderLoss;
  NumberText lostWithThunderRoll;  // around the stake, after the remark if there is one
  const char* boxcars;
  int snakeEyesPause;  // between preparing the row and the snake-eyes text; 0 for none
  const char* snakeEyesHundred;
  const char* snakeEyesAll;
  TwoNumberText bonusDie;     // around the die and the points it brings
  TwoNumberText turnoverDie;  // around the die and the points it hands over
  TwoNumberText gainSummary;  // around the gain and the points
  const char* targetNote;     // after a gain that reaches the target; nullptr for none
  TwoNumberText lossSummary;  // around the loss and the points
  NumberText evenSummary;     // around the points
};

// The player quits: the quit cue, then the closing summary with the finished games' tallies.
[[noreturn]] void QuitRun(const MatchState& match);

// The two rolling cues of every roll.
void PlayRollingCues();

// Counts the roll numbered `rollNumber` (1 to 3) of the turn towards three in a row.
void UpdateStreak(TurnState& turn, int rollNumber, int total);

// Whether this roll completes three equal totals other than 2 and 12.
bool IsThreeInARow(const TurnState& turn, const RollOutcome& roll);

// Moves to column 1 of the row for the turn's next per-roll line.
void MoveToNextRollRow(TurnState& turn);

// `opening`, the stake and what the bet is on, at the cursor.
void WriteWager(const char* opening, const Wager& wager);

// `opening`, both dice and their total, at the cursor.
void WriteRollLine(const char* opening, const RollOutcome& roll);

// The win or lose cue and the cues of boxcars, snake eyes and three in a row.
void PlayOutcomeCues(const TurnState& turn, const Wager& wager, const RollOutcome& roll);

// Erases rows 1 to 3 and moves to row 1, where the settlement begins.
void ClearOutcomeRows();

// Settles the bet on the rolling side's `points`, starting at the cursor on row 1.
void SettleBet(const SideTexts& texts, const std::string& playerName, const Wager& wager,
               const RollOutcome& roll, std::int32_t& points);

// Boxcars and snake eyes, on row 2.
void ScoreFixedTotal(const SideTexts& texts, const RollOutcome& roll, std::int32_t& points);

// The bonus or turnover die of a roll that drew one: drawn, asked for, rolled and written on
// row 3. A turnover hands its points from the rolling side to the other side.
void RollExtraDie(const SideTexts& texts, RollOutcome& roll, std::int32_t& rollingPoints,
                  std::int32_t& otherPoints);

// No side ends a roll below 0 points.
void ClampAtZero(std::int32_t& points);

// The summary of the roll on row 23.
void WriteSummaryLine(const SideTexts& texts, std::int32_t pointsBeforeRoll, std::int32_t points,
                      std::int32_t targetPoints);
