// The computer's three wager rules and the choice between them.
#include <gtest/gtest.h>

#include "match/wager_choice.h"
#include "support/scenario.h"

namespace {

using WagerChoiceTest = ScenarioTest;

struct DrawnWagerCase {
  std::int32_t computerPoints;
  int draw;  // the one draw modulo 13
  std::int32_t betNumber;
  std::int32_t stake;
};

// Every band edge of the divisor table, the divisions that fall below 10, odd and even.
const DrawnWagerCase kOrdinaryWagers[] = {
    {300, 0, 2, 20},  {300, 5, 7, 70}, {300, 11, 13, 100}, {5000, 12, 14, 100}, {299, 5, 7, 35},
    {299, 1, 3, 15},  {250, 3, 5, 25}, {200, 11, 13, 50},  {200, 0, 2, 10},     {199, 11, 13, 20},
    {199, 4, 6, 12},  {150, 5, 7, 14}, {150, 0, 2, 10},    {100, 3, 5, 10},     {100, 8, 10, 10},
    {99, 12, 14, 10}, {99, 5, 7, 10},  {50, 11, 13, 10},   {50, 10, 12, 10},    {450, 9, 11, 30},
};

TEST_F(WagerChoiceTest, OrdinaryRuleDividesTheBaseStakeByTheBandsDivisor) {
  for (const DrawnWagerCase& c : kOrdinaryWagers) {
    scripted::ExpectDraw(13, c.draw);
    Wager wager;
    Play([&] { wager = ChooseComputerWager(c.computerPoints); });
    EXPECT_EQ(wager.betNumber, c.betNumber) << c.computerPoints << " points, draw " << c.draw;
    EXPECT_EQ(wager.stake, c.stake) << c.computerPoints << " points, draw " << c.draw;
  }
}

const DrawnWagerCase kLowFundsWagers[] = {
    {49, 5, 7, 10}, {10, 0, 2, 10}, {9, 12, 14, 9}, {7, 11, 13, 7}, {1, 3, 5, 1},
};

TEST_F(WagerChoiceTest, LowFundsRuleStakesTenOrAllThatIsLeft) {
  for (const DrawnWagerCase& c : kLowFundsWagers) {
    scripted::ExpectDraw(13, c.draw);
    Wager wager;
    Play([&] { wager = ChooseLowFundsWager(c.computerPoints); });
    EXPECT_EQ(wager.betNumber, c.betNumber) << c.computerPoints << " points";
    EXPECT_EQ(wager.stake, c.stake) << c.computerPoints << " points";
  }
}

struct ClosingCase {
  const char* what;
  std::int32_t computerPoints;
  std::int32_t playerPoints;
  std::int32_t betNumber;
  std::int32_t stake;
};

const ClosingCase kClosingWagers[] = {
    {"player 100 ahead", 900, 1000, 14, 100},
    {"player 101 ahead", 899, 1000, 7, 100},
    {"player far ahead, computer at 100", 100, 4000, 7, 100},
    {"player far ahead, computer at 60", 60, 1000, 7, 60},
    {"player far ahead, computer at 99", 99, 1200, 7, 99},
    {"computer ahead", 1600, 1000, 14, 100},
    {"level", 1000, 1000, 14, 100},
};

TEST_F(WagerChoiceTest, ClosingRuleBetsOnEvenOrSevenAndDrawsNothing) {
  for (const ClosingCase& c : kClosingWagers) {
    Wager wager;
    // No draw is expected: the scripted draws fail on any.
    Play([&] { wager = ChooseClosingWager(c.computerPoints, c.playerPoints); });
    EXPECT_EQ(wager.betNumber, c.betNumber) << c.what;
    EXPECT_EQ(wager.stake, c.stake) << c.what;
  }
}

struct RuleCase {
  const char* what;
  std::int32_t computerPoints;
  std::int32_t playerPoints;
  bool draws;  // a draw modulo 13 of 11 is expected, giving a bet on odd
  std::int32_t betNumber;
  std::int32_t stake;
};

const RuleCase kRules[] = {
    {"player at the target, far ahead: closing rule", 500, 1000, false, 7, 100},
    {"player past the target, close: closing rule", 950, 1050, false, 14, 100},
    {"player past the target, computer low: closing rule", 30, 1500, false, 7, 30},
    {"player below the target, 500 points: ordinary rule", 500, 999, true, 13, 100},
    {"player below the target, 50 points: ordinary rule", 50, 999, true, 13, 10},
    {"player below the target, 49 points: low-funds rule", 49, 999, true, 13, 10},
    {"player below the target, 5 points: low-funds rule", 5, 200, true, 13, 5},
};

TEST_F(WagerChoiceTest, FirstRuleThatAppliesChoosesTheWager) {
  for (const RuleCase& c : kRules) {
    MatchState match;
    match.targetPoints = 1000;
    match.computerPoints = c.computerPoints;
    match.playerPoints = c.playerPoints;
    if (c.draws) {
      scripted::ExpectDraw(13, 11);
    }
    Wager wager;
    Play([&] { wager = ChooseWagerForRoll(match); });
    EXPECT_EQ(wager.betNumber, c.betNumber) << c.what;
    EXPECT_EQ(wager.stake, c.stake) << c.what;
  }
}

}  // namespace
