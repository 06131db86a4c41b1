// The rules of a stake: the player's for the points at the moment of the roll, and the
// computer's three wager rules.
#pragma once

#include <cstdint>
#include <string>

#include "soak/figures.h"
#include "soak/journal_window.h"
#include "soak/run_model.h"

namespace soak {

struct ShownWager {
  std::int32_t betNumber;
  std::int32_t stake;
};

// The wager as the game writes it after `opening` ("You bet " or "I bet ").
std::string WagerText(const std::string& opening, std::int32_t betNumber, std::int32_t stake);

// Reads a wager line back from row `row`; fails when the row holds none.
ShownWager ReadWagerRow(int row, const std::string& opening);

// The player's stake must lie between the smaller of 10 and the points and the smaller of
// 100 and the points, on a bet number of 2 to 14.
void ExpectPlayerStakeAllowed(const ShownWager& wager, std::int32_t playerPoints);

// The computer stakes at least 1, at most 100 and never more than it has.
void ExpectComputerStakeAllowed(const ShownWager& wager, std::int32_t computerPoints);

// At the roll request of each of the computer's rolls: the wager announced on row 21 is the
// one the rule for the points gives, with the bet-number draw the ordinary and low-funds
// rules make; the shared wager record then holds it.
void CheckComputerWager(RunModel& model, JournalWindow& window, Figures& figures);

}  // namespace soak
