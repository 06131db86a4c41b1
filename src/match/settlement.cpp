// The reckoning of a roll's settlement, the same for both sides.
#include "match/settlement.h"

#include "match/bet_rules.h"

namespace {

// The bet's line and what it does to the points. A hot roll brings twice the stake and spares
// a lost bet's stake; a thunder roll takes twice the stake, and only that from a lost bet.
void SettleBet(const Wager& wager, const RollOutcome& roll, Settlement& settled) {
  const bool won = IsWinningBet(wager.betNumber, roll.total);
  settled.payout = won ? PayoutFor(wager.stake, wager.betNumber) : 0;
  if (roll.hotRoll) {
    settled.betLine = won ? BetLine::kWonWithHotRoll : BetLine::kLostWithHotRoll;
    settled.points += settled.payout + 2 * wager.stake;
  } else if (roll.thunderRoll) {
    settled.betLine = won ? BetLine::kWonWithThunderRoll : BetLine::kLostWithThunderRoll;
    settled.points += settled.payout - 2 * wager.stake;
  } else {
    settled.betLine = won ? BetLine::kWon : BetLine::kLost;
    settled.points += won ? settled.payout : -wager.stake;
  }
}

// Boxcars and snake eyes, whose line depends on the points the bet left.
void SettleFixedTotal(const RollOutcome& roll, Settlement& settled) {
  if (roll.total == 12) {
    settled.fixedTotalLine = FixedTotalLine::kBoxcars;
    settled.points += 200;
  } else if (roll.total == 2) {
    settled.fixedTotalLine =
        settled.points >= 100 ? FixedTotalLine::kSnakeEyesHundred : FixedTotalLine::kSnakeEyesAll;
    settled.points -= 100;
  }
}

}  // namespace

bool IsThreeInARow(int streakCount, int total) {
  return streakCount == 3 && total != 2 && total != 12;
}

Settlement SettleRoll(const Wager& wager, const RollOutcome& roll, int streakCount,
                      std::int32_t points) {
  Settlement settled{BetLine::kWon, 0, FixedTotalLine::kNone, false, points};
  SettleBet(wager, roll, settled);
  SettleFixedTotal(roll, settled);
  if (IsThreeInARow(streakCount, roll.total)) {
    settled.threeInARow = true;
    settled.points += 300;
  }
  return settled;
}

DieTransfer ExtraDieTransfer(const RollOutcome& roll) {
  if (roll.bonusRoll) {
    return {100 * roll.eventDie, 0};
  }
  if (roll.turnoverRoll) {
    return {-50 * roll.eventDie, 50 * roll.eventDie};
  }
  return {0, 0};
}
