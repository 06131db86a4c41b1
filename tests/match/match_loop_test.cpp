// The match loop against the scripted console: the target entry, whole games to their end,
// the lines between the turns, the tallies and the next game.
#include <optional>
#include <string>
#include <vector>

#include "match/match_loop.h"
#include "match_scenario.h"
#include "support/case_names.h"

namespace {

using namespace match_test;
using table::operator<<;

class MatchLoopTest : public MatchScenario {
 protected:
  MatchLoopTest() { match = MatchState{"Ann", 0, 0, kNotYetEntered, 0, 0, 0}; }

  // The screen at the first read of a key with `code` from the `from`-th input on.
  static Strings ScreenAtKey(int code, std::size_t from = 0) {
    std::size_t input = 0;
    for (const scripted::Event& event : scripted::Journal()) {
      const bool read =
          event.kind == scripted::Event::Kind::kKey || event.kind == scripted::Event::Kind::kLine;
      if (read && input++ >= from && event.kind == scripted::Event::Kind::kKey &&
          event.value == code) {
        return event.screen.rows;
      }
    }
    return Strings(kScreenRows, "");
  }
};

const std::string kTargetPrompt = "Enter the number of points required to win from 1000 to 5000:  ";

struct TargetCase {
  const char* what;
  Strings lines;
  std::int32_t target;
};

const TargetCase kTargets[] = {
    {"1000", {"1000"}, 1000},
    {"5000", {"5000"}, 5000},
    {"out of range, 0 and 999 included", {"999", "0", "5001", "-1000", "1000"}, 1000},
    {"trailing letters", {"2500abc"}, 2500},
    {"blanks and a plus sign", {"   +3000"}, 3000},
    {"no number before the first entry", {"", "abc", "1500"}, 1500},
};

class MatchLoopTargetTest : public MatchLoopTest,
                            public ::testing::WithParamInterface<TargetCase> {};

TEST_P(MatchLoopTargetTest, TheTargetIsAskedUntilItLiesInOneThousandToFiveThousand) {
  const TargetCase& c = GetParam();
  // Each target line is typed where the cursor stands after the prompt.
  std::vector<int> promptColumns;
  std::size_t next = 0;
  scripted::SupplyInput([&](scripted::InputKind) -> std::optional<scripted::Input> {
    if (next < c.lines.size()) {
      promptColumns.push_back(scripted::CursorColumn());
      return scripted::Input{scripted::InputKind::kLine, 0, c.lines[next++]};
    }
    if (next++ == c.lines.size()) {
      return scripted::Input{scripted::InputKind::kLine, 0, "999"};
    }
    return scripted::Input{scripted::InputKind::kKey, kEscapeKey, ""};
  });
  EXPECT_EQ(PlayToEnd([&] { RunMatch(match); }), 0) << c.what;
  EXPECT_EQ(match.targetPoints, c.target) << c.what;
  EXPECT_EQ(match.playerPoints, 500) << c.what;
  EXPECT_EQ(match.computerPoints, 500) << c.what;
  EXPECT_EQ(promptColumns,
            std::vector<int>(c.lines.size(), static_cast<int>(kTargetPrompt.size()) + 1))
      << c.what;

  const std::vector<Strings> screens = ScreensAtInputs();
  for (std::size_t line = 0; line < c.lines.size(); ++line) {
    EXPECT_EQ(Trimmed(screens[line], 21), "Time to roll Ann, we each begin with 500 points");
    EXPECT_EQ(Trimmed(screens[line], 22) + "  ", kTargetPrompt);
  }
  Strings opening = {"clear"};
  for (const std::string& line : c.lines) {
    opening = Then(opening, {"pause 500", "line " + line});
  }
  const Strings steps = Steps();
  ASSERT_GE(steps.size(), opening.size());
  EXPECT_EQ(Strings(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(opening.size())),
            opening)
      << c.what;
  // Quitting in the first game: nothing was played.
  EXPECT_EQ(scripted::Row(12), "We played 0 games") << c.what;
  EXPECT_EQ(scripted::Row(13), "It is a push  Ann, we both won  0") << c.what;
}

INSTANTIATE_TEST_SUITE_P(Targets, MatchLoopTargetTest, ::testing::ValuesIn(kTargets),
                         table::CaseName<TargetCase>);

struct NextGameCase {
  const char* what;
  Strings targetLines;  // at the second game's target prompt
  std::int32_t target;
};

const NextGameCase kNextGames[] = {
    {"a line without a number keeps the first game's target", {""}, 1000},
    {"after a refused number a line without one is refused too", {"50", "", "2000"}, 2000},
};

// Two cycles: the computer gains in the first, the player is wiped out in the second. Then
// the next game starts.
class MatchLoopNextGameTest : public MatchLoopTest,
                              public ::testing::WithParamInterface<NextGameCase> {};

TEST_P(MatchLoopNextGameTest, AWipedOutPlayerEndsTheGameForTheComputerAndTheNextGameStartsAfresh) {
  const NextGameCase& c = GetParam();
  scripted::Line("1000");
  ExpectPlayerRoll({7, 100, 1, 2, Event::kThunder});
  ExpectPlayerRoll({7, 100, 1, 2, Event::kThunder});
  ExpectPlayerRoll({13, 10, 2, 3, Event::kNone});
  ExpectComputerRoll({14, 2, 2, Event::kNone});
  ExpectComputerRoll({14, 3, 3, Event::kNone});
  ExpectComputerRoll({14, 1, 5, Event::kNoneAfterTurnoverDraw});
  // The second cycle's first entries hold no number: the computer's 100 on even stands.
  ExpectLostRoll({"", ""}, 1);
  // 10 points left: the computer's stake of 100 no longer stands.
  ExpectLostRoll({"7", "", "10"}, 3);
  scripted::Key('y');
  for (const std::string& line : c.targetLines) {
    scripted::Line(line);
  }
  // The next game's first bet line holds no number: the last game's bet on 7 stands, and
  // the player quits at the stake prompt.
  scripted::Line("");
  QuitAtBetPrompt();
  EXPECT_EQ(PlayToEnd([&] { RunMatch(match); }), 0) << c.what;

  const Strings atVerdict = ScreenAtKey('y');
  EXPECT_EQ(Trimmed(atVerdict, 3), "Hehehehehehehehehe Ann, you got wiped out!") << c.what;
  EXPECT_EQ(Trimmed(atVerdict, 20), "") << "the computer gets no turn: " << c.what;
  EXPECT_EQ(Trimmed(atVerdict, 13),
            "Hehehehehehehehehehehehehehehe, too bad Ann, I beat you 800 to 0")
      << c.what;
  EXPECT_EQ(Trimmed(atVerdict, 23), "You lost 10 and now have 0 points") << c.what;
  EXPECT_EQ(match.gamesPlayed, 1) << c.what;
  EXPECT_EQ(match.computerWins, 1) << c.what;
  EXPECT_EQ(match.playerWins, 0) << c.what;
  EXPECT_EQ(match.targetPoints, c.target) << c.what;
  EXPECT_EQ(match.playerPoints, 500) << c.what;
  EXPECT_EQ(match.computerPoints, 500) << c.what;
  // The run's one wager outlives the game: 999 came at the stake prompt.
  EXPECT_EQ(Trimmed(ScreenAtQuit(), 22), "Enter a bet from 10 to 100") << c.what;
  // The second game starts from a cleared screen with its opening line.
  // Inputs at the end: the second game's target lines, the empty bet line, 999 and the
  // summary's Escape.
  const std::vector<Strings> screens = ScreensAtInputs();
  const Strings atSecondTarget = screens[screens.size() - 3 - c.targetLines.size()];
  EXPECT_EQ(Rows(atSecondTarget, 1, 20), Strings(20, "")) << c.what;
  EXPECT_EQ(Trimmed(atSecondTarget, 21), "Time to roll Ann, we each begin with 500 points");
  EXPECT_EQ(scripted::Row(12), "We played one game") << c.what;
  EXPECT_EQ(scripted::Row(13), "I beat you this time Ann, I  won 1 and you won  0") << c.what;
}

INSTANTIATE_TEST_SUITE_P(NextGames, MatchLoopNextGameTest, ::testing::ValuesIn(kNextGames),
                         table::CaseName<NextGameCase>);

TEST_F(MatchLoopTest, APlayerAtTheTargetGetsTheWinnersLineAndTheComputerItsLastRolls) {
  scripted::Line("1000");
  // Three totals of 3: the winner's line replaces the three-in-a-row line on row 3.
  ExpectPlayerRoll({3, 100, 1, 2, Event::kNone});
  ExpectPlayerRoll({13, 10, 1, 2, Event::kNoneAfterTurnoverDraw});
  ExpectPlayerRoll({13, 10, 2, 1, Event::kNoneAfterTurnoverDraw});
  // The closing rule, far behind: 100 on 7 without a draw, three times.
  ExpectComputerRoll({0, 1, 2, Event::kNone, 1});
  ExpectComputerRoll({0, 1, 3, Event::kNone, 5});
  ExpectComputerRoll({0, 2, 4, Event::kNone, 7});
  scripted::Key('n');
  scripted::Key(kEscapeKey);
  EXPECT_EQ(PlayToEnd([&] { RunMatch(match); }), 0);

  const Strings atFirstRequest = ScreenAtKey(kEnterKey);
  EXPECT_EQ(atFirstRequest[2],
            journal::Padded("You look like a winner Ann, but I get the last rolls "));
  EXPECT_EQ(Trimmed(atFirstRequest, 20), "My turn Ann, I have 500 points");
  EXPECT_EQ(Trimmed(atFirstRequest, 21), "I bet 100 on 7");
  EXPECT_EQ(Trimmed(atFirstRequest, 23),
            "You won 310 and now have 2520 points, reaching the target number");
  // After the player's last roll line: the three-in-a-row line, the summary, the pause before
  // the announcement, then the computer's wager row and roll request, with no draw for the
  // closing rule.
  const Strings steps = Steps();
  std::size_t firstKey = 0;
  while (firstKey < steps.size() && steps[firstKey] != "key 13") {
    ++firstKey;
  }
  ASSERT_GE(firstKey, 7u);
  EXPECT_EQ(Strings(steps.begin() + static_cast<std::ptrdiff_t>(firstKey) - 7,
                    steps.begin() + static_cast<std::ptrdiff_t>(firstKey) + 1),
            (Strings{"cue repe.wav", "pause 500", "pause 500", "pause 500", "pause 500",
                     "pause 500", "pause 500", "key 13"}));
  const Strings atVerdict = ScreenAtKey('n');
  EXPECT_EQ(Trimmed(atVerdict, 13), "Congratulations Ann, you beat me 2520 to 200");
  EXPECT_EQ(Trimmed(atVerdict, 23), "I lost 100 and now have 200 points");
  EXPECT_EQ(Trimmed(atVerdict, 3), "") << "the computer kept its shirt";
  EXPECT_EQ(match.gamesPlayed, 1);
  EXPECT_EQ(match.playerWins, 1);
  EXPECT_EQ(match.computerWins, 0);
  EXPECT_EQ(scripted::Row(12), "We played one game");
  EXPECT_EQ(scripted::Row(13), "Nice job Ann, you won 1 and I won  0");
}

TEST_F(MatchLoopTest, AComputerLeftWithNoPointsLosesItsShirtAndTheGame) {
  scripted::Line("1000");
  ExpectPlayerRoll({13, 10, 1, 2, Event::kNone});
  ExpectPlayerRoll({13, 10, 2, 3, Event::kNone});
  ExpectPlayerRoll({13, 10, 1, 4, Event::kNone});
  // 100 on odd lost with a thunder roll twice, then 20 on odd and snake eyes.
  ExpectComputerRoll({13, 1, 3, Event::kThunder, 0});
  ExpectComputerRoll({13, 1, 3, Event::kThunder, 1});
  ExpectComputerRoll({13, 1, 1, Event::kNone, 2});
  scripted::Key('n');
  scripted::Key(kEscapeKey);
  EXPECT_EQ(PlayToEnd([&] { RunMatch(match); }), 0);

  const Strings atVerdict = ScreenAtKey('n');
  EXPECT_EQ(Rows(atVerdict, 1, 3),
            (Strings{"This cannot be true Ann, I lost 20 points on my  bet",
                     "No way, oh man,   I  got snake eyes  and lose  all of my  points!",
                     "Darn it Ann, I lost my shirt!"}));
  EXPECT_EQ(Trimmed(atVerdict, 23), "I lost 100 and now have 0 points");
  EXPECT_EQ(Trimmed(atVerdict, 13), "Congratulations Ann, you beat me 530 to 0");
  // The last summary, the pause before the lost-shirt line, then the verdict's own pause.
  const Strings tail = StepsFrom("cue plwi.wav");
  const Strings all = Steps();
  const std::size_t verdict = all.size() - tail.size();
  ASSERT_GE(verdict, 3u);
  EXPECT_EQ(Strings(all.begin() + static_cast<std::ptrdiff_t>(verdict) - 3,
                    all.begin() + static_cast<std::ptrdiff_t>(verdict) + 1),
            (Strings{"pause 500", "pause 500", "pause 4000", "cue plwi.wav"}));
  EXPECT_EQ(match.playerWins, 1);
  EXPECT_EQ(match.computerWins, 0);
}

TEST_F(MatchLoopTest, AComputerAtTheTargetEndsTheGameWithThePlayerBelowIt) {
  scripted::Line("1000");
  ExpectPlayerRoll({13, 10, 2, 2, Event::kNone, 1});
  ExpectPlayerRoll({13, 10, 3, 3, Event::kNone, 3});
  ExpectPlayerRoll({13, 10, 4, 4, Event::kNone, 5});
  // 20 on 12 and boxcars: 1400 points, at the target and ahead, so the turn and the game end.
  ExpectComputerRoll({12, 6, 6, Event::kNone});
  scripted::Key('n');
  scripted::Key(kEscapeKey);
  EXPECT_EQ(PlayToEnd([&] { RunMatch(match); }), 0);

  const Strings atVerdict = ScreenAtKey('n');
  EXPECT_EQ(Trimmed(atVerdict, 13),
            "Hehehehehehehehehehehehehehehe, too bad Ann, I beat you 1400 to 470");
  EXPECT_EQ(Trimmed(atVerdict, 23), "I won 900 and now have 1400 points");
  EXPECT_EQ(match.gamesPlayed, 1);
  EXPECT_EQ(match.playerWins, 0);
  EXPECT_EQ(match.computerWins, 1);
}

TEST_F(MatchLoopTest, APlayerLeftWithOnePointHandsOverToTheComputerWhoseLinesReplaceTheOdds) {
  scripted::Line("1000");
  ExpectPlayerRoll({7, 100, 1, 2, Event::kThunder});
  ExpectPlayerRoll({7, 100, 1, 2, Event::kThunder});
  // The odds asked for on the last roll stand on rows 20 and 21 until the computer's lines.
  scripted::Line("0");
  ExpectPlayerRoll({13, 99, 2, 2, Event::kNone, 1});
  ExpectDrawnBet(7);
  QuitAtRollRequest();
  EXPECT_EQ(PlayToEnd([&] { RunMatch(match); }), 0);

  const Strings atRequest = ScreenAtKey('q');
  EXPECT_EQ(Rows(atRequest, 1, 3), (Strings{"Too bad, you lost your bet of 99", "", ""}));
  EXPECT_EQ(Rows(atRequest, 20, 23),
            (Strings{"My turn Ann, I have 500 points", "I bet 70 on 7",
                     "Please roll the dice for me", "You lost 99 and now have 1 points"}));
  EXPECT_EQ(scripted::Row(12), "We played 0 games");
}

TEST_F(MatchLoopTest, EqualPointsAtTheEndRaiseNeitherSidesWins) {
  scripted::Line("1000");
  ExpectPlayerRoll({7, 100, 3, 4, Event::kNone});
  ExpectPlayerRoll({13, 10, 1, 2, Event::kNoneAfterTurnoverDraw});
  ExpectPlayerRoll({14, 10, 1, 2, Event::kNoneAfterTurnoverDraw, 0});
  // Closing rule, 500 behind: 100 on 7, won, 1000 points: as many as the player, it stops.
  ExpectComputerRoll({0, 3, 4, Event::kNone});
  scripted::Key('n');
  scripted::Key(kEscapeKey);
  EXPECT_EQ(PlayToEnd([&] { RunMatch(match); }), 0);

  // Exactly at the target is at the target.
  EXPECT_EQ(Trimmed(ScreenAtKey(kEnterKey), 3),
            "You look like a winner Ann, but I get the last rolls");
  const Strings atVerdict = ScreenAtKey('n');
  EXPECT_EQ(Trimmed(atVerdict, 13), "Incredible Ann, we tie with 1000 points");
  EXPECT_EQ(Trimmed(atVerdict, 23), "I won 500 and now have 1000 points");
  EXPECT_EQ(match.gamesPlayed, 1);
  EXPECT_EQ(match.playerWins, 0);
  EXPECT_EQ(match.computerWins, 0);
  EXPECT_EQ(scripted::Row(12), "We played one game");
  EXPECT_EQ(scripted::Row(13), "It is a push  Ann, we both won  0");
}

}  // namespace
