// The player's turn against the scripted console: the order of one roll's steps, and the
// turn's end once the player has no points left.
#include <string>
#include <vector>

#include "match/player_turn.h"
#include "match_scenario.h"
#include "support/case_names.h"

namespace {

using namespace match_test;
using table::operator<<;

using PlayerTurnTest = MatchScenario;

// The script gives just what one roll needs, in the order the turn asks for it: bet number and
// stake, two dice, no special event, then a quit at the next bet prompt. A bet of 50 on 7 with
// dice 3 and 4 wins 250, so 500 points become 750.
TEST_F(PlayerTurnTest, ARollRunsItsStepsInOrder) {
  TypeBet(7, 50);
  ExpectDice(3, 4);
  ExpectEvent(Event::kNone);
  QuitAtBetPrompt();
  PlayToEnd([&] { PlayPlayerTurn(match, wager); });

  // The two "draw 6" steps are the dice, and the draws modulo 10 and 15 look for a special event.
  // No "draw 20" follows because the player rolls with 500 points, and the turnover draw needs
  // more than 600. Starting this scenario with more points would lengthen the list.
  const Strings roll = {
      "pause 500", "pause 500",    "line 7",       "pause 500", "line 50",
      "clear",     "cue shdi.wav", "cue rodi.wav", "draw 6",    "draw 6",
      "draw 10",   "draw 15",      "pause 500",    "pause 200", "cue wibe.wav",
      "pause 500", "pause 500",    "pause 500",    "line 999",  "cue quit.wav",
  };
  const Strings steps = Steps();
  // The next check forms an iterator 20 steps into the journal, which is valid only if that many
  // steps exist. The assertion leaves the test first when the journal is shorter.
  ASSERT_GE(steps.size(), roll.size());
  EXPECT_EQ(Strings(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(roll.size())), roll);

  // The screens are in input order: index 0 is the bet number prompt and index 1 the stake prompt.
  // Both prompts use row 22, so the second shows that the first has been replaced.
  const std::vector<Strings> screens = ScreensAtInputs();
  EXPECT_EQ(Trimmed(screens[0], 21), "Okay Ann, your turn for three rolls, you have 500 points");
  EXPECT_EQ(Trimmed(screens[0], 22),
            "Enter a number from 2 to 12 to bet on, 13 for odd, 14 for even");
  EXPECT_EQ(Trimmed(screens[1], 22), "Enter a bet from 10 to 100");
  // Row 1 holds the settlement, row 5 the wager and row 6 the roll. Rows 2 to 4 must stay blank
  // here, since a plain won bet has no further line to show.
  const Strings expected = {
      "Good job, you won 250 points on your bet",
      "",
      "",
      "",
      "You bet 50 on 7",
      "You rolled 3 and 4 totaling 7",
  };
  EXPECT_EQ(Rows(ScreenAtQuit(), 1, 6), expected);
  // Rows 7 to 21 inclusive are 15 rows. Row 21 is among them, so this also checks that the turn's
  // announcement went with the clear before the roll. Row 22 is left out because the next bet
  // prompt stands there.
  EXPECT_EQ(Rows(ScreenAtQuit(), 7, 21), Strings(15, ""));
  EXPECT_EQ(Trimmed(ScreenAtQuit(), 23), "You won 250 and now have 750 points");
  EXPECT_EQ(match.playerPoints, 750);
  EXPECT_EQ(match.computerPoints, 500);
}

// What stands on the screen during each step of the turn's first roll: the old screen
// through the turn's opening pause, the announcement while the entries are made, the
// cleared screen through the rolling cues and the draws, the wager line alone through the
// pauses and the outcome cue before the roll line, both lines through the pause before the
// settlement, and row 23 prepared before the pause ahead of the summary line.
TEST_F(PlayerTurnTest, TheScreenDuringEachStepOfTheFirstRoll) {
  TypeBet(7, 50);
  ExpectDice(3, 4);
  ExpectEvent(Event::kNone);
  QuitAtBetPrompt();
  PlayToEnd([&] {
    // With every cell filled beforehand, a row the turn has not touched still shows '#', while a
    // cleared one is blank. On a blank screen the two could not be told apart.
    FillScreen('#');
    PlayPlayerTurn(match, wager);
  });

  const std::string betPrompt = "Enter a number from 2 to 12 to bet on, 13 for odd, 14 for even ";
  const std::string stakePrompt = "Enter a bet from 10 to 100 ";
  // Columns count from 1, so a text of n characters written from column 1 leaves the cursor at n +
  // 1. In the same way the 27 characters of the stake prompt give column 28 below.
  const int afterBetPrompt = 1 + static_cast<int>(betPrompt.size());
  // Built on the filled screen, not a cleared one: up to the "clear" step the turn writes rows 21
  // and 22 only, and the rest must still show '#'.
  const Strings announced =
      WithRow(FilledScreen('#'), 21, "Okay Ann, your turn for three rolls, you have 500 points");
  const Strings cleared = ScreenWith({});
  const Strings wagerLine = ScreenWith({{1, 5, "You bet 50 on 7"}});
  const Strings rollLine = WithRow(wagerLine, 6, "You rolled 3 and 4 totaling 7");
  const Strings settled = WithRow(rollLine, 1, "Good job, you won 250 points on your bet");
  // Each expected screen extends the one before it, so a line once written must stay until the
  // next clear. The second bet prompt therefore appears beneath the first roll's lines.
  const Strings summed = WithRow(settled, 23, "You won 250 and now have 750 points");
  // Each entry pairs a step with the screen and the cursor's column and row at that moment. "You
  // bet 50 on 7" has 15 characters, hence column 16 in row 5. By the quit cue the typed 999 stands
  // after the prompt and the cursor has moved to row 23.
  ExpectStepScreens(StepsWithScreensFrom("pause 500", 20),
                    {
                        {"pause 500", StateOf(FilledScreen('#'), kLineWidth, kScreenRows)},
                        {"pause 500", StateOf(WithRow(announced, 22, ""), 1, 22)},
                        {"line 7", StateOf(WithRow(announced, 22, betPrompt), afterBetPrompt, 22)},
                        {"pause 500", StateOf(WithRow(announced, 22, ""), 1, 22)},
                        {"line 50", StateOf(WithRow(announced, 22, stakePrompt), 28, 22)},
                        {"clear", StateOf(cleared, 1, 1)},
                        {"cue shdi.wav", StateOf(cleared, 1, 1)},
                        {"cue rodi.wav", StateOf(cleared, 1, 1)},
                        {"draw 6", StateOf(cleared, 1, 1)},
                        {"draw 6", StateOf(cleared, 1, 1)},
                        {"draw 10", StateOf(cleared, 1, 1)},
                        {"draw 15", StateOf(cleared, 1, 1)},
                        {"pause 500", StateOf(wagerLine, 16, 5)},
                        {"pause 200", StateOf(wagerLine, 16, 5)},
                        {"cue wibe.wav", StateOf(wagerLine, 16, 5)},
                        {"pause 500", StateOf(rollLine, 30, 6)},
                        {"pause 500", StateOf(settled, 1, 23)},
                        {"pause 500", StateOf(WithRow(summed, 22, ""), 1, 22)},
                        {"line 999", StateOf(WithRow(summed, 22, betPrompt), afterBetPrompt, 22)},
                        {"cue quit.wav", StateOf(WithRow(summed, 22, betPrompt + "999"), 1, 23)},
                    });
}

// A taunt of 0 or more is the remark's index and decides how row1 opens: 3 gives "How
// unfortunate". A negative value means that no taunt is drawn, as when a thunder roll has its own
// wording.
struct WipeOutCase {
  const char* what;
  std::int32_t playerPoints;
  int die1;
  int die2;
  int taunt;
  Event event;
  std::string row1;
  std::string row2;
  std::string summary;
};

// Rolls that leave the player with no points: the turn ends after them, whatever the roll.
const WipeOutCase kWipeOuts[] = {
    {"snake eyes with 100 points after the bet", 110, 1, 1, 3, Event::kNone,
     "How unfortunate, you lost your bet of 10",
     "Oh no,  you got snake eyes  and lose  one hundred points!",
     "You lost 110 and now have 0 points"},
    {"snake eyes with 99 points after the bet, clamped", 109, 1, 1, 5, Event::kNone,
     "Maybe next time, you lost your bet of 10",
     "Oh no,  you got snake eyes  and lose  all  of your points!",
     "You lost 109 and now have 0 points"},
    {"a thunder roll with the last 10 points, clamped", 10, 2, 2, -1, Event::kThunder,
     "How nasty, you lost  double your 10 point bet  on a thunder roll", "",
     "You lost 10 and now have 0 points"},
    {"a plain loss of the last 10 points", 10, 2, 2, 1, Event::kNone,
     "Too bad, you lost your bet of 10", "", "You lost 10 and now have 0 points"},
};

using PlayerWipeOutTest = MatchTable<WipeOutCase>;

// The bet is on 7 while the dice total 2 or 4, so the stake of 10 is lost in each row. From 109
// points that leaves 99, snake eyes would make it -1, and the clamp gives 0. The summary then
// reports 109 lost, the points really given up, not 110.
TEST_P(PlayerWipeOutTest, NoFurtherRollOnceThePlayerHasNoPoints) {
  const WipeOutCase& c = GetParam();
  match.playerPoints = c.playerPoints;
  TypeBet(7, 10);
  ExpectDice(c.die1, c.die2);
  ExpectEvent(c.event);
  // Scripting a taunt for the thunder row would leave a draw that the turn never asks for.
  if (c.taunt >= 0) {
    ExpectTaunt(c.taunt);
  }
  const Strings screen = PlayPlayersFirstRoll(true);
  EXPECT_EQ(Trimmed(screen, 1), c.row1) << c.what;
  EXPECT_EQ(Trimmed(screen, 2), c.row2) << c.what;
  EXPECT_EQ(Trimmed(screen, 23), c.summary) << c.what;
  EXPECT_EQ(match.playerPoints, 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(WipeOuts, PlayerWipeOutTest, ::testing::ValuesIn(kWipeOuts),
                         table::CaseName<WipeOutCase>);

}  // namespace
