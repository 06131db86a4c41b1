// The verdict of a game and the play-again question, against the scripted console.
#include <iostream>

#include "console/console.h"
#include "screens/game_result.h"
#include "support/case_names.h"
#include "support/journal_views.h"
#include "support/scenario.h"

namespace {

using namespace journal;
using table::operator<<;

struct VerdictCase {
  const char* what;
  const char* name;
  std::int32_t playerPoints;
  std::int32_t computerPoints;
  Strings cues;
  std::string row13;
  std::string row14;  // what stands on row 14 after the verdict: its old marks when untouched
};

const std::string kOldRow(kLineWidth, '#');

// A sentence written over the old marks of a row that was not erased first.
std::string OverOldRow(const std::string& text) {
  return text + kOldRow.substr(text.size());
}

const VerdictCase kVerdicts[] = {
    {"player ahead",
     "Ann",
     1200,
     800,
     {"plwi.wav"},
     "Congratulations Ann, you beat me 1200 to 800",
     kOldRow},
    {"player ahead by one point",
     "Bo",
     501,
     500,
     {"plwi.wav"},
     "Congratulations Bo, you beat me 501 to 500",
     kOldRow},
    {"computer ahead, player wiped out",
     "Ann",
     0,
     900,
     {"pllo.wav"},
     "Hehehehehehehehehehehehehehehe, too bad Ann, I beat you 900 to 0",
     OverOldRow("Better luck next time")},
    {"tie",
     "Ann",
     1500,
     1500,
     {},
     "Incredible Ann, we tie with 1500 points",
     OverOldRow("But I will get you next time")},
    {"empty name, player ahead",
     "",
     1000,
     20,
     {"plwi.wav"},
     "Congratulations , you beat me 1000 to 20",
     kOldRow},
    {"empty name, computer ahead",
     "",
     3,
     1001,
     {"pllo.wav"},
     "Hehehehehehehehehehehehehehehe, too bad , I beat you 1001 to 3",
     OverOldRow("Better luck next time")},
    {"empty name, tie",
     "",
     0,
     0,
     {},
     "Incredible , we tie with 0 points",
     OverOldRow("But I will get you next time")},
    {"fourteen-character name",
     "Maximilianus J",
     5000,
     4999,
     {"plwi.wav"},
     "Congratulations Maximilianus J, you beat me 5000 to 4999",
     kOldRow},
};

using VerdictTest = ScenarioTable<VerdictCase>;

// The verdict is written over the game's last screen: only rows 13, 14 (loss and tie, not
// erased first) and 22 change.
TEST_P(VerdictTest, WritesTheVerdictOverTheLastScreen) {
  const VerdictCase& verdict = GetParam();
  char answer = 0;
  scripted::Key('n');
  Play([&] {
    FillScreen('#');
    answer = ShowGameResult(verdict.name, verdict.playerPoints, verdict.computerPoints);
  });
  EXPECT_EQ(answer, 'n');
  EXPECT_EQ(scripted::Cues(), verdict.cues);
  EXPECT_EQ(scripted::Row(13), verdict.row13);
  EXPECT_EQ(scripted::Row(14), verdict.row14);
  EXPECT_EQ(scripted::RawRow(22), Padded("Do you want to play again?  y or n "));
  for (int row : {1, 5, 12, 15, 21, 23, 24}) {
    EXPECT_EQ(scripted::RawRow(row), kOldRow) << "row " << row;
  }
}

INSTANTIATE_TEST_SUITE_P(Verdicts, VerdictTest, ::testing::ValuesIn(kVerdicts),
                         table::CaseName<VerdictCase>);

using GameResultTest = ScenarioTest;

// The cue comes after the pause of four seconds and before the question, and no key is read
// before the question stands on row 22.
TEST_F(GameResultTest, PausesThenCueThenAsks) {
  scripted::Key('y');
  Play([] { ShowGameResult("Ann", 2000, 1000); });
  EXPECT_EQ(Steps(), (Strings{"pause 4000", "cue plwi.wav", "pause 1000", "key 121"}));
  const auto screens = ScreensAtKeys();
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(Trimmed(screens[0], 13), "Congratulations Ann, you beat me 2000 to 1000");
  EXPECT_EQ(Trimmed(screens[0], 22), "Do you want to play again?  y or n");
  EXPECT_EQ(scripted::CursorColumn(), 36);
  EXPECT_EQ(scripted::CursorRow(), 22);
}

// What stands on the screen during each step: the last screen of the game through the pause
// of four seconds, row 13 emptied while the cue plays and before any text, the verdict while
// the question waits, and row 22 emptied again before every repeated question.
TEST_F(GameResultTest, ScreenDuringEachStep) {
  scripted::Keys({'x', 'n'});
  Play([] {
    FillScreen('#');
    ShowGameResult("Ann", 0, 900);
  });
  const Strings last = FilledScreen('#');
  Strings beforeCue = last;
  beforeCue[12] = Padded("");
  Strings verdict = beforeCue;
  verdict[12] = Padded("Hehehehehehehehehehehehehehehe, too bad Ann, I beat you 900 to 0");
  verdict[13] = OverOldRow("Better luck next time");
  verdict[21] = Padded("");
  Strings asking = verdict;
  asking[21] = Padded("Do you want to play again?  y or n ");
  ExpectStepScreens(StepsWithScreens(), {
                                            {"pause 4000", StateOf(last, kLineWidth, kScreenRows)},
                                            {"cue pllo.wav", StateOf(beforeCue, 1, 13)},
                                            {"pause 1000", StateOf(verdict, 1, 22)},
                                            {"key 120", StateOf(asking, 36, 22)},
                                            {"pause 1000", StateOf(verdict, 1, 22)},
                                            {"key 110", StateOf(asking, 36, 22)},
                                        });
}

struct AnswerCase {
  const char* what;
  std::vector<int> keys;
  char answer;
};

const AnswerCase kAnswers[] = {
    {"lower y", {'y'}, 'y'},
    {"upper Y", {'Y'}, 'y'},
    {"lower n", {'n'}, 'n'},
    {"upper N", {'N'}, 'n'},
    {"Enter, Space, Escape and a digit refused", {kEnterKey, kSpaceKey, kEscapeKey, '1', 'N'}, 'n'},
    {"Ctrl+C is no answer", {kBreakKey, 'Y'}, 'y'},
    {"other letters refused", {'x', 'Z', 'q', 'y'}, 'y'},
    {"extended key judged one code at a time", {224, 'Y'}, 'y'},
    {"function key prefix 0 refused", {0, 59, 'n'}, 'n'},
    {"codes past ASCII are not letters", {'Y' + 128, 0xD9, 'n'}, 'n'},
};

using PlayAgainTest = ScenarioTable<AnswerCase>;

// Every refused key brings the question back on a freshly prepared row after one second.
TEST_P(PlayAgainTest, AsksUntilYOrN) {
  const AnswerCase& answerCase = GetParam();
  for (int key : answerCase.keys) {
    scripted::Key(key);
  }
  char answer = 0;
  Play([&] {
    FillScreen('#');
    answer = ShowGameResult("Ann", 1100, 600);
  });
  EXPECT_EQ(answer, answerCase.answer);
  Strings expected{"pause 4000", "cue plwi.wav"};
  for (int key : answerCase.keys) {
    expected.push_back("pause 1000");
    expected.push_back("key " + std::to_string(key));
  }
  EXPECT_EQ(Steps(), expected);
  for (const auto& screen : ScreensAtKeys()) {
    EXPECT_EQ(screen.at(21), Padded("Do you want to play again?  y or n "));
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, PlayAgainTest, ::testing::ValuesIn(kAnswers),
                         table::CaseName<AnswerCase>);

}  // namespace
