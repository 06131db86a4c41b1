// The computer's three wager rules and the choice between them.
#include <gtest/gtest.h>

#include "match/wager_choice.h"
#include "support/case_names.h"
#include "support/scenario.h"

namespace {

using table::operator<<;

// The draw runs from 0 to 12 and the bet number is the draw plus 2: 0 gives 2, 10 gives 12, 11
// gives 13 for odd and 12 gives 14 for even.
struct DrawnWagerCase {
  const char* what;
  std::int32_t computerPoints;
  int draw;  // the one draw modulo 13
  std::int32_t betNumber;
  std::int32_t stake;
};

// A rule that draws its bet number: the row's draw is expected, and its wager checked.
class DrawnWagerTest : public ScenarioTable<DrawnWagerCase> {
 protected:
  // Both rules that draw take only the computer's points, so one function pointer serves for
  // either. The closing rule also needs the player's points and draws nothing, so it has a fixture
  // of its own.
  void ExpectWager(Wager (*choose)(std::int32_t computerPoints)) {
    const DrawnWagerCase& c = GetParam();
    scripted::ExpectDraw(13, c.draw);
    Wager wager;
    Play([&] { wager = choose(c.computerPoints); });
    EXPECT_EQ(wager.betNumber, c.betNumber) << c.computerPoints << " points, draw " << c.draw;
    EXPECT_EQ(wager.stake, c.stake) << c.computerPoints << " points, draw " << c.draw;
  }
};
// An instantiation feeds its rows to every TEST_P of its fixture. Separate classes keep the
// ordinary rows away from the low-funds rule and the other way round.
class OrdinaryWagerTest : public DrawnWagerTest {};
class LowFundsWagerTest : public DrawnWagerTest {};

// Every band edge of the divisor table, the divisions that fall below 10, odd and even.
const DrawnWagerCase kOrdinaryWagers[] = {
    {"300 points on 2", 300, 0, 2, 20},      {"300 points on 7", 300, 5, 7, 70},
    {"300 points on odd", 300, 11, 13, 100}, {"5000 points on even", 5000, 12, 14, 100},
    {"299 points on 7", 299, 5, 7, 35},      {"299 points on 3", 299, 1, 3, 15},
    {"250 points on 5", 250, 3, 5, 25},      {"200 points on odd", 200, 11, 13, 50},
    {"200 points on 2", 200, 0, 2, 10},      {"199 points on odd", 199, 11, 13, 20},
    {"199 points on 6", 199, 4, 6, 12},      {"150 points on 7", 150, 5, 7, 14},
    {"150 points on 2", 150, 0, 2, 10},      {"100 points on 5", 100, 3, 5, 10},
    {"100 points on 10", 100, 8, 10, 10},    {"99 points on even", 99, 12, 14, 10},
    {"99 points on 7", 99, 5, 7, 10},        {"50 points on odd", 50, 11, 13, 10},
    {"50 points on 12", 50, 10, 12, 10},     {"450 points on 11", 450, 9, 11, 30},
};

// The base stake depends on the bet number: with 300 points or more, 7 stakes 70 and 11 stakes 30.
// At 299 points the 70 is halved to 35, and at 150 it is divided by 5 to give 14. On 2, the base
// of 20 divided by 5 would be 4, so the stake is raised to the minimum of 10.
TEST_P(OrdinaryWagerTest, OrdinaryRuleDividesTheBaseStakeByTheBandsDivisor) {
  ExpectWager(ChooseComputerWager);
}

INSTANTIATE_TEST_SUITE_P(OrdinaryRule, OrdinaryWagerTest, ::testing::ValuesIn(kOrdinaryWagers),
                         table::CaseName<DrawnWagerCase>);

const DrawnWagerCase kLowFundsWagers[] = {
    {"49 points on 7", 49, 5, 7, 10},   {"10 points on 2", 10, 0, 2, 10},
    {"9 points on even", 9, 12, 14, 9}, {"7 points on odd", 7, 11, 13, 7},
    {"1 point on 5", 1, 3, 5, 1},
};

// The edge lies at 10 points: 10 stakes 10, while 9 stakes 9. The computer may thus bet less than
// the minimum of 10, but never more than it holds.
TEST_P(LowFundsWagerTest, LowFundsRuleStakesTenOrAllThatIsLeft) {
  ExpectWager(ChooseLowFundsWager);
}

INSTANTIATE_TEST_SUITE_P(LowFundsRule, LowFundsWagerTest, ::testing::ValuesIn(kLowFundsWagers),
                         table::CaseName<DrawnWagerCase>);

struct ClosingCase {
  const char* what;
  std::int32_t computerPoints;
  std::int32_t playerPoints;
  std::int32_t betNumber;
  std::int32_t stake;
};

// The edge is a player's lead of more than 100. At 900 against 1000 the lead is exactly 100 and
// the bet is on even; at 899 it is 101 and the bet moves to 7. The stake is 100, or all the
// computer has when that is less, as with 60 or 99 points.
const ClosingCase kClosingWagers[] = {
    {"player 100 ahead", 900, 1000, 14, 100},
    {"player 101 ahead", 899, 1000, 7, 100},
    {"player far ahead, computer at 100", 100, 4000, 7, 100},
    {"player far ahead, computer at 60", 60, 1000, 7, 60},
    {"player far ahead, computer at 99", 99, 1200, 7, 99},
    {"computer ahead", 1600, 1000, 14, 100},
    {"level", 1000, 1000, 14, 100},
};

using ClosingWagerTest = ScenarioTable<ClosingCase>;

TEST_P(ClosingWagerTest, ClosingRuleBetsOnEvenOrSevenAndDrawsNothing) {
  const ClosingCase& c = GetParam();
  Wager wager;
  // No draw is expected: the scripted draws fail on any.
  Play([&] { wager = ChooseClosingWager(c.computerPoints, c.playerPoints); });
  EXPECT_EQ(wager.betNumber, c.betNumber) << c.what;
  EXPECT_EQ(wager.stake, c.stake) << c.what;
}

INSTANTIATE_TEST_SUITE_P(ClosingRule, ClosingWagerTest, ::testing::ValuesIn(kClosingWagers),
                         table::CaseName<ClosingCase>);

struct RuleCase {
  const char* what;
  std::int32_t computerPoints;
  std::int32_t playerPoints;
  bool draws;  // a draw modulo 13 of 11 is expected, giving a bet on odd
  std::int32_t betNumber;
  std::int32_t stake;
};

// The rows fix the order in which the rules are tried. With 30 points against 1500 the closing
// rule wins although funds are low, so it must be asked first. Below the target, the computer's
// points decide: 50 is still ordinary, 49 is low funds.
const RuleCase kRules[] = {
    {"player at the target, far ahead: closing rule", 500, 1000, false, 7, 100},
    {"player past the target, close: closing rule", 950, 1050, false, 14, 100},
    {"player past the target, computer low: closing rule", 30, 1500, false, 7, 30},
    {"player below the target, 500 points: ordinary rule", 500, 999, true, 13, 100},
    {"player below the target, 50 points: ordinary rule", 50, 999, true, 13, 10},
    {"player below the target, 49 points: low-funds rule", 49, 999, true, 13, 10},
    {"player below the target, 5 points: low-funds rule", 5, 200, true, 13, 5},
};

using WagerRuleTest = ScenarioTable<RuleCase>;

TEST_P(WagerRuleTest, FirstRuleThatAppliesChoosesTheWager) {
  const RuleCase& c = GetParam();
  // The 1000 is the target the rows speak of. A player with exactly 1000 has reached it, and one
  // with 999 has not.
  const MatchState match{"Ann", c.playerPoints, c.computerPoints, 1000, 0, 0, 0};
  // A draw of 11 gives a bet on 13, a number the closing rule does not choose in these tables, so
  // the bet number also tells which kind of rule ran.
  if (c.draws) {
    scripted::ExpectDraw(13, 11);
  }
  Wager wager;
  Play([&] { wager = ChooseWagerForRoll(match); });
  EXPECT_EQ(wager.betNumber, c.betNumber) << c.what;
  EXPECT_EQ(wager.stake, c.stake) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Rules, WagerRuleTest, ::testing::ValuesIn(kRules),
                         table::CaseName<RuleCase>);

}  // namespace
