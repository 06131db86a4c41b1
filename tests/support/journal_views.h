// Views of the scripted console's journal that every room's scenarios share: the steps in
// order, the screens the events saw, and whole screens to compare them with.
#pragma once

#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/scripted_console.h"

namespace journal {

using Strings = std::vector<std::string>;

// An event as a short word: "pause 1000", "cue exit.wav", "clear", "key 27", "line Ann",
// "draw 6" (the modulus), "end 0".
std::string StepName(const scripted::Event& event);

// The journal's steps in order; those from the first one equal to `from` on (all of them
// when none is); `steps` with `more` appended.
Strings Steps();
Strings StepsFrom(const std::string& from);
Strings Then(Strings steps, const Strings& more);

// The journal one event a line, with its virtual time and a draw's result, for failure
// messages.
std::string JournalText();

// The screen's rows (80 columns each) at every key read, at every input read (keys and lines
// alike), and as they stand now.
std::vector<Strings> ScreensAtKeys();
std::vector<Strings> ScreensAtInputs();
Strings CurrentScreen();

// A row of a screen (1-based) without its trailing blanks, and rows `first` to `last` so.
std::string Trimmed(const Strings& screen, int row);
Strings Rows(const Strings& screen, int first, int last);

// A text padded with blanks to a whole row, to compare with RawRow where trailing blanks count.
std::string Padded(const std::string& text);

// Fills every row with marks, so a test sees what a screen clears, erases or leaves.
void FillScreen(char mark);
// The screen FillScreen leaves: the last row stops a column short, so nothing scrolls.
Strings FilledScreen(char mark);

// A whole screen, 80 columns a row: blank but for the given rows (1-based), each holding
// its text from column `column`.
struct PlacedText {
  int column;
  int row;
  std::string text;
};
Strings ScreenWith(std::initializer_list<PlacedText> texts);
// `screen` with row `row` (1-based) holding `text` from column 1 and blanks after it.
Strings WithRow(Strings screen, int row, const std::string& text);

// A screen's rows with the cursor at (column, row), to compare with an event's copy.
scripted::ScreenCopy StateOf(Strings rows, int column, int row);

// Each step of the journal as Steps() names it, with the screen the player saw during it.
using StepScreens = std::vector<std::pair<std::string, scripted::ScreenCopy>>;
StepScreens StepsWithScreens();
// At most `count` of them, from the first one equal to `from` on (from the first step when
// none is).
StepScreens StepsWithScreensFrom(const std::string& from, std::size_t count);

// Expects the steps in this order, each with its screen; a failure names the step.
void ExpectStepScreens(const StepScreens& actual, const StepScreens& expected);

}  // namespace journal
