// The player's turn over several rolls and keys: three in a row, the extra die's key loop,
// the lines that later rolls keep, and the target note of the summary line.
#include <string>
#include <vector>

#include "match/player_turn.h"
#include "match_scenario.h"
#include "support/case_names.h"

namespace {

using namespace match_test;
using table::operator<<;

using PlayerTurnRollsTest = MatchScenario;

struct Throw {
  int die1;
  int die2;
};

struct StreakCase {
  const char* what;
  Throw throws[3];
  bool threeInARow;
  Strings thirdRollOutcomeCues;  // after the rolling cues of the third roll
  std::int32_t pointsAfter;
};

// Each roll bets 10 on odd or even so that it wins; no roll draws a turnover.
const StreakCase kStreaks[] = {
    {"three totals of 7",
     {{3, 4}, {2, 5}, {6, 1}},
     true,
     {"wibe.wav", "repe.wav", "repe.wav", "repe.wav"},
     830},
    {"three totals of 8",
     {{4, 4}, {2, 6}, {5, 3}},
     true,
     {"wibe.wav", "repe.wav", "repe.wav", "repe.wav"},
     830},
    {"three totals of 12", {{6, 6}, {6, 6}, {6, 6}}, false, {"wibe.wav", "wi12.wav"}, 1130},
    {"three totals of 2", {{1, 1}, {1, 1}, {1, 1}}, false, {"wibe.wav", "los2.wav"}, 230},
    {"the third roll differs", {{3, 4}, {3, 4}, {4, 4}}, false, {"wibe.wav"}, 530},
    {"the second roll differs", {{3, 4}, {4, 4}, {3, 4}}, false, {"wibe.wav"}, 530},
};

using PlayerStreakTest = MatchTable<StreakCase>;

TEST_P(PlayerStreakTest, ThreeEqualTotalsOtherThanTwoAndTwelveGiveThreeHundred) {
  const StreakCase& c = GetParam();
  for (const Throw& roll : c.throws) {
    TypeBet((roll.die1 + roll.die2) % 2 == 0 ? 14 : 13, 10);
    ExpectDice(roll.die1, roll.die2);
    ExpectEvent(Event::kNone);
  }
  Play([&] { PlayPlayerTurn(match, wager); });
  const Strings cues = scripted::Cues();
  ASSERT_GE(cues.size(), 2u + c.thirdRollOutcomeCues.size()) << c.what;
  EXPECT_EQ(
      Strings(cues.end() - static_cast<std::ptrdiff_t>(c.thirdRollOutcomeCues.size()), cues.end()),
      c.thirdRollOutcomeCues)
      << c.what;
  const int total = c.throws[2].die1 + c.throws[2].die2;
  EXPECT_EQ(scripted::Row(3), c.threeInARow ? "Wow, you rolled " + std::to_string(total) +
                                                  " three  consecutive times  for 300 points!"
                                            : "")
      << c.what;
  EXPECT_EQ(match.playerPoints, c.pointsAfter) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Streaks, PlayerStreakTest, ::testing::ValuesIn(kStreaks),
                         table::CaseName<StreakCase>);

struct StreakWithDieCase {
  const char* what;
  Event event;
  std::string prompt;
  Strings outcomeRows;  // rows 1 to 3 after the roll
  std::string summary;
  std::int32_t pointsAfter;
};

const StreakWithDieCase kStreaksWithDie[] = {
    {"bonus die",
     Event::kBonus,
     "Roll the bonus die",
     {"Good job, you won 10 points on your bet", "", "Your bonus die rolled 5 for 500 points"},
     "You won 810 and now have 1530 points, reaching the target number",
     1530},
    {"turnover die",
     Event::kTurnover,
     "Roll the turnover die",
     {"Good job, you won 10 points on your bet",
      "Oh thanks Ann, you give me 250 points, so generous",
      "Your turnover  die rolled 5 for a turnover of 250 points"},
     "You won 60 and now have 780 points",
     780},
};

using PlayerStreakWithDieTest = MatchTable<StreakWithDieCase>;

TEST_P(PlayerStreakWithDieTest, ThreeInARowPausesBeforeItsLineAndAnExtraDieLineReplacesIt) {
  const StreakWithDieCase& c = GetParam();
  // Past 600 points, so that a turnover can be drawn.
  match.playerPoints = 700;
  for (int roll = 0; roll < 2; ++roll) {
    TypeBet(13, 10);
    ExpectDice(3, 4);
    ExpectEvent(Event::kNoneAfterTurnoverDraw);
  }
  TypeBet(13, 10);
  ExpectDice(5, 2);
  ExpectEvent(c.event);
  ExpectEventDie(5);
  scripted::Key(kEnterKey);
  Play([&] { PlayPlayerTurn(match, wager); });

  const Strings steps = StepsFrom("cue " + EventCues(c.event).back());
  const Strings expected = {
      "cue " + EventCues(c.event).back(),
      "pause 500",
      "pause 200",
      "cue wibe.wav",
      "cue repe.wav",
      "cue repe.wav",
      "cue repe.wav",
      "pause 500",
      "pause 500",
      "draw 6",
      "pause 500",
      "key 13",
      "cue rodi.wav",
      "pause 500",
  };
  EXPECT_EQ(steps, expected) << c.what;
  // At the die's prompt the three-in-a-row line still stands on row 3.
  const std::vector<Strings> screens = ScreensAtInputs();
  EXPECT_EQ(Trimmed(screens.back(), 3),
            "Wow, you rolled 7 three  consecutive times  for 300 points!")
      << c.what;
  EXPECT_EQ(Trimmed(screens.back(), 22), c.prompt) << c.what;
  EXPECT_EQ(Rows(CurrentScreen(), 1, 3), c.outcomeRows) << c.what;
  EXPECT_EQ(scripted::Row(23), c.summary) << c.what;
  EXPECT_EQ(match.playerPoints, c.pointsAfter) << c.what;
}

INSTANTIATE_TEST_SUITE_P(StreaksWithDie, PlayerStreakWithDieTest,
                         ::testing::ValuesIn(kStreaksWithDie), table::CaseName<StreakWithDieCase>);

struct ExtraDieCase {
  const char* what;
  Event event;
  std::string prompt;
};

const ExtraDieCase kExtraDice[] = {
    {"bonus die", Event::kBonus, "Roll the bonus die"},
    {"turnover die", Event::kTurnover, "Roll the turnover die"},
};

using PlayerExtraDieKeyTest = MatchTable<ExtraDieCase>;

TEST_P(PlayerExtraDieKeyTest, OnlyEnterOrSpaceRollsTheExtraDieWhichWasDrawnBeforeThePrompt) {
  const ExtraDieCase& c = GetParam();
  match.playerPoints = 700;
  match.computerPoints = 500;
  TypeBet(7, 10);
  ExpectDice(3, 4);
  ExpectEvent(c.event);
  ExpectEventDie(4);
  // Refused: a letter, Escape, q, both codes of cursor down, Ctrl+C.
  scripted::Keys({'x', kEscapeKey, 'q', 224, 80, kBreakKey, kSpaceKey});
  QuitAtBetPrompt();
  PlayToEnd([&] { PlayPlayerTurn(match, wager); });

  const std::vector<Strings> screens = ScreensAtInputs();
  ASSERT_EQ(screens.size(), 2u + 7u + 2u) << c.what;
  for (std::size_t key = 2; key < 9; ++key) {
    EXPECT_EQ(Trimmed(screens[key], 22), c.prompt) << c.what << ", key " << key;
    EXPECT_EQ(Trimmed(screens[key], 3), "") << c.what << ", key " << key;
  }
  const Strings keyLoop = {"draw 6",  "pause 500", "key 120", "pause 500",   "key 27", "pause 500",
                           "key 113", "pause 500", "key 224", "pause 500",   "key 80", "pause 500",
                           "key 3",   "pause 500", "key 32",  "cue rodi.wav"};
  // After the win cue: the roll line's pause, then the die's draw and its key loop.
  const Strings steps = StepsFrom("cue wibe.wav");
  ASSERT_GE(steps.size(), 2u + keyLoop.size()) << c.what;
  EXPECT_EQ(steps[1], "pause 500") << c.what;
  EXPECT_EQ(
      Strings(steps.begin() + 2, steps.begin() + 2 + static_cast<std::ptrdiff_t>(keyLoop.size())),
      keyLoop)
      << c.what;
  EXPECT_EQ(Trimmed(ScreenAtQuit(), 3),
            c.event == Event::kBonus ? "Your bonus die rolled 4 for 400 points"
                                     : "Your turnover  die rolled 4 for a turnover of 200 points")
      << c.what;
  EXPECT_EQ(match.playerPoints, c.event == Event::kBonus ? 1150 : 550) << c.what;
  EXPECT_EQ(match.computerPoints, c.event == Event::kBonus ? 500 : 700) << c.what;
}

INSTANTIATE_TEST_SUITE_P(ExtraDice, PlayerExtraDieKeyTest, ::testing::ValuesIn(kExtraDice),
                         table::CaseName<ExtraDieCase>);

// What stands on the screen during each step of a later roll: row 22 erased before the
// rolling cues, with the earlier roll's lines and outcome still standing through the cues,
// the draws, the new wager line's pauses and the pause before the settlement; rows 1 to 3
// are renewed only after that pause, and row 23 is prepared before the summary's pause.
TEST_F(PlayerTurnRollsTest, TheScreenDuringEachStepOfALaterRoll) {
  TypeBet(7, 50);
  ExpectDice(3, 4);
  ExpectEvent(Event::kNone);
  TypeBet(13, 10);
  ExpectDice(1, 2);
  ExpectEvent(Event::kNoneAfterTurnoverDraw);
  QuitAtBetPrompt();
  PlayToEnd([&] { PlayPlayerTurn(match, wager); });

  const Strings firstRoll = ScreenWith({
      {1, 1, "Good job, you won 250 points on your bet"},
      {1, 5, "You bet 50 on 7"},
      {1, 6, "You rolled 3 and 4 totaling 7"},
      {1, 23, "You won 250 and now have 750 points"},
  });
  const std::string prompt = "Enter a number from 2 to 12 to bet on, 13 for odd, 14 for even ";
  const Strings betPrompt = WithRow(firstRoll, 22, prompt);
  const Strings wagerLine = WithRow(firstRoll, 7, "You bet 10 on odd");
  const Strings rollLine = WithRow(wagerLine, 8, "You rolled 1 and 2 totaling 3");
  const Strings settled =
      WithRow(WithRow(rollLine, 1, "Good job, you won 10 points on your bet"), 23, "");
  ExpectStepScreens(
      StepsWithScreensFrom("line 13", 16),
      {
          {"line 13", StateOf(betPrompt, 1 + static_cast<int>(prompt.size()), 22)},
          {"pause 500", StateOf(firstRoll, 1, 22)},
          {"line 10", StateOf(WithRow(firstRoll, 22, "Enter a bet from 10 to 100 "), 28, 22)},
          {"cue shdi.wav", StateOf(firstRoll, 1, 23)},
          {"cue rodi.wav", StateOf(firstRoll, 1, 23)},
          {"draw 6", StateOf(firstRoll, 1, 23)},
          {"draw 6", StateOf(firstRoll, 1, 23)},
          {"draw 10", StateOf(firstRoll, 1, 23)},
          {"draw 15", StateOf(firstRoll, 1, 23)},
          {"draw 20", StateOf(firstRoll, 1, 23)},
          {"pause 500", StateOf(wagerLine, 18, 7)},
          {"pause 200", StateOf(wagerLine, 18, 7)},
          {"cue wibe.wav", StateOf(wagerLine, 18, 7)},
          {"pause 500", StateOf(rollLine, 30, 8)},
          {"pause 500", StateOf(settled, 1, 23)},
          {"pause 500", StateOf(WithRow(settled, 23, "You won 10 and now have 760 points"), 1, 22)},
      });
}

TEST_F(PlayerTurnRollsTest, LaterRollsKeepTheTurnsLinesAndReuseAnEntryWithoutANumber) {
  match.targetPoints = 1000;
  TypeBet(11, 100);
  ExpectDice(5, 6);
  ExpectEvent(Event::kNone);
  // The second roll's stake line holds no number: the first roll's 100 stands.
  scripted::Line("13");
  scripted::Line("");
  ExpectDice(1, 2);
  ExpectEvent(Event::kNoneAfterTurnoverDraw);
  scripted::Line("14");
  scripted::Line("same again");
  ExpectDice(2, 1);
  ExpectEvent(Event::kNoneAfterTurnoverDraw);
  ExpectTaunt(9);
  Play([&] { PlayPlayerTurn(match, wager); });

  const std::vector<Strings> screens = ScreensAtInputs();
  ASSERT_EQ(screens.size(), 6u);
  // At the second roll's first prompt the first roll's lines stand, the announcement is gone.
  EXPECT_EQ(Rows(screens[2], 1, 6),
            (Strings{"Good job, you won 1700 points on your bet", "", "", "", "You bet 100 on 11",
                     "You rolled 5 and 6 totaling 11"}));
  EXPECT_EQ(Trimmed(screens[2], 21), "");
  EXPECT_EQ(Trimmed(screens[2], 23),
            "You won 1700 and now have 2200 points, reaching the target number");
  // At the third roll's first prompt the second roll's summary stands.
  EXPECT_EQ(Trimmed(screens[4], 1), "Good job, you won 100 points on your bet");
  EXPECT_EQ(Trimmed(screens[4], 23),
            "You won 100 and now have 2300 points, reaching the target number");
  const Strings endOfTurn = {
      "I got you now, you lost your bet of 100",
      "",
      "",
      "",
      "You bet 100 on 11",
      "You rolled 5 and 6 totaling 11",
      "You bet 100 on odd",
      "You rolled 1 and 2 totaling 3",
      "You bet 100 on even",
      "You rolled 2 and 1 totaling 3",
  };
  EXPECT_EQ(scripted::Row(1), endOfTurn[0]);
  for (int row = 5; row <= 10; ++row) {
    EXPECT_EQ(scripted::Row(row), endOfTurn[static_cast<std::size_t>(row - 1)]);
  }
  // A loss never mentions the target, even at or above it.
  EXPECT_EQ(scripted::Row(23), "You lost 100 and now have 2200 points");
  EXPECT_EQ(scripted::Row(22), "");
  EXPECT_EQ(wager.stake, 100);
  EXPECT_EQ(match.playerPoints, 2200);
  // Only the first roll clears the screen.
  int clears = 0;
  for (const std::string& step : Steps()) {
    clears += step == "clear" ? 1 : 0;
  }
  EXPECT_EQ(clears, 1);
}

TEST_F(PlayerTurnRollsTest, ALaterRollErasesTheTopRowsButLeavesTheOddsUntilTheNextClearing) {
  // The first roll fills rows 1 to 3: the won bet, boxcars and a bonus die.
  scripted::Line("0");
  TypeBet(12, 10);
  ExpectDice(6, 6);
  ExpectEvent(Event::kBonus);
  ExpectEventDie(2);
  scripted::Key(kEnterKey);
  // The second roll writes row 1 only, after the odds were asked for again.
  scripted::Line("0");
  TypeBet(13, 10);
  ExpectDice(1, 2);
  ExpectEvent(Event::kNoneAfterTurnoverDraw);
  QuitAtBetPrompt();
  PlayToEnd([&] { PlayPlayerTurn(match, wager); });

  const std::vector<Strings> screens = ScreensAtInputs();
  ASSERT_EQ(screens.size(), 9u);
  EXPECT_EQ(Rows(screens[1], 20, 21), (Strings{kOddsRow20, kOddsRow21}));
  // The first roll's clearing took the odds away.
  const Strings atSecondRoll = screens[4];
  EXPECT_EQ(Rows(atSecondRoll, 1, 3), (Strings{"Good job, you won 350 points on your bet",
                                               "Lucky roll, you got boxcars for 200 points!",
                                               "Your bonus die rolled 2 for 200 points"}));
  EXPECT_EQ(Rows(atSecondRoll, 20, 21), (Strings{"", ""}));
  EXPECT_EQ(Trimmed(atSecondRoll, 23),
            "You won 750 and now have 1250 points, reaching the target number");
  // The second roll erased rows 1 to 3 before settling, and nothing erased the odds.
  const Strings atQuit = ScreenAtQuit();
  EXPECT_EQ(Rows(atQuit, 1, 3), (Strings{"Good job, you won 10 points on your bet", "", ""}));
  EXPECT_EQ(Rows(atQuit, 5, 8), (Strings{"You bet 10 on 12", "You rolled 6 and 6 totaling 12",
                                         "You bet 10 on odd", "You rolled 1 and 2 totaling 3"}));
  EXPECT_EQ(Rows(atQuit, 20, 22),
            (Strings{kOddsRow20, kOddsRow21,
                     "Enter a number from 2 to 12 to bet on, 13 for odd, 14 for even"}));
  EXPECT_EQ(match.playerPoints, 1260);
}

}  // namespace
