// The computer's turn over several rolls: its continuation rule, three in a row with its
// fourth cue and its line on row 2, and the closing rule's rolls to catch up.
#include <string>
#include <vector>

#include "match/bet_rules.h"
#include "match/computer_turn.h"
#include "match_scenario.h"
#include "support/case_names.h"

namespace {

using namespace match_test;
using table::operator<<;

struct ContinuationCase {
  const char* what;
  // Counted from 1: 3 stands for a turn that has made its third roll.
  int rollIndex;
  std::int32_t computerPoints;
  std::int32_t playerPoints;
  bool rollsAgain;
};

// With a target of 1000.
const ContinuationCase kContinuations[] = {
    {"below the target", 1, 500, 500, true},
    {"below the target with one point", 2, 1, 2000, true},
    {"just below the target", 2, 999, 100, true},
    {"after the third roll", 3, 500, 500, false},
    {"after the third roll, behind a player past the target", 3, 1200, 1500, false},
    {"no points left", 1, 0, 500, false},
    {"no points left, player past the target", 1, 0, 1500, false},
    {"at the target, player below", 1, 1000, 999, false},
    {"at the target, as many as the player", 1, 1000, 1000, false},
    {"past the target, ahead of the player", 2, 1600, 1500, false},
    {"at the target, behind the player", 1, 1000, 1001, true},
    {"past the target, behind the player", 2, 1200, 1500, true},
};

class ComputerRollsAgainTest : public ::testing::TestWithParam<ContinuationCase> {};

// The limit of three rolls and the stop at 0 come before the rule for a computer that is behind:
// 1200 to 1500 after the third roll and 0 to 1500 both stop. At the target a single point decides:
// 1000 to 1000 stops, 1000 to 1001 rolls on.
TEST_P(ComputerRollsAgainTest, StopsAtTheTargetUnlessBehindAndAtZeroAndAfterThreeRolls) {
  const ContinuationCase& c = GetParam();
  // Filled by position, the player's points before the computer's, which is the reverse of the
  // table's order; 1000 is the target.
  const MatchState match{"Ann", c.playerPoints, c.computerPoints, 1000, 0, 0, 0};
  TurnState turn;
  turn.rollIndex = c.rollIndex;
  EXPECT_EQ(ComputerRollsAgain(match, turn), c.rollsAgain) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Continuations, ComputerRollsAgainTest, ::testing::ValuesIn(kContinuations),
                         table::CaseName<ContinuationCase>);

// One roll under the closing rule, which draws nothing: the dice and what the roll shows.
struct ClosingRoll {
  int die1;
  int die2;
  // Given for the losing roll alone, as a won bet draws no lament.
  int lament;  // or -1
  // Stands on row 21 while the key is awaited, and is found again among rows 5 to 8 after the
  // turn.
  std::string announcement;
  std::string rollLine;
  std::string settlement;
  std::string summary;
};

// Two rolls a turn: the first leaves the computer behind 1500, the second puts it ahead, which
// ends the turn before the limit of three. Where 50 points are missing, 100 on even is enough,
// since it pays 100; at 550 or 150 behind the bet is 100 on 7, which pays 500.
struct ClosingRuleCase {
  const char* what;
  std::int32_t computerPoints;
  ClosingRoll rolls[2];
  std::int32_t pointsAfter;
  // The bet number that the wager holds after the second roll.
  std::int32_t lastBet;
};

// The player holds 1500 points, past the target of 1000; the computer ends the turn ahead.
const ClosingRuleCase kClosingRuleTurns[] = {
    {"550 behind: 100 on 7, won, past the target but still behind; then 100 on even, won",
     950,
     {{3, 4, -1, "I bet 100 on 7", "I rolled 3 and 4 totaling 7",
       "Yay yippey, I  won 500 points on my bet", "I won 500 and now have 1450 points"},
      {2, 2, -1, "I bet 100 on even", "I rolled 2 and 2 totaling 4",
       "Yay yippey, I  won 100 points on my bet", "I won 100 and now have 1550 points"}},
     1550,
     kEvenBet},
    {"past the target, 50 behind: 100 on even, lost, 150 behind; then a shorter announcement",
     1450,
     {{1, 2, 9, "I bet 100 on even", "I rolled 1 and 2 totaling 3",
       "What a scam, I lost 100 points on my  bet", "I lost 100 and now have 1350 points"},
      {3, 4, -1, "I bet 100 on 7", "I rolled 3 and 4 totaling 7",
       "Yay yippey, I  won 500 points on my bet", "I won 500 and now have 1850 points"}},
     1850,
     7},
};

using ComputerClosingRuleTest = MatchTable<ClosingRuleCase>;

TEST_P(ComputerClosingRuleTest, BehindAPlayerAtTheTargetItBetsByTheClosingRuleUntilItIsAhead) {
  const ClosingRuleCase& c = GetParam();
  match.playerPoints = 1500;
  match.computerPoints = c.computerPoints;
  // Both rolls are scripted before the play starts, in the order they are used. The leading 0
  // stands where a drawn bet would be.
  for (const ClosingRoll& roll : c.rolls) {
    // The closing rule draws no wager.
    ExpectComputerRoll({0, roll.die1, roll.die2, Event::kNoneAfterTurnoverDraw, roll.lament});
  }
  Play([&] { PlayComputerTurn(match, wager); });

  const std::vector<Strings> screens = ScreensAtInputs();
  // One screen for each wait for a key, so two for two rolls. The second is taken before the
  // second roll is settled and still shows the first roll's settlement and summary. An ASSERT,
  // because the lines below index both.
  ASSERT_EQ(screens.size(), 2u) << c.what;
  // Each announcement stands alone on row 21, whatever stood there before.
  EXPECT_EQ(Trimmed(screens[0], 21), c.rolls[0].announcement) << c.what;
  EXPECT_EQ(Trimmed(screens[1], 21), c.rolls[1].announcement) << c.what;
  // No word of the target on the computer's side.
  EXPECT_EQ(Trimmed(screens[1], 1), c.rolls[0].settlement) << c.what;
  EXPECT_EQ(Trimmed(screens[1], 23), c.rolls[0].summary) << c.what;
  // Each roll adds two rows, its wager and its dice, and the first roll's pair stays above the
  // second's.
  EXPECT_EQ(Rows(CurrentScreen(), 5, 8), (Strings{c.rolls[0].announcement, c.rolls[0].rollLine,
                                                  c.rolls[1].announcement, c.rolls[1].rollLine}))
      << c.what;
  EXPECT_EQ(scripted::Row(1), c.rolls[1].settlement) << c.what;
  // The second roll leaves its wager announcement and roll request standing.
  EXPECT_EQ(scripted::Row(21), c.rolls[1].announcement) << c.what;
  EXPECT_EQ(scripted::Row(22), "Please roll the dice for me") << c.what;
  EXPECT_EQ(scripted::Row(23), c.rolls[1].summary) << c.what;
  EXPECT_EQ(match.computerPoints, c.pointsAfter) << c.what;
  // PlayComputerTurn changes the wager in place, so what is left in it is the last roll's bet.
  EXPECT_EQ(wager.betNumber, c.lastBet) << c.what;
  EXPECT_EQ(wager.stake, 100) << c.what;
}

INSTANTIATE_TEST_SUITE_P(ClosingRule, ComputerClosingRuleTest,
                         ::testing::ValuesIn(kClosingRuleTurns), table::CaseName<ClosingRuleCase>);

struct StreakCase {
  const char* what;
  // Each entry holds the bet number, the two dice, the event, the lament's draw and the extra die.
  ComputerRoll rolls[3];
  Strings thirdRollSteps;  // from the third roll's win or lose cue on
  Strings outcomeRows;     // rows 1 to 3 after the turn
  std::int32_t pointsAfter;
};

// The third roll of three equal totals with an extra die: the fourth cue, then the die.
const Strings kThirdRollStepsWithDie = {
    "cue wibe.wav", "cue repe.wav", "cue repe.wav", "cue repe.wav", "pause 500",    "pause 200",
    "cue repe.wav", "draw 6",       "pause 500",    "key 32",       "cue rodi.wav", "pause 500"};

// The first four cases start from 500, win 3 x 100 on odd and get 300 for the streak, which makes
// 1100; a thunder roll then takes 200, a bonus die of 1 adds 100 and a turnover die of 2 takes
// 100. Totals of 12 and 2 get no streak line, cue or points and settle as boxcars or snake eyes:
// 500 + 3 x (200 - 70) = 890, and 500 - 170 - 170 - 114 = 46, the last stake being 14.
const StreakCase kStreaks[] = {
    {"three totals of 7",
     {{13, 3, 4, Event::kNone, -1, 0},
      {13, 2, 5, Event::kNone, -1, 0},
      {13, 6, 1, Event::kNoneAfterTurnoverDraw, -1, 0}},
     {"cue wibe.wav", "cue repe.wav", "cue repe.wav", "cue repe.wav", "pause 500", "pause 200",
      "cue repe.wav", "pause 500"},
     {"Yay yippey, I  won 100 points on my bet",
      "Nice job by me, I rolled 7 three consecutive times   for 300 points!", ""},
     1100},
    {"three totals of 7, the last one won with a thunder roll",
     {{13, 3, 4, Event::kNone, -1, 0},
      {13, 2, 5, Event::kNone, -1, 0},
      {13, 6, 1, Event::kThunder, -1, 0}},
     {"cue wibe.wav", "cue repe.wav", "cue repe.wav", "cue repe.wav", "pause 500", "pause 200",
      "cue repe.wav", "pause 500"},
     {"Yay yippey, I  won 100 points on my bet",
      "Nice job by me, I rolled 7 three consecutive times   for 300 points!", ""},
     900},
    {"three totals of 7 and a bonus die",
     {{13, 3, 4, Event::kNone, -1, 0},
      {13, 2, 5, Event::kNone, -1, 0},
      {13, 6, 1, Event::kBonus, -1, 1}},
     kThirdRollStepsWithDie,
     {"Yay yippey, I  won 100 points on my bet",
      "Nice job by me, I rolled 7 three consecutive times   for 300 points!",
      "My bonus die rolled 1 for 100 points"},
     1200},
    {"three totals of 7 and a turnover die, whose remark replaces the line on row 2",
     {{13, 3, 4, Event::kNone, -1, 0},
      {13, 2, 5, Event::kNone, -1, 0},
      {13, 6, 1, Event::kTurnover, -1, 2}},
     kThirdRollStepsWithDie,
     {"Yay yippey, I  won 100 points on my bet",
      "You really got me on that one Ann, but I will get you back",
      "My turnover  die rolled 2 for a turnover to you of 100 points"},
     1000},
    {"three totals of 12",
     {{7, 6, 6, Event::kNone, 0, 0}, {7, 6, 6, Event::kNone, 1, 0}, {7, 6, 6, Event::kNone, 2, 0}},
     {"cue lobe.wav", "pause 200", "cue wi12.wav", "pause 500", "pause 500", "draw 20", "pause 500",
      "pause 500"},
     {"This cannot be true Ann, I lost 70 points on my  bet",
      "Alright, yeah yeah hehehehehehehe, I  got boxcars for 200 points!", ""},
     890},
    {"three totals of 2",
     {{7, 1, 1, Event::kNone, 0, 0}, {7, 1, 1, Event::kNone, 1, 0}, {7, 1, 1, Event::kNone, 2, 0}},
     {"cue lobe.wav", "pause 200", "cue los2.wav", "pause 500", "pause 500", "draw 20", "pause 500",
      "pause 200", "pause 500"},
     {"This cannot be true Ann, I lost 14 points on my  bet",
      "No way, oh man,   I  got snake eyes  and lose  one hundred points!", ""},
     46},
};

using ComputerStreakTest = MatchTable<StreakCase>;

TEST_P(ComputerStreakTest, ThreeInARowPlaysAFourthCueAndWritesOnRowTwo) {
  const StreakCase& c = GetParam();
  for (const ComputerRoll& roll : c.rolls) {
    ExpectComputerRoll(roll);
  }
  Play([&] { PlayComputerTurn(match, wager); });
  // The third roll's outcome cue is the last win or lose cue of the turn.
  const Strings steps = Steps();
  // Starts past the last index, so that the ASSERT_LT below fails if no such cue was played,
  // before the value is used to build an iterator.
  std::size_t third = steps.size();
  for (std::size_t index = 0; index < steps.size(); ++index) {
    // Each roll plays one of these two cues once, so the last match belongs to the third roll.
    if (steps[index] == "cue wibe.wav" || steps[index] == "cue lobe.wav") {
      third = index;
    }
  }
  ASSERT_LT(third, steps.size()) << c.what;
  // Compares up to the very end of the turn, so an added or missing step after the cue fails too.
  EXPECT_EQ(Strings(steps.begin() + static_cast<std::ptrdiff_t>(third), steps.end()),
            c.thirdRollSteps)
      << c.what;
  EXPECT_EQ(Rows(CurrentScreen(), 1, 3), c.outcomeRows) << c.what;
  // The extra die's key is the turn's last input, so the last screen recorded at an input is the
  // one with its prompt.
  if (c.rolls[2].eventDie > 0) {
    // The third roll's die prompt replaces the whole roll request on row 22.
    EXPECT_EQ(Trimmed(ScreensAtInputs().back(), 22),
              c.rolls[2].event == Event::kBonus ? "Roll the bonus die" : "Roll the turnover die")
        << c.what;
  }
  EXPECT_EQ(match.computerPoints, c.pointsAfter) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Streaks, ComputerStreakTest, ::testing::ValuesIn(kStreaks),
                         table::CaseName<StreakCase>);

}  // namespace
