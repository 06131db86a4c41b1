// The reckoning of a roll's settlement, without a console: each way a bet settles, boxcars and
// snake eyes on either side of 100 points, three in a row, and what an extra die moves. Both
// sides reckon alike; what they say about it is left to their turns' scenarios.
#include <gtest/gtest.h>

#include <ostream>

#include "match/settlement.h"
#include "support/case_names.h"

// The settlement's lines by name in failure messages, beside their types.
static void PrintTo(BetLine line, std::ostream* out) {
  constexpr const char* kNames[] = {"won",  "won with a hot roll",  "won with a thunder roll",
                                    "lost", "lost with a hot roll", "lost with a thunder roll"};
  *out << kNames[static_cast<int>(line)];
}

static void PrintTo(FixedTotalLine line, std::ostream* out) {
  constexpr const char* kNames[] = {"none", "boxcars", "snake eyes taking 100",
                                    "snake eyes taking all"};
  *out << kNames[static_cast<int>(line)];
}

namespace {

using table::operator<<;

// The special event drawn for the roll.
enum class Special { kNone, kHot, kThunder, kBonus, kTurnover };

RollOutcome Roll(int total, Special special, int eventDie = 0) {
  RollOutcome roll;
  roll.total = total;
  roll.hotRoll = special == Special::kHot;
  roll.thunderRoll = special == Special::kThunder;
  roll.bonusRoll = special == Special::kBonus;
  roll.turnoverRoll = special == Special::kTurnover;
  roll.eventDie = eventDie;
  return roll;
}

struct SettleCase {
  const char* what;
  std::int32_t points;  // the rolling side's, before the roll
  std::int32_t betNumber;
  std::int32_t stake;
  int total;
  Special special;
  int streakCount;
  BetLine betLine;
  std::int32_t payout;
  FixedTotalLine fixedTotalLine;
  bool threeInARow;
  std::int32_t pointsAfter;  // before any extra die and before the clamp at 0
};

constexpr auto kWon = BetLine::kWon;
constexpr auto kWonHot = BetLine::kWonWithHotRoll;
constexpr auto kWonThunder = BetLine::kWonWithThunderRoll;
constexpr auto kLost = BetLine::kLost;
constexpr auto kLostHot = BetLine::kLostWithHotRoll;
constexpr auto kLostThunder = BetLine::kLostWithThunderRoll;
constexpr auto kNoFixedTotal = FixedTotalLine::kNone;
constexpr auto kBoxcars = FixedTotalLine::kBoxcars;
constexpr auto kSnakeEyesHundred = FixedTotalLine::kSnakeEyesHundred;
constexpr auto kSnakeEyesAll = FixedTotalLine::kSnakeEyesAll;

// Each row's points after the roll worked out from the rules of a bet: a won bet gains its
// payout and keeps the stake; a hot roll adds twice the stake and spares a lost bet's stake; a
// thunder roll takes twice the stake, a lost bet's stake not on top; boxcars bring 200; snake
// eyes take 100, in words that depend on the points the bet left; three equal totals other
// than 2 and 12 bring 300.
const SettleCase kSettlements[] = {
    {"won bet", 500, 7, 10, 7, Special::kNone, 1, kWon, 50, kNoFixedTotal, false, 550},
    {"won bet on odd pays the stake", 500, 13, 10, 3, Special::kNone, 1, kWon, 10, kNoFixedTotal,
     false, 510},
    {"won bet with a hot roll", 500, 7, 10, 7, Special::kHot, 1, kWonHot, 50, kNoFixedTotal, false,
     570},
    {"won bet with a thunder roll", 500, 7, 10, 7, Special::kThunder, 1, kWonThunder, 50,
     kNoFixedTotal, false, 530},
    {"won bet on even with a thunder roll loses on the roll", 500, 14, 100, 6, Special::kThunder, 1,
     kWonThunder, 100, kNoFixedTotal, false, 400},
    {"lost bet", 500, 7, 20, 3, Special::kNone, 1, kLost, 0, kNoFixedTotal, false, 480},
    {"lost bet with a hot roll", 500, 7, 10, 3, Special::kHot, 1, kLostHot, 0, kNoFixedTotal, false,
     520},
    {"lost bet with a thunder roll", 500, 7, 10, 3, Special::kThunder, 1, kLostThunder, 0,
     kNoFixedTotal, false, 480},
    {"lost bet with a thunder roll taking more than is left", 10, 7, 10, 3, Special::kThunder, 1,
     kLostThunder, 0, kNoFixedTotal, false, -10},
    {"a bonus roll leaves the bet to itself", 500, 14, 10, 5, Special::kBonus, 1, kLost, 0,
     kNoFixedTotal, false, 490},
    {"a turnover roll leaves the bet to itself", 700, 9, 10, 7, Special::kTurnover, 1, kLost, 0,
     kNoFixedTotal, false, 690},
    {"boxcars on a won bet on 12", 500, 12, 10, 12, Special::kNone, 1, kWon, 350, kBoxcars, false,
     1050},
    {"boxcars on a won bet on even", 500, 14, 100, 12, Special::kNone, 1, kWon, 100, kBoxcars,
     false, 800},
    {"boxcars on a lost bet", 500, 7, 10, 12, Special::kNone, 1, kLost, 0, kBoxcars, false, 690},
    {"snake eyes with more than 100 points after the bet", 500, 7, 10, 2, Special::kNone, 1, kLost,
     0, kSnakeEyesHundred, false, 390},
    {"snake eyes with exactly 100 points after the bet", 110, 7, 10, 2, Special::kNone, 1, kLost, 0,
     kSnakeEyesHundred, false, 0},
    {"snake eyes with 99 points after the bet", 109, 7, 10, 2, Special::kNone, 1, kLost, 0,
     kSnakeEyesAll, false, -1},
    {"snake eyes with 60 points after the bet", 70, 7, 10, 2, Special::kNone, 1, kLost, 0,
     kSnakeEyesAll, false, -40},
    {"snake eyes after a lost bet took the points below 100", 105, 7, 10, 2, Special::kNone, 1,
     kLost, 0, kSnakeEyesAll, false, -5},
    {"snake eyes after a won bet lifted the points to 100 or more", 60, 14, 50, 2, Special::kNone,
     1, kWon, 50, kSnakeEyesHundred, false, 10},
    {"snake eyes on a won bet on 2", 500, 2, 10, 2, Special::kNone, 1, kWon, 350, kSnakeEyesHundred,
     false, 750},
    {"snake eyes with a bonus roll", 70, 7, 10, 2, Special::kBonus, 1, kLost, 0, kSnakeEyesAll,
     false, -40},
    {"three totals of 7 on a won bet", 500, 7, 10, 7, Special::kNone, 3, kWon, 50, kNoFixedTotal,
     true, 850},
    {"three totals of 8 on a lost bet", 500, 6, 10, 8, Special::kNone, 3, kLost, 0, kNoFixedTotal,
     true, 790},
    {"three in a row with a thunder roll", 500, 7, 10, 3, Special::kThunder, 3, kLostThunder, 0,
     kNoFixedTotal, true, 780},
    {"three totals of 12 bring no 300", 500, 7, 10, 12, Special::kNone, 3, kLost, 0, kBoxcars,
     false, 690},
    {"three totals of 2 bring no 300", 500, 7, 10, 2, Special::kNone, 3, kLost, 0,
     kSnakeEyesHundred, false, 390},
    {"two equal totals bring no 300", 500, 7, 10, 7, Special::kNone, 2, kWon, 50, kNoFixedTotal,
     false, 550},
};

class SettleRollTest : public ::testing::TestWithParam<SettleCase> {};

TEST_P(SettleRollTest, GivesTheLinesDueAndThePointsTheyLeave) {
  const SettleCase& c = GetParam();
  const Settlement settled =
      SettleRoll(Wager{c.betNumber, c.stake}, Roll(c.total, c.special), c.streakCount, c.points);
  EXPECT_EQ(settled.betLine, c.betLine);
  EXPECT_EQ(settled.payout, c.payout);
  EXPECT_EQ(settled.fixedTotalLine, c.fixedTotalLine);
  EXPECT_EQ(settled.threeInARow, c.threeInARow);
  EXPECT_EQ(settled.points, c.pointsAfter);
}

INSTANTIATE_TEST_SUITE_P(Rolls, SettleRollTest, ::testing::ValuesIn(kSettlements),
                         table::CaseName<SettleCase>);

struct DieCase {
  const char* what;
  Special special;
  int eventDie;
  std::int32_t rollingSide;
  std::int32_t otherSide;
};

// A bonus die brings the side that rolled it 100 points a pip; a turnover die hands 50 a pip
// from the side that rolled it to the other side.
const DieCase kDice[] = {
    {"bonus die of 1", Special::kBonus, 1, 100, 0},
    {"bonus die of 6", Special::kBonus, 6, 600, 0},
    {"turnover die of 1", Special::kTurnover, 1, -50, 50},
    {"turnover die of 6", Special::kTurnover, 6, -300, 300},
    {"no extra die", Special::kNone, 0, 0, 0},
    {"no extra die after a hot roll", Special::kHot, 0, 0, 0},
};

class ExtraDieTransferTest : public ::testing::TestWithParam<DieCase> {};

TEST_P(ExtraDieTransferTest, MovesTheDiesPointsBetweenTheSides) {
  const DieCase& c = GetParam();
  const DieTransfer moved = ExtraDieTransfer(Roll(7, c.special, c.eventDie));
  EXPECT_EQ(moved.rollingSide, c.rollingSide);
  EXPECT_EQ(moved.otherSide, c.otherSide);
}

INSTANTIATE_TEST_SUITE_P(Dice, ExtraDieTransferTest, ::testing::ValuesIn(kDice),
                         table::CaseName<DieCase>);

}  // namespace
