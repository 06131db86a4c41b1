// The throw of the dice, the win test and the payout table.
#include "match/bet_rules.h"

#include "match/draws.h"

namespace {

// What a winning stake is multiplied by, for bet numbers 2 to 14.
constexpr std::int32_t kPayoutMultipliers[] = {35, 17, 11, 8, 6, 5, 6, 8, 11, 17, 35, 1, 1};
constexpr std::int32_t kLowestBet = 2;

}  // namespace

RollOutcome RollDice() {
  RollOutcome roll;
  roll.die1 = Draw(6) + 1;
  roll.die2 = Draw(6) + 1;
  roll.total = roll.die1 + roll.die2;
  return roll;
}

bool IsWinningBet(std::int32_t betNumber, int total) {
  return betNumber == total || (betNumber == kOddBet && total % 2 != 0) ||
         (betNumber == kEvenBet && total % 2 == 0);
}

std::int32_t PayoutFor(std::int32_t stake, std::int32_t betNumber) {
  return stake * kPayoutMultipliers[betNumber - kLowestBet];
}
