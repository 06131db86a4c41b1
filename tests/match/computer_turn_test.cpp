// The computer's turn against the scripted console: the order of one roll's steps, and the
// roll request with its keys.
#include <iostream>
#include <string>
#include <vector>

#include "match/computer_turn.h"
#include "match_scenario.h"
#include "support/case_names.h"

namespace {

using namespace match_test;
using table::operator<<;

using ComputerTurnTest = MatchScenario;

// What the player's turn and the announcement leave on screen before the computer's turn.
void WritePlayersLastScreen() {
  // MoveCursor takes the column first and then the row, so the three lines land on rows 5, 20 and
  // 23. They are only text: 10 on 7 at 5 to 1 gives the 50, but the player's points in `match`
  // stay 500.
  MoveCursor(1, 5);
  std::cout << "You bet 10 on 7";
  MoveCursor(1, 20);
  std::cout << "My turn Ann, I have 500 points";
  MoveCursor(1, 23);
  std::cout << "You won 50 and now have 550 points";
}

TEST_F(ComputerTurnTest, ARollRunsItsStepsInOrderWithTheEventCuesBeforeTheClearing) {
  WritePlayersLastScreen();
  // The script is consumed in the order it is queued, so the wager's draw comes first, then Enter,
  // the dice and the event. The quit is queued last, by PlayComputersFirstRoll.
  ExpectDrawnBet(7);
  scripted::Key(kEnterKey);
  ExpectDice(3, 4);
  // A hot roll is settled by the draw of 10 alone, so no draw of 15 or 20 follows it in the steps
  // below.
  ExpectEvent(Event::kHot);
  const Strings screen = PlayComputersFirstRoll(false);

  // The last four steps belong to the next roll: its wager is drawn, and q (code 113) quits at its
  // request.
  const Strings roll = {
      "pause 500", "draw 13",    "pause 500", "key 13",       "cue shdi.wav", "cue rodi.wav",
      "draw 6",    "draw 6",     "draw 10",   "cue mali.wav", "cue horo.wav", "clear",
      "pause 500", "pause 1000", "pause 200", "cue wibe.wav", "pause 500",    "pause 500",
      "pause 500", "draw 13",    "pause 500", "key 113",      "cue quit.wav",
  };
  const Strings steps = Steps();
  // Without this check the iterator range below could run past the end of a shorter journal. Only
  // the beginning is compared, so the closing summary's steps are left out.
  ASSERT_GE(steps.size(), roll.size());
  EXPECT_EQ(Strings(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(roll.size())), roll);

  // The roll request stands over the player's last roll and the announcement.
  const Strings atRequest = ScreensAtInputs()[0];
  EXPECT_EQ(Trimmed(atRequest, 5), "You bet 10 on 7");
  EXPECT_EQ(Trimmed(atRequest, 20), "My turn Ann, I have 500 points");
  EXPECT_EQ(Trimmed(atRequest, 21), "I bet 70 on 7");
  EXPECT_EQ(Trimmed(atRequest, 22), "Please roll the dice for me");
  EXPECT_EQ(Trimmed(atRequest, 23), "You won 50 and now have 550 points");

  // 70 on 7 pays 5 to 1, which is 350, and the hot roll adds twice the stake, 140. Together they
  // make the 490 in the summary on row 23, and 500 becomes 990.
  const Strings expected = {
      "Yay yippey, I  won 350 points on my bet",
      "I also won twice my bet on a hot roll",
      "",
      "",
      "I bet 70 on 7",
      "I rolled 3 and 4 totaling 7",
  };
  EXPECT_EQ(Rows(screen, 1, 6), expected);
  // The announcement on row 20 is gone too, because the clearing comes after the rolling cues.
  EXPECT_EQ(Rows(screen, 7, 20), Strings(14, ""));
  EXPECT_EQ(Trimmed(screen, 21), "I bet 70 on 7") << "the next roll's wager";
  EXPECT_EQ(Trimmed(screen, 23), "I won 490 and now have 990 points");
  EXPECT_EQ(match.computerPoints, 990);
  EXPECT_EQ(wager.betNumber, 7);
  EXPECT_EQ(wager.stake, 70);
}

// What stands on the screen during each step of the computer's first roll: the rolling
// cues, the dice draws and the hot roll's cues sound over the player's last screen with the
// roll request; only then is the screen cleared, and the wager line stands alone through
// the pauses and the outcome cue, the settlement with row 23 prepared through the summary's
// pause.
TEST_F(ComputerTurnTest, TheScreenDuringEachStepOfTheFirstRoll) {
  WritePlayersLastScreen();
  ExpectDrawnBet(7);
  scripted::Key(kEnterKey);
  ExpectDice(3, 4);
  ExpectEvent(Event::kHot);
  // The returned screen is not needed here, as every step's screen is read from the journal.
  PlayComputersFirstRoll(false);

  const Strings before = ScreenWith({
      {1, 5, "You bet 10 on 7"},
      {1, 20, "My turn Ann, I have 500 points"},
      {1, 23, "You won 50 and now have 550 points"},
  });
  const Strings announced = WithRow(before, 21, "I bet 70 on 7");
  // The trailing blank counts: the text is 28 characters long, so the cursor waits for the key in
  // column 29. Trimmed would hide a missing blank, but this comparison shows it.
  const Strings request = WithRow(announced, 22, "Please roll the dice for me ");
  const Strings cleared = ScreenWith({});
  const Strings wagerLine = ScreenWith({{1, 5, "I bet 70 on 7"}});
  const Strings settled = ScreenWith({
      {1, 1, "Yay yippey, I  won 350 points on my bet"},
      {1, 2, "I also won twice my bet on a hot roll"},
      {1, 5, "I bet 70 on 7"},
      {1, 6, "I rolled 3 and 4 totaling 7"},
  });
  const Strings summed = WithRow(settled, 23, "I won 490 and now have 990 points");
  // Each entry pairs a step with the screen and cursor (column, row) at that step. Text therefore
  // first appears in the entry after the step it follows: row 21 is still empty at "draw 13" and
  // holds the wager at the next pause. The count of 23 runs through the quit cue and must match
  // the length of the list.
  ExpectStepScreens(
      StepsWithScreensFrom("pause 500", 23),
      {
          {"pause 500", StateOf(before, 1, 21)},
          {"draw 13", StateOf(before, 1, 21)},
          {"pause 500", StateOf(announced, 1, 22)},
          {"key 13", StateOf(request, 29, 22)},
          {"cue shdi.wav", StateOf(request, 29, 22)},
          {"cue rodi.wav", StateOf(request, 29, 22)},
          {"draw 6", StateOf(request, 29, 22)},
          {"draw 6", StateOf(request, 29, 22)},
          {"draw 10", StateOf(request, 29, 22)},
          {"cue mali.wav", StateOf(request, 29, 22)},
          {"cue horo.wav", StateOf(request, 29, 22)},
          {"clear", StateOf(cleared, 1, 1)},
          {"pause 500", StateOf(cleared, 1, 1)},
          {"pause 1000", StateOf(wagerLine, 14, 5)},
          {"pause 200", StateOf(wagerLine, 14, 5)},
          {"cue wibe.wav", StateOf(wagerLine, 14, 5)},
          {"pause 500", StateOf(wagerLine, 14, 5)},
          {"pause 500", StateOf(settled, 1, 23)},
          {"pause 500", StateOf(WithRow(summed, 21, ""), 1, 21)},
          {"draw 13", StateOf(WithRow(summed, 21, ""), 1, 21)},
          {"pause 500", StateOf(WithRow(WithRow(summed, 21, "I bet 70 on 7"), 22, ""), 1, 22)},
          {"key 113", StateOf(WithRow(WithRow(summed, 21, "I bet 70 on 7"), 22,
                                      "Please roll the dice for me "),
                              29, 22)},
          {"cue quit.wav", StateOf(WithRow(WithRow(summed, 21, "I bet 70 on 7"), 22,
                                           "Please roll the dice for me "),
                                   29, 22)},
      });
}

struct QuitCase {
  const char* what;
  // The codes of one key press, read one at a time. Page Down sends two: 224 only brings the
  // request back, then 81 is taken as Q.
  std::vector<int> keys;
};

const QuitCase kQuits[] = {
    {"q", {'q'}},
    {"Q", {'Q'}},
    {"Escape", {kEscapeKey}},
    {"Page Down, whose second code is that of Q", {224, 81}},
};

using ComputerQuitKeyTest = MatchTable<QuitCase>;

TEST_P(ComputerQuitKeyTest, QuitKeysAtTheRollRequestEndTheRunWithTheTalliesAsTheyStand) {
  const QuitCase& c = GetParam();
  // The tallies start above zero so that the summary can show that quitting adds no game and no
  // win to either side.
  match.gamesPlayed = 2;
  match.playerWins = 2;
  match.computerWins = 0;
  ExpectDrawnBet(13);
  for (int key : c.keys) {
    scripted::Key(key);
  }
  // This Escape closes the summary. In the Escape row it is the second one, after the one that
  // quits.
  scripted::Key(kEscapeKey);
  EXPECT_EQ(PlayToEnd([&] { PlayComputerTurn(match, wager); }), 0) << c.what;
  EXPECT_EQ(scripted::Cues(), (Strings{"quit.wav", "exit.wav"})) << c.what;
  EXPECT_EQ(scripted::Row(12), "We played 2 games") << c.what;
  EXPECT_EQ(scripted::Row(13), "Nice job Ann, you won 2 and I won  0") << c.what;
  // The stake on odd was announced but no dice were thrown, so nothing is settled.
  EXPECT_EQ(match.computerPoints, 500) << c.what;
}

INSTANTIATE_TEST_SUITE_P(QuitKeys, ComputerQuitKeyTest, ::testing::ValuesIn(kQuits),
                         table::CaseName<QuitCase>);

TEST_F(ComputerTurnTest, AnyOtherKeyBringsTheRollRequestBackAfterAPause) {
  // One draw serves all six requests: a refused key repeats the request and keeps the wager.
  ExpectDrawnBet(13);
  // A letter, both codes of F1, y, Ctrl+C, then Enter rolls.
  scripted::Keys({'x', 0, 59, 'y', kBreakKey, kEnterKey});
  ExpectDice(1, 2);
  // The computer has 500 points before this win and 600 after it, so the turnover draw is not
  // made.
  ExpectEvent(Event::kNone);
  const Strings screen = PlayComputersFirstRoll(false);
  const std::vector<Strings> screens = ScreensAtInputs();
  // Six keys at the first request, then the q and the Escape of the scripted quit.
  ASSERT_EQ(screens.size(), 6u + 2u);
  for (std::size_t key = 0; key < 6; ++key) {
    EXPECT_EQ(Trimmed(screens[key], 21), "I bet 100 on odd") << "key " << key;
    EXPECT_EQ(Trimmed(screens[key], 22), "Please roll the dice for me") << "key " << key;
  }
  // Each refused key is followed by a single pause and the next read, with no new draw. Code 3 is
  // Ctrl+C, which is refused like a letter and does not end the run.
  const Strings request = {"pause 500", "draw 13",   "pause 500", "key 120",   "pause 500",
                           "key 0",     "pause 500", "key 59",    "pause 500", "key 121",
                           "pause 500", "key 3",     "pause 500", "key 13",    "cue shdi.wav"};
  const Strings steps = Steps();
  ASSERT_GE(steps.size(), request.size());
  EXPECT_EQ(Strings(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(request.size())),
            request);
  // 1 and 2 total 3, which is odd, and odd pays even money: 100 for the stake of 100.
  EXPECT_EQ(Trimmed(screen, 1), "Yay yippey, I  won 100 points on my bet");
}

}  // namespace
