// The random special events of a roll: hot, thunder, bonus and turnover rolls.
#pragma once

#include <cstdint>

#include "match/turn_state.h"

// Draws the special event of a thrown roll into its four flags, at most one of them set, and
// plays the two cues of the event that occurs. `rollingPoints` are the rolling side's points.
// Takes one, two or three draws.
void DrawSpecialEvents(RollOutcome& roll, std::int32_t betNumber, std::int32_t rollingPoints);
