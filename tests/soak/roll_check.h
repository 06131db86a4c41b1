// The check of one whole roll of either side, once its summary line stands on row 23.
#pragma once

#include <cstdint>

#include "soak/figures.h"
#include "soak/journal_window.h"
#include "soak/run_model.h"

namespace soak {

struct RollSettled {
  std::int32_t rollingAfter;  // the rolling side's points after the roll
  std::int32_t otherAfter;    // the other side's, which only a turnover die changes
  int total;
};

// Checks the roll against the rules: at most one special event; its draws and cues, each in
// its place (so no draw of a modulus the rules do not use); the wager line and the roll
// line; the stake for the points before the roll; and the summary line, whose points are
// never below 0, whose gain or loss agrees with the points before the roll, and which give
// what the dice, the event and the bet make of those points.
RollSettled CheckRoll(const RollInHand& roll, const TurnSoFar& turn, std::int32_t otherBefore,
                      std::int32_t targetPoints, JournalWindow& window, Figures& figures);

}  // namespace soak
