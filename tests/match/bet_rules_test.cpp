// The rules of a bet: which totals win each bet, what a win pays, and the throw of the dice.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "match/bet_rules.h"
#include "support/scenario.h"

namespace {

struct WinningTotals {
  std::int32_t betNumber;
  std::set<int> totals;
};

const WinningTotals kWinningTotals[] = {
    {2, {2}},
    {3, {3}},
    {4, {4}},
    {5, {5}},
    {6, {6}},
    {7, {7}},
    {8, {8}},
    {9, {9}},
    {10, {10}},
    {11, {11}},
    {12, {12}},
    {13, {3, 5, 7, 9, 11}},
    {14, {2, 4, 6, 8, 10, 12}},
};

TEST(IsWinningBet, EachBetWinsOnItsTotalsOnly) {
  for (const WinningTotals& bet : kWinningTotals) {
    for (int total = 2; total <= 12; ++total) {
      EXPECT_EQ(IsWinningBet(bet.betNumber, total), bet.totals.count(total) == 1)
          << "bet " << bet.betNumber << ", total " << total;
    }
  }
}

struct PayoutCase {
  std::int32_t betNumber;
  std::int32_t stake;
  std::int32_t winnings;
};

const PayoutCase kPayouts[] = {
    {2, 10, 350}, {12, 100, 3500}, {3, 10, 170}, {11, 7, 119},   {4, 10, 110},
    {10, 1, 11},  {5, 10, 80},     {9, 20, 160}, {6, 10, 60},    {8, 15, 90},
    {7, 10, 50},  {7, 100, 500},   {13, 10, 10}, {14, 100, 100},
};

TEST(PayoutFor, PaysTheStakeTimesTheOddsOfTheBet) {
  for (const PayoutCase& payout : kPayouts) {
    EXPECT_EQ(PayoutFor(payout.stake, payout.betNumber), payout.winnings)
        << payout.stake << " on " << payout.betNumber;
  }
}

using RollDiceTest = ScenarioTest;

TEST_F(RollDiceTest, TwoDrawsModuloSixTheFirstDieFirst) {
  scripted::ExpectDraws({{6, 0}, {6, 5}, {6, 3}, {6, 3}});
  RollOutcome first;
  RollOutcome second;
  Play([&] {
    first = RollDice();
    second = RollDice();
  });
  EXPECT_EQ(first.die1, 1);
  EXPECT_EQ(first.die2, 6);
  EXPECT_EQ(first.total, 7);
  EXPECT_EQ(second.die1, 4);
  EXPECT_EQ(second.die2, 4);
  EXPECT_EQ(second.total, 8);
  EXPECT_FALSE(first.hotRoll || first.thunderRoll || first.bonusRoll || first.turnoverRoll);
}

}  // namespace
