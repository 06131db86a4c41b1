// The check of one whole roll of either side, once its summary line stands on row 23.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "soak/figures.h"
#include "soak/journal_window.h"
#include "soak/run_model.h"

namespace soak {

struct RollSettled {
  std::int32_t rollingAfter;  // the rolling side's points after the roll
  std::int32_t otherAfter;    // the other side's, which only a turnover die changes
  int total;
  std::array<std::string, 3> outcomeRows;  // rows 1 to 3 as the settlement must leave them
};

// Checks the roll against the rules: at most one special event; its draws and cues, each in
// its place (so no draw of a modulus the rules do not use); the wager line and the roll
// line; the stake for the points before the roll; and the summary line, whose points are
// never below 0, whose gain or loss agrees with the points before the roll, and which give
// what the dice, the event and the bet make of those points. Gives the rows the settlement
// leaves at the top of the screen, for the caller to compare once it knows whether the match
// loop has written on row 3 since.
RollSettled CheckRoll(const RollInHand& roll, const TurnSoFar& turn, std::int32_t otherBefore,
                      std::int32_t targetPoints, const std::string& name, JournalWindow& window,
                      Figures& figures);

}  // namespace soak
