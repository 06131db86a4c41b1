// The rules of a bet that both sides apply: the throw of the dice, the win test, the payout.
#pragma once

#include <cstdint>

#include "match/turn_state.h"

// Bet numbers 2..12 are an exact total; these two are the bets on odd and on even.
constexpr std::int32_t kOddBet = 13;
constexpr std::int32_t kEvenBet = 14;

// Throws the two dice, the first die written first: two draws. The event fields stay clear.
RollOutcome RollDice();

// Whether a bet on `betNumber` wins on `total`.
bool IsWinningBet(std::int32_t betNumber, int total);

// The net winnings of a winning `stake` on `betNumber` (2..14).
std::int32_t PayoutFor(std::int32_t stake, std::int32_t betNumber);
