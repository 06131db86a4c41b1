// The pieces of a roll that the player's and the computer's turns share. What a side says while
// its roll is settled stands in its own turn, but for the extra die, which both take alike.
#pragma once

#include <cstdint>

#include "match/match_state.h"
#include "match/settlement.h"
#include "match/turn_state.h"

// The player quits: the quit cue, then the closing summary with the finished games' tallies.
[[noreturn]] void QuitRun(const MatchState& match);

// The two rolling cues of every roll.
void PlayRollingCues();

// Counts the total of the roll under way, roll `turn.rollIndex` of the turn, towards three in
// a row.
void UpdateStreak(TurnState& turn, int total);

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

// The side whose roll is settled.
enum class Side { kPlayer, kComputer };

// The extra die of a bonus or turnover roll: drawn first, asked for on row 22 until Enter or
// Space and rolled with its cue; then its line on row 3 and, after a turnover, the computer's
// word on it on row 2, as `side` rolled it. A bonus brings the rolling side its points, a
// turnover hands them to the other side. Nothing happens on a roll without an extra die.
void RollExtraDie(Side side, MatchState& match, RollOutcome& roll);

// No side ends a roll below 0 points.
void ClampAtZero(std::int32_t& points);
