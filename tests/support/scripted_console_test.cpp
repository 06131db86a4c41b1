// The scripted console's journal: the screen each kind of event keeps, and the switch that
// turns the copies off.
#include <iostream>

#include "console/console.h"
#include "match/draws.h"
#include "sound/sound.h"
#include "support/journal_views.h"
#include "support/scenario.h"

namespace {

using namespace journal;

using ScriptedJournalTest = ScenarioTest;

// Text written between the events shows which side of each event it landed on: a pause and
// a cue keep the screen as they begin, a read the screen before a line's echo, a clearing
// the cleared screen, a draw and the end the screen at their moment.
TEST_F(ScriptedJournalTest, EveryEventKeepsTheScreenItSaw) {
  scripted::Key('x');
  scripted::Line("Ann");
  scripted::ExpectDraw(6, 2);
  PlayToEnd([] {
    MoveCursor(1, 1);
    std::cout << "one";
    Pause(250);
    std::cout << " two";
    PlayCue("cue.wav");
    MoveCursor(1, 2);
    std::cout << "three";
    ReadKey();
    MoveCursor(5, 3);
    std::cout << "name: ";
    ReadLine();
    std::cout << "four";
    Draw(6);
    ClearScreen();
    std::cout << "five";
    EndProgram();
  });
  const Strings beforeTheLine = ScreenWith({{1, 1, "one two"}, {1, 2, "three"}});
  const Strings afterTheLine =
      ScreenWith({{1, 1, "one two"}, {1, 2, "three"}, {5, 3, "name: Ann"}, {1, 4, "four"}});
  ExpectStepScreens(
      StepsWithScreens(),
      {
          {"pause 250", StateOf(ScreenWith({{1, 1, "one"}}), 4, 1)},
          {"cue cue.wav", StateOf(ScreenWith({{1, 1, "one two"}}), 8, 1)},
          {"key 120", StateOf(beforeTheLine, 6, 2)},
          {"line Ann",
           StateOf(ScreenWith({{1, 1, "one two"}, {1, 2, "three"}, {5, 3, "name: "}}), 11, 3)},
          {"draw 6", StateOf(afterTheLine, 5, 4)},
          {"clear", StateOf(ScreenWith({}), 1, 1)},
          {"end 0", StateOf(ScreenWith({{1, 1, "five"}}), 5, 1)},
      });
  EXPECT_EQ(scripted::Journal().at(1).time, 250) << "the cue comes after the pause";
}

// With the copies off the events are still journaled, in order and with their times, but
// keep no screen; a fresh start turns the copies on again.
TEST_F(ScriptedJournalTest, CopiesCanBeTurnedOffUntilTheNextReset) {
  scripted::CopyScreens(false);
  scripted::Key(kEnterKey);
  Play([] {
    std::cout << "shown";
    Pause(500);
    ClearScreen();
    ReadKey();
  });
  EXPECT_EQ(Steps(), (Strings{"pause 500", "clear", "key 13"}));
  for (const scripted::Event& event : scripted::Journal()) {
    EXPECT_EQ(event.screen, scripted::ScreenCopy{}) << StepName(event);
  }
  EXPECT_EQ(scripted::Journal().at(2).time, 500);

  scripted::Reset();
  Play([] {
    std::cout << "again";
    Pause(100);
  });
  ASSERT_EQ(scripted::Journal().size(), 1u);
  EXPECT_EQ(scripted::Journal()[0].screen, StateOf(ScreenWith({{1, 1, "again"}}), 6, 1));
}

}  // namespace
