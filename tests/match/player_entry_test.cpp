// The player's bet-number and stake entries: their prompts, refusals, odds and quit entries.
#include <string>
#include <vector>

#include "match/player_entry.h"
#include "match_scenario.h"
#include "support/case_names.h"

namespace {

using namespace match_test;
using table::operator<<;

using PlayerEntryTest = MatchScenario;

// The trailing blank is part of the prompt. An accepted entry is echoed right after it, while a
// trimmed row loses it, so comparisons with a trimmed row add one blank back.
const std::string kBetPrompt = "Enter a number from 2 to 12 to bet on, 13 for odd, 14 for even ";

struct StakeBounds {
  const char* what;
  std::int32_t playerPoints;
  std::vector<std::int32_t> accepted;
  std::vector<std::int32_t> refused;
};

// With 7 points both ends of the range are 7, so 5, 6, 8 and 10 all fail. With 99 points the upper
// end is 99, and with 5000 it stays at 100. A negative stake falls below the lower end whatever
// the points.
const StakeBounds kStakeBounds[] = {
    {"7 points: 7 only", 7, {7}, {5, 10, 6, 8}},
    {"exactly 10 points: 10 only", 10, {10}, {9, 11}},
    {"150 points: 10 to 100", 150, {10, 100, 55}, {9, 101}},
    {"1 point: 1 only", 1, {1}, {0}},
    {"11 points: 10 and 11", 11, {10, 11}, {12}},
    {"99 points: up to 99", 99, {99}, {100}},
    {"100 points: up to 100", 100, {100}, {101}},
    {"5000 points: 10 to 100", 5000, {100, 10}, {}},
    {"a negative stake", 50, {}, {-10}},
};

class StakeBoundsTest : public ::testing::TestWithParam<StakeBounds> {};

TEST_P(StakeBoundsTest, BetweenTheSmallerOfTenAndThePointsAndTheSmallerOfAHundredAndThePoints) {
  const StakeBounds& c = GetParam();
  for (const std::int32_t stake : c.accepted) {
    EXPECT_TRUE(IsValidStake(stake, c.playerPoints)) << stake << " with " << c.playerPoints;
  }
  for (const std::int32_t stake : c.refused) {
    EXPECT_FALSE(IsValidStake(stake, c.playerPoints)) << stake << " with " << c.playerPoints;
  }
}

INSTANTIATE_TEST_SUITE_P(Points, StakeBoundsTest, ::testing::ValuesIn(kStakeBounds),
                         table::CaseName<StakeBounds>);

struct StakeEntryCase {
  const char* what;
  std::int32_t playerPoints;
  Strings lines;  // typed in order; the last one is accepted
  std::string prompt;
  std::int32_t stake;
};

// The prompt names a single stake while both ends of the range meet, up to 10 points, and a range
// from 11 on. In the last row -10 is out of range, abc holds no number and finds no valid stake to
// reuse, and 25 points is read as 25.
const StakeEntryCase kStakeEntries[] = {
    {"7 points", 7, {"5", "10", "7"}, "Enter a bet of 7 ", 7},
    {"exactly 10 points", 10, {"9", "11", "10"}, "Enter a bet of 10 ", 10},
    {"150 points", 150, {"9", "101", "100"}, "Enter a bet from 10 to 100 ", 100},
    {"100 points", 100, {"10"}, "Enter a bet from 10 to 100 ", 10},
    {"99 points", 99, {"100", "99"}, "Enter a bet from 10 to 99 ", 99},
    {"11 points", 11, {"12", "10"}, "Enter a bet from 10 to 11 ", 10},
    {"1 point", 1, {"10", "1"}, "Enter a bet of 1 ", 1},
    {"50 points, lines a stake cannot be read from",
     50,
     {"-10", "abc", "25 points"},
     "Enter a bet from 10 to 50 ",
     25},
};

using StakeEntryTest = MatchTable<StakeEntryCase>;

TEST_P(StakeEntryTest, StakePromptFollowsThePointsAndRefusalsAskAgainSilently) {
  const StakeEntryCase& c = GetParam();
  match.playerPoints = c.playerPoints;
  // The bet number is set by hand so that the check below can show EnterStake leaves it alone. The
  // stake starts as not yet entered, so a line without a number cannot pass on an earlier value.
  wager = Wager{7, kNotYetEntered};
  for (const std::string& line : c.lines) {
    scripted::Line(line);
  }
  Play([&] { EnterStake(match, wager); });
  EXPECT_EQ(wager.stake, c.stake) << c.prompt;
  EXPECT_EQ(wager.betNumber, 7) << "a refused stake never asks for the bet number again";
  const std::vector<Strings> screens = ScreensAtInputs();
  // One screen per typed line proves that each refusal led to exactly one new prompt and that
  // nothing was read after the accepted stake.
  ASSERT_EQ(screens.size(), c.lines.size());
  for (const Strings& screen : screens) {
    EXPECT_EQ(Trimmed(screen, 22) + " ", c.prompt);
  }
  // Each entry brings one pause of 500, the accepted one included; a refusal adds no pause of its
  // own.
  EXPECT_EQ(scripted::Pauses(), std::vector<int>(c.lines.size(), 500));
  // The accepted entry is echoed one blank after the prompt.
  EXPECT_EQ(scripted::Row(22), c.prompt + c.lines.back());
}

INSTANTIATE_TEST_SUITE_P(Points, StakeEntryTest, ::testing::ValuesIn(kStakeEntries),
                         table::CaseName<StakeEntryCase>);

TEST_F(PlayerEntryTest, BetNumbersOutsideTwoToFourteenAreAskedAgain) {
  // 14 is the highest bet number and 15 the first past it. 1000 is refused like other numbers out
  // of range, whereas 999 would quit and 0 would show the odds, so neither belongs in this list.
  for (const char* line : {"1", "15", "-2", "1000", "14"}) {
    scripted::Line(line);
  }
  Play([&] { EnterBetNumber(match, wager); });
  EXPECT_EQ(wager.betNumber, 14);
  const std::vector<Strings> screens = ScreensAtInputs();
  ASSERT_EQ(screens.size(), 5u);
  for (const Strings& screen : screens) {
    EXPECT_EQ(Trimmed(screen, 22) + " ", kBetPrompt);
  }
  EXPECT_EQ(scripted::Pauses(), std::vector<int>(5, 500));
  EXPECT_EQ(scripted::Row(22), kBetPrompt + "14");
}

TEST_F(PlayerEntryTest, ALineWithoutANumberTestsTheValueStillThere) {
  // The last wager of either side passes as if typed.
  wager = Wager{12, 40};
  // 12 and 40 are both valid, so each of these lines is accepted at once, which makes two inputs
  // in all.
  scripted::Line("");
  scripted::Line("none");
  Play([&] {
    EnterBetNumber(match, wager);
    EnterStake(match, wager);
  });
  EXPECT_EQ(wager.betNumber, 12);
  EXPECT_EQ(wager.stake, 40);
  EXPECT_EQ(ScreensAtInputs().size(), 2u);
}

TEST_F(PlayerEntryTest, BeforeAnyEntryALineWithoutANumberIsSimplyAskedAgain) {
  // The bet prompt refuses the empty line and x, then takes 9; the stake prompt refuses the second
  // empty line, then takes 30. This holds only while the starting values lie outside both valid
  // ranges.
  for (const char* line : {"", "x", "9", "", "30"}) {
    scripted::Line(line);
  }
  Play([&] {
    EnterBetNumber(match, wager);
    EnterStake(match, wager);
  });
  EXPECT_EQ(wager.betNumber, 9);
  EXPECT_EQ(wager.stake, 30);
  EXPECT_TRUE(scripted::Cues().empty());
  // A starting value of 0 would count as a typed 0 and bring up the odds here.
  EXPECT_EQ(scripted::Row(20), "") << "the first value shows no odds";
}

TEST_F(PlayerEntryTest, ZeroAtEitherPromptShowsTheOddsAndAsksAgain) {
  // Rows 20 and 21 are erased before the odds are written over them.
  journal::FillScreen('#');
  // Each 0 uses up one line and leaves its entry open, so the inputs are bet, bet, stake, stake,
  // and screens 1 and 3 are the prompts that follow a 0.
  for (const char* line : {"0", "7", "0", "50"}) {
    scripted::Line(line);
  }
  Play([&] {
    EnterBetNumber(match, wager);
    EnterStake(match, wager);
  });
  EXPECT_EQ(wager.betNumber, 7);
  EXPECT_EQ(wager.stake, 50);
  const std::vector<Strings> screens = ScreensAtInputs();
  ASSERT_EQ(screens.size(), 4u);
  // Whole rows are compared, so a # left over beside the odds would fail the test.
  EXPECT_EQ(Rows(screens[1], 20, 22), (Strings{kOddsRow20, kOddsRow21, Trimmed(screens[0], 22)}));
  EXPECT_EQ(Trimmed(screens[3], 20), kOddsRow20);
  EXPECT_EQ(Trimmed(screens[3], 21), kOddsRow21);
  EXPECT_EQ(Trimmed(screens[3], 22), "Enter a bet from 10 to 100");
  EXPECT_EQ(scripted::Pauses(), std::vector<int>(4, 500));
  EXPECT_TRUE(scripted::Cues().empty());
}

struct QuitCase {
  const char* what;
  std::int32_t playerPoints;
  Strings lines;
};

// 999 has to be recognised before the range check. With 5 points the only valid stake is 5, yet
// 999 ends the game instead of asking again. In the last row the 5 is refused because 500 points
// require at least 10.
const QuitCase kQuits[] = {
    {"999 at the bet prompt", 500, {"999"}},
    {"999 at the stake prompt", 500, {"7", "999"}},
    {"999 at the stake prompt with 5 points", 5, {"13", "999"}},
    {"999 after a refused stake", 500, {"7", "5", "999"}},
};

using PlayerQuitEntryTest = MatchTable<QuitCase>;

TEST_P(PlayerQuitEntryTest, NineNineNineQuitsWithTheTalliesAsTheyStand) {
  const QuitCase& c = GetParam();
  match.playerPoints = c.playerPoints;
  match.gamesPlayed = 3;
  match.playerWins = 1;
  match.computerWins = 2;
  for (const std::string& line : c.lines) {
    scripted::Line(line);
  }
  // The quit reads one key after the 999 line, so that key must be queued too.
  scripted::Key(kEscapeKey);
  // The first row queues no line for the stake, so a quit at the bet prompt must not return and
  // let EnterStake run.
  EXPECT_EQ(PlayToEnd([&] {
              EnterBetNumber(match, wager);
              EnterStake(match, wager);
            }),
            0)
      << c.what;
  EXPECT_EQ(scripted::Cues(), (Strings{"quit.wav", "exit.wav"})) << c.what;
  EXPECT_EQ(scripted::Row(12), "We played 3 games") << c.what;
  EXPECT_EQ(scripted::Row(13), "I beat you this time Ann, I  won 2 and you won  1") << c.what;
}

INSTANTIATE_TEST_SUITE_P(Quits, PlayerQuitEntryTest, ::testing::ValuesIn(kQuits),
                         table::CaseName<QuitCase>);

}  // namespace
