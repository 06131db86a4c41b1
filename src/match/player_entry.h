// The player's two entries before each roll: the bet number and the stake.
#pragma once

#include <cstdint>

#include "match/match_state.h"

// Asks on row 22 until `wager.betNumber` holds 2..14. 0 shows the odds, 999 quits the run.
void EnterBetNumber(const MatchState& match, Wager& wager);

// Asks on row 22 until `wager.stake` is valid for the player's points. 0 shows the odds,
// 999 quits the run.
void EnterStake(const MatchState& match, Wager& wager);

// A stake lies between the smaller of 10 and the points and the smaller of 100 and the points.
bool IsValidStake(std::int32_t stake, std::int32_t playerPoints);
