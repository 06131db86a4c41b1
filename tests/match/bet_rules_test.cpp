// The rules of a bet: which totals win each bet, what a win pays, and the throw of the dice.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "match/bet_rules.h"
#include "support/case_names.h"
#include "support/scenario.h"

namespace {

using table::operator<<;

// Bet numbers 2 to 12 are bets on that very total, 13 is odd and 14 is even.
struct WinningTotals {
  const char* what;
  std::int32_t betNumber;
  std::set<int> totals;
};

const WinningTotals kWinningTotals[] = {
    {"a bet on 2", 2, {2}},
    {"a bet on 3", 3, {3}},
    {"a bet on 4", 4, {4}},
    {"a bet on 5", 5, {5}},
    {"a bet on 6", 6, {6}},
    {"a bet on 7", 7, {7}},
    {"a bet on 8", 8, {8}},
    {"a bet on 9", 9, {9}},
    {"a bet on 10", 10, {10}},
    {"a bet on 11", 11, {11}},
    {"a bet on 12", 12, {12}},
    {"a bet on odd", 13, {3, 5, 7, 9, 11}},
    {"a bet on even", 14, {2, 4, 6, 8, 10, 12}},
};

class IsWinningBetTest : public ::testing::TestWithParam<WinningTotals> {};

TEST_P(IsWinningBetTest, EachBetWinsOnItsTotalsOnly) {
  const WinningTotals& bet = GetParam();
  for (int total = 2; total <= 12; ++total) {
    // Checks losing totals as well as winning ones: 13 bets by 11 totals. Each total from 2 to 12
    // wins two bets, its own number and odd or even.
    EXPECT_EQ(IsWinningBet(bet.betNumber, total), bet.totals.count(total) == 1)
        << "bet " << bet.betNumber << ", total " << total;
  }
}

INSTANTIATE_TEST_SUITE_P(Bets, IsWinningBetTest, ::testing::ValuesIn(kWinningTotals),
                         table::CaseName<WinningTotals>);

// `winnings` is what the bet pays on top of the stake: 10 on odd gives 10, at one to one.
struct PayoutCase {
  const char* what;
  std::int32_t betNumber;
  std::int32_t stake;
  std::int32_t winnings;
};

// Totals equally far from 7 pay alike: 35 times the stake for 2 and 12, 17 for 3 and 11, 11 for 4
// and 10, 8 for 5 and 9, 6 for 6 and 8; 7 pays 5.
const PayoutCase kPayouts[] = {
    {"10 on 2", 2, 10, 350},   {"100 on 12", 12, 100, 3500},  {"10 on 3", 3, 10, 170},
    {"7 on 11", 11, 7, 119},   {"10 on 4", 4, 10, 110},       {"1 on 10", 10, 1, 11},
    {"10 on 5", 5, 10, 80},    {"20 on 9", 9, 20, 160},       {"10 on 6", 6, 10, 60},
    {"15 on 8", 8, 15, 90},    {"10 on 7", 7, 10, 50},        {"100 on 7", 7, 100, 500},
    {"10 on odd", 13, 10, 10}, {"100 on even", 14, 100, 100},
};

class PayoutForTest : public ::testing::TestWithParam<PayoutCase> {};

TEST_P(PayoutForTest, PaysTheStakeTimesTheOddsOfTheBet) {
  const PayoutCase& payout = GetParam();
  EXPECT_EQ(PayoutFor(payout.stake, payout.betNumber), payout.winnings)
      << payout.stake << " on " << payout.betNumber;
}

INSTANTIATE_TEST_SUITE_P(Stakes, PayoutForTest, ::testing::ValuesIn(kPayouts),
                         table::CaseName<PayoutCase>);

using RollDiceTest = ScenarioTest;

TEST_F(RollDiceTest, TwoDrawsModuloSixTheFirstDieFirst) {
  // Each pair is a modulus and the value drawn, and a die shows the value plus one: 0 and 5 make 1
  // and 6, a total of 7. The two draws differ in the first roll, so swapped dice would show.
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
  // Four draws serve two rolls, so RollDice itself draws for no event and leaves these flags down.
  EXPECT_FALSE(first.hotRoll || first.thunderRoll || first.bonusRoll || first.turnoverRoll);
}

}  // namespace
