// The title screen, the name entry and the farewell, against the scripted console.
#include "screens/title_screen.h"

#include <cstdint>
#include <iostream>
#include <string>

#include "console/console.h"
#include "screen_test_support.h"
#include "support/case_names.h"
#include "support/scenario.h"

namespace {

using namespace screens_test;
using table::operator<<;

const std::string kQuestion = "Do you want instructions?  Y or N  ";
const std::string kNamePrompt = "What is your first name?  ";

// The title as it stands while the question waits, whatever was on screen before.
const Strings kTitleScreen = ScreenWith({
    {34, 7, "Tumblebet"},
    {36, 9, "Version 1.0 for Windows"},
    {23, 12, "Made by the Tumblebet developers"},
    {23, 14, "Write to us on the Tumblebet project's issue tracker"},
    {1, 16, "Tumblebet is free software under the MIT License: you may use, copy, change"},
    {1, 17, "and share it freely, as long as the license notice goes with every copy."},
    {1, 22, kQuestion},
});

using TitleScreenTest = ScenarioTest;

TEST_F(TitleScreenTest, ShowsTheTitleLinesOnAClearedScreenAndAsks) {
  scripted::Key('n');
  scripted::Line("Ann");
  Play([] {
    FillScreen('#');
    ShowTitleScreen();
  });
  const auto screens = ScreensAtKeys();
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(screens[0], kTitleScreen);
  EXPECT_EQ(scripted::Scrolls(), 0);
}

// N goes straight to the name prompt on row 22, with the title lines still on screen; the
// name is echoed after the prompt and the intro cue plays once it is read.
TEST_F(TitleScreenTest, NameEntryFollowsTheQuestion) {
  std::string name;
  scripted::Key('N');
  scripted::Line("Mary Ann");
  Play([&] { name = ShowTitleScreen(); });
  EXPECT_EQ(name, "Mary Ann");
  EXPECT_EQ(Steps(), (Strings{"clear", "pause 1000", "key 78", "line Mary Ann", "cue intr.wav"}));
  const scripted::Event& read = scripted::Journal()[3];
  EXPECT_EQ(read.screen.rows.at(21), Padded(kNamePrompt));
  for (int row : {7, 9, 12, 14, 16, 17}) {
    EXPECT_EQ(read.screen.rows.at(row - 1), kTitleScreen.at(row - 1)) << "row " << row;
  }
  EXPECT_EQ(scripted::Row(22), kNamePrompt + "Mary Ann");
}

// What stands on the screen during each step: the title lines with row 22 emptied through
// every pause before the question, the question while a key is awaited, the name prompt
// while the line is typed, and the typed name while the intro cue plays.
TEST_F(TitleScreenTest, ScreenDuringEachStep) {
  scripted::Keys({'x', 'n'});
  scripted::Line("Ann");
  Play([] {
    FillScreen('#');
    ShowTitleScreen();
  });
  Strings waiting = kTitleScreen;
  waiting[21] = Padded("");
  Strings naming = kTitleScreen;
  naming[21] = Padded(kNamePrompt);
  Strings named = kTitleScreen;
  named[21] = Padded(kNamePrompt + "Ann");
  ExpectStepScreens(StepsWithScreens(), {
                                            {"clear", StateOf(ScreenWith({}), 1, 1)},
                                            {"pause 1000", StateOf(waiting, 1, 22)},
                                            {"key 120", StateOf(kTitleScreen, 36, 22)},
                                            {"pause 1000", StateOf(waiting, 1, 22)},
                                            {"key 110", StateOf(kTitleScreen, 36, 22)},
                                            {"line Ann", StateOf(naming, 27, 22)},
                                            {"cue intr.wav", StateOf(named, 1, 23)},
                                        });
}

struct QuestionCase {
  const char* what;
  std::vector<int> keys;  // the last one answers
  bool instructions;      // whether the pager opens (it is then left with R)
};

const QuestionCase kQuestions[] = {
    {"lower y opens the instructions", {'y'}, true},
    {"upper Y opens the instructions", {'Y'}, true},
    {"lower n skips them", {'n'}, false},
    {"upper N skips them", {'N'}, false},
    {"Enter, Space, digits and other letters ask again",
     {kEnterKey, kSpaceKey, '1', '0', 'x', 'Q', 'n'},
     false},
    {"Ctrl+C is no answer here", {kBreakKey, 'y'}, true},
    {"extended key judged one code at a time", {224, 72, 0, 59, 'N'}, false},
    {"a second code that reads as Y answers", {0, 'Y'}, true},
    {"codes past ASCII are not letters", {'y' + 128, 'Y' + 128, 'n'}, false},
};

using InstructionsQuestionTest = ScenarioTable<QuestionCase>;

// Every key that is no answer prepares row 22 again and asks after one second; y opens the
// pager, whose R brings the name prompt below the game's name.
TEST_P(InstructionsQuestionTest, AsksUntilAnswered) {
  const QuestionCase& question = GetParam();
  for (int key : question.keys) {
    scripted::Key(key);
  }
  if (question.instructions) {
    scripted::Key('r');
  }
  scripted::Line("Ann");
  std::string name;
  Play([&] { name = ShowTitleScreen(); });
  Strings expected{"clear"};
  for (int key : question.keys) {
    expected.push_back("pause 1000");
    expected.push_back("key " + std::to_string(key));
  }
  if (question.instructions) {
    expected.insert(expected.end(), {"clear", "pause 200", "key 114", "clear"});
  }
  expected.insert(expected.end(), {"line Ann", "cue intr.wav"});
  EXPECT_EQ(Steps(), expected);
  const auto screens = ScreensAtKeys();
  for (std::size_t read = 0; read < question.keys.size(); ++read) {
    EXPECT_EQ(screens.at(read).at(21), Padded(kQuestion)) << "read " << read;
  }
  EXPECT_EQ(name, "Ann");
  EXPECT_EQ(scripted::Row(22), kNamePrompt + "Ann");
  EXPECT_EQ(scripted::RawRow(7), question.instructions ? Padded("") : kTitleScreen[6]);
  EXPECT_EQ(scripted::RawRow(9),
            question.instructions ? Padded(std::string(33, ' ') + "Tumblebet") : kTitleScreen[8]);
}

INSTANTIATE_TEST_SUITE_P(Questions, InstructionsQuestionTest, ::testing::ValuesIn(kQuestions),
                         table::CaseName<QuestionCase>);

// After the instructions only the game's name stands above the name prompt.
TEST_F(TitleScreenTest, NamePromptAfterTheInstructionsStandsBelowTheGameName) {
  std::string name;
  scripted::Keys({'y', 'c', 'b', 'c', 'R'});
  scripted::Line("Ann");
  Play([&] { name = ShowTitleScreen(); });
  const scripted::Event* read = nullptr;
  for (const scripted::Event& event : scripted::Journal()) {
    if (event.kind == scripted::Event::Kind::kLine) {
      read = &event;
    }
  }
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->screen.rows, ScreenWith({{34, 9, "Tumblebet"}, {1, 22, kNamePrompt}}));
  EXPECT_EQ(name, "Ann");
}

