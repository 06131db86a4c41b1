// The closing summary, against the scripted console.
#include <iostream>

#include "console/console.h"
#include "screens/closing_summary.h"
#include "support/case_names.h"
#include "support/journal_views.h"
#include "support/scenario.h"

namespace {

using namespace journal;
using table::operator<<;

// One call of ShowClosingSummary and the two rows it should leave. Ties have no field of their
// own: they are the games neither side won, so 127 games with 70 and 56 wins hold one.
struct SummaryCase {
  const char* what;
  const char* name;
  std::int32_t gamesPlayed;
  std::int32_t playerWins;
  std::int32_t computerWins;
  // Both rows are compared without their trailing blanks but with every inner one, so the doubled
  // blanks in the expected sentences count.
  const char* row12;
  const char* row13;
};

// The sentence on row 13 follows from the two win counts alone: equal counts give the push,
// whether no game was played, the only game was tied, or each side won one of three. On row 12
// only a count of exactly 1 is written as a word; 0 and 2 take the figure and the plural.
const SummaryCase kSummaries[] = {
    {"quit in the first game", "Ann", 0, 0, 0, "We played 0 games",
     "It is a push  Ann, we both won  0"},
    {"one game won", "Ann", 1, 1, 0, "We played one game", "Nice job Ann, you won 1 and I won  0"},
    {"one game lost", "Ann", 1, 0, 1, "We played one game",
     "I beat you this time Ann, I  won 1 and you won  0"},
    {"one game tied", "Ann", 1, 0, 0, "We played one game", "It is a push  Ann, we both won  0"},
    {"two games", "Ann", 2, 2, 0, "We played 2 games", "Nice job Ann, you won 2 and I won  0"},
    {"three games, one each and a tie", "Ann", 3, 1, 1, "We played 3 games",
     "It is a push  Ann, we both won  1"},
    {"four games, three to the computer", "Ann", 4, 1, 3, "We played 4 games",
     "I beat you this time Ann, I  won 3 and you won  1"},
    {"many games to the player", "Bo", 127, 70, 56, "We played 127 games",
     "Nice job Bo, you won 70 and I won  56"},
    {"empty name", "", 2, 0, 2, "We played 2 games",
     "I beat you this time , I  won 2 and you won  0"},
    {"fourteen-character name", "Maximilianus J", 5, 3, 2, "We played 5 games",
     "Nice job Maximilianus J, you won 3 and I won  2"},
};

using SummaryTest = ScenarioTable<SummaryCase>;

TEST_P(SummaryTest, ReportsGamesAndBreakdownOnAClearedScreen) {
  const SummaryCase& summary = GetParam();
  // The key is queued before the run because the summary ends the program only once it reads
  // Escape.
  scripted::Key(kEscapeKey);
  const int status = PlayToEnd([&] {
    // Old marks over the whole screen make a row that was never cleared show up in the checks for
    // empty rows below.
    FillScreen('#');
    ShowClosingSummary(summary.name, summary.gamesPlayed, summary.playerWins, summary.computerWins);
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(scripted::Row(12), summary.row12);
  EXPECT_EQ(scripted::Row(13), summary.row13);
  EXPECT_EQ(scripted::RawRow(21), Padded(std::string("Tumblebet ") + summary.name));
  // The rows left out here, 12, 13, 16, 17, 21 and 22, are the ones that hold text.
  for (int row : {1, 11, 14, 15, 18, 19, 20, 23, 24, 25}) {
    EXPECT_EQ(scripted::Row(row), "") << "row " << row;
  }
}

INSTANTIATE_TEST_SUITE_P(Summaries, SummaryTest, ::testing::ValuesIn(kSummaries),
                         table::CaseName<SummaryCase>);

using ClosingSummaryTest = ScenarioTest;

// The whole screen at the prompt, the pauses and cue around it, and the end of the program.
TEST_F(ClosingSummaryTest, WaitsForEscapeThenPlaysTheExitCueAndEnds) {
  scripted::Key(kEscapeKey);
  const int status = PlayToEnd([] { ShowClosingSummary("Ann", 4, 1, 3); });
  EXPECT_EQ(status, 0);
  // The extra parentheses keep the commas of the braced list from splitting the macro's arguments.
  EXPECT_EQ(Steps(),
            (Strings{"clear", "pause 500", "pause 3000", "key 27", "cue exit.wav", "end 0"}));
  const auto screens = ScreensAtKeys();
  // One screen is kept for each key read, so a single one means a single read. The assertion stops
  // the test before the index below could run past the end.
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(screens[0],
            ScreenWith({
                {1, 12, "We played 4 games"},
                {1, 13, "I beat you this time Ann, I  won 3 and you won  1"},
                {1, 16, "Tumblebet is free software, and contributions of every kind are welcome:"},
                {1, 17, "ideas, fixes and code, through the Tumblebet project's issue tracker."},
                {1, 21, "Tumblebet Ann"},
                {1, 22, "Press escape to exit "},
            }));
  // The prompt's trailing blank puts the cursor at column 22.
  EXPECT_EQ(scripted::CursorColumn(), 22);
  EXPECT_EQ(scripted::CursorRow(), 22);
}

// The breakdown stands alone for half a second, the notice and the names for three seconds
// more, and only then the prompt, which stays through the exit cue.
TEST_F(ClosingSummaryTest, ScreenDuringEachStep) {
  scripted::Key(kEscapeKey);
  PlayToEnd([] {
    FillScreen('#');
    ShowClosingSummary("Ann", 1, 1, 0);
  });
  // Kept in a variable because its length also gives the cursor's place: 36 characters from column
  // 1 leave the cursor at column 37 of row 13 during the first pause.
  const std::string breakdown = "Nice job Ann, you won 1 and I won  0";
  const Strings tallies = ScreenWith({{1, 12, "We played one game"}, {1, 13, breakdown}});
  const Strings named = ScreenWith({
      {1, 12, "We played one game"},
      {1, 13, breakdown},
      {1, 16, "Tumblebet is free software, and contributions of every kind are welcome:"},
      {1, 17, "ideas, fixes and code, through the Tumblebet project's issue tracker."},
      {1, 21, "Tumblebet Ann"},
  });
  Strings prompted = named;
  // Screen rows count from 1 and the vector from 0, so index 21 is row 22.
  prompted[21] = Padded("Press escape to exit ");
  ExpectStepScreens(StepsWithScreens(),
                    {
                        {"clear", StateOf(ScreenWith({}), 1, 1)},
                        {"pause 500", StateOf(tallies, 1 + static_cast<int>(breakdown.size()), 13)},
                        {"pause 3000", StateOf(named, 14, 21)},
                        {"key 27", StateOf(prompted, 22, 22)},
                        {"cue exit.wav", StateOf(prompted, 22, 22)},
                        {"end 0", StateOf(prompted, 22, 22)},
                    });
  // Entry 3 is the key, after the clear and both pauses, and 500 + 3000 gives its time.
  EXPECT_EQ(scripted::Journal().at(3).time, 3500) << "the prompt's key read";
}

// Every key but Escape is dropped without a trace: the screen stays as it was, no cue plays
// and the program goes on waiting. Ctrl+C is a key here too.
TEST_F(ClosingSummaryTest, IgnoresEveryKeyButEscape) {
  // 224 with 72 and 0 with 59 are the two-code sequences of an arrow and a function key. Each code
  // is read and refused by itself, so the list stands for eleven reads.
  const std::vector<int> ignored = {'y',       'n', 'q', 'Q', kEnterKey, kSpaceKey,
                                    kBreakKey, 224, 72,  0,   59};
  for (int key : ignored) {
    scripted::Key(key);
  }
  // Escape has to be queued last, since the program ends on it and would leave later keys unread.
  scripted::Key(kEscapeKey);
  const int status = PlayToEnd([] { ShowClosingSummary("Ann", 0, 0, 0); });
  EXPECT_EQ(status, 0);
  const auto screens = ScreensAtKeys();
  ASSERT_EQ(screens.size(), ignored.size() + 1);
  // Comparing each screen with the first shows that no refused key was echoed and that the prompt
  // was not drawn again.
  for (const auto& screen : screens) {
    EXPECT_EQ(screen, screens.front());
  }
  // The pauses are expected once, ahead of all the keys: a refused key brings no new pause, unlike
  // at the play-again question.
  Strings expected{"clear", "pause 500", "pause 3000"};
  for (int key : ignored) {
    expected.push_back("key " + std::to_string(key));
  }
  expected.insert(expected.end(), {"key 27", "cue exit.wav", "end 0"});
  EXPECT_EQ(Steps(), expected);
  EXPECT_EQ(scripted::Row(22), "Press escape to exit");
}

// The notice lines fit a row, so nothing wraps onto the rows below them.
TEST_F(ClosingSummaryTest, NoticeLinesFitTheRow) {
  scripted::Key(kEscapeKey);
  PlayToEnd([] { ShowClosingSummary("Ann", 0, 0, 0); });
  // Without these two checks a missing notice would pass the length checks below as an empty row.
  EXPECT_FALSE(scripted::Row(16).empty());
  EXPECT_FALSE(scripted::Row(17).empty());
  // The bound is strict because a row never shows more than its width: a sentence that ran over
  // would appear here as a full row, not as a longer one.
  EXPECT_LT(scripted::Row(16).size(), static_cast<std::size_t>(kLineWidth));
  EXPECT_LT(scripted::Row(17).size(), static_cast<std::size_t>(kLineWidth));
  EXPECT_EQ(scripted::Scrolls(), 0);
}

}  // namespace
