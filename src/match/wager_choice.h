// How the computer chooses its wager before each of its rolls.
#pragma once

#include <cstdint>

#include "match/match_state.h"

// The ordinary rule, for 50 points or more: a random bet number and a stake that shrinks with
// the computer's points. One draw.
Wager ChooseComputerWager(std::int32_t computerPoints);

// Once the player holds the target: 100 on even while the player leads by 100 or less,
// otherwise 100 (or all the computer has, when less) on 7. No draw.
Wager ChooseClosingWager(std::int32_t computerPoints, std::int32_t playerPoints);

// Below 50 points: a random bet number with a stake of 10, or all of the computer's points
// when it has fewer. One draw.
Wager ChooseLowFundsWager(std::int32_t computerPoints);

// The first of the three rules that applies to the points as they stand.
Wager ChooseWagerForRoll(const MatchState& match);