struct NameEntryCase {
  const char* what;
  std::string line;
  std::string name;
};

const NameEntryCase kNameEntries[] = {
    {"empty line accepted", "", ""},
    {"14 characters kept whole", "Maximilianus J", "Maximilianus J"},
    {"15 characters keep 14", "Maximilianus Jo", "Maximilianus J"},
    {"space inside kept", "Jean Luc", "Jean Luc"},
    {"multi-byte characters never cut", "ΕλένηΠαπαδοπούλου", "ΕλένηΠαπαδοπού"},
};

using NameEntryTest = ScenarioTable<NameEntryCase>;

// The name keeps at most 14 characters; the rest of the line is gone with it, so the next
// read after the title screen gets the next line typed.
TEST_P(NameEntryTest, StoresTheNameAndLeavesNothingForLaterPrompts) {
  const NameEntryCase& entry = GetParam();
  std::string name;
  std::int32_t target = 0;
  scripted::Key('n');
  scripted::Line(entry.line);
  scripted::Line("2500");
  Play([&] {
    name = ShowTitleScreen();
    ReadNumber(target);
  });
  EXPECT_EQ(name, entry.name);
  EXPECT_EQ(target, 2500);
  EXPECT_EQ(scripted::Cues(), Strings{"intr.wav"});
}

INSTANTIATE_TEST_SUITE_P(Names, NameEntryTest, ::testing::ValuesIn(kNameEntries),
                         table::CaseName<NameEntryCase>);

using FarewellTest = ScenarioTest;

TEST_F(FarewellTest, EscapeAtTheQuestionLeavesThroughTheFarewell) {
  scripted::Keys({kEscapeKey, kEscapeKey});
  const int status = PlayToEnd([] { ShowTitleScreen(); });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Steps(), (Strings{"clear", "pause 1000", "key 27", "clear", "pause 1000", "key 27",
                              "cue exit.wav", "end 0"}));
  const auto screens = ScreensAtKeys();
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_EQ(screens[1], FarewellScreen());
  EXPECT_EQ(scripted::CursorColumn(), 55);
  EXPECT_EQ(scripted::CursorRow(), 22);
}

// The farewell's sentence stands alone for a second before the prompt, which then stays
// through the exit cue.
TEST_F(FarewellTest, ScreenDuringEachStep) {
  scripted::Keys({'y', kEscapeKey});
  PlayToEnd([] {
    FillScreen('#');
    ShowFarewell();
  });
  const Strings saying =
      ScreenWith({{14, 12, "So sorry you must leave so soon, come on back for fun"}});
  ExpectStepScreens(StepsWithScreens(), {
                                            {"clear", StateOf(ScreenWith({}), 1, 1)},
                                            {"pause 1000", StateOf(saying, 67, 12)},
                                            {"key 121", StateOf(FarewellScreen(), 55, 22)},
                                            {"key 27", StateOf(FarewellScreen(), 55, 22)},
                                            {"cue exit.wav", StateOf(FarewellScreen(), 55, 22)},
                                            {"end 0", StateOf(FarewellScreen(), 55, 22)},
                                        });
}

// Every key but Escape is dropped: nothing changes on screen, no cue plays. Keys are not
// folded and Ctrl+C is a key like any other here.
TEST_F(FarewellTest, WaitsForEscapeIgnoringEveryOtherKey) {
  const std::vector<int> ignored = {'y', 'n', 'r', kEnterKey, kSpaceKey, kBreakKey,
                                    224, 72,  0,   59,        'E'};
  for (int key : ignored) {
    scripted::Key(key);
  }
  scripted::Key(kEscapeKey);
  const int status = PlayToEnd([] {
    FillScreen('#');
    ShowFarewell();
  });
  EXPECT_EQ(status, 0);
  Strings expected{"clear", "pause 1000"};
  for (int key : ignored) {
    expected.push_back("key " + std::to_string(key));
  }
  expected.insert(expected.end(), {"key 27", "cue exit.wav", "end 0"});
  EXPECT_EQ(Steps(), expected);
  for (const auto& screen : ScreensAtKeys()) {
    EXPECT_EQ(screen, FarewellScreen());
  }
}

}  // namespace
