// Views of the scripted console's journal.
#include "support/journal_views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <sstream>

#include "console/console.h"

namespace journal {

// Names an event by its kind and one value. Steps, StepsWithScreens and JournalText all build on
// these names, so a step reads the same in an expected list, a search and a failure message.
std::string StepName(const scripted::Event& event) {
  using Kind = scripted::Event::Kind;
  switch (event.kind) {
    case Kind::kPause:
      return "pause " + std::to_string(event.value);
    case Kind::kCue:
      return "cue " + event.text;
    case Kind::kClear:
      return "clear";
    case Kind::kKey:
      return "key " + std::to_string(event.value);
    case Kind::kLine:
      return "line " + event.text;
    case Kind::kDraw:
      return "draw " + event.text;
    case Kind::kEnd:
      return "end " + std::to_string(event.value);
  }
  // Reached only by a kind outside the cases above; with no default label, a compiler can warn
  // when a new kind is left out.
  return "unknown event";
}

Strings Steps() {
  Strings steps;
  for (const scripted::Event& event : scripted::Journal()) {
    steps.push_back(StepName(event));
  }
  return steps;
}

namespace {

// The index of the first step equal to `from`, or 0 when none is.
std::size_t FirstStep(const Strings& steps, const std::string& from) {
  for (std::size_t index = 0; index < steps.size(); ++index) {
    if (steps[index] == from) {
      return index;
    }
  }
  return 0;
}

}  // namespace

Strings StepsFrom(const std::string& from) {
  const Strings steps = Steps();
  // A name that is not found gives index 0, so the whole journal comes back and a comparison shows
  // what did happen.
  return Strings(steps.begin() + static_cast<std::ptrdiff_t>(FirstStep(steps, from)), steps.end());
}

Strings Then(Strings steps, const Strings& more) {
  steps.insert(steps.end(), more.begin(), more.end());
  return steps;
}

std::string JournalText() {
  std::ostringstream text;
  for (const scripted::Event& event : scripted::Journal()) {
    text << event.time << " ms: " << StepName(event);
    // StepName gives only the draw's text, so step lists compare equal whatever number was drawn;
    // the result is added just here.
    if (event.kind == scripted::Event::Kind::kDraw) {
      text << " -> " << event.value;
    }
    text << "\n";
  }
  return text.str();
}

namespace {

std::vector<Strings> ScreensAt(bool keys, bool lines) {
  std::vector<Strings> screens;
  for (const scripted::Event& event : scripted::Journal()) {
    // Each flag admits one kind of event, so the screens stay in journal order even when keys and
    // lines alternate.
    if ((keys && event.kind == scripted::Event::Kind::kKey) ||
        (lines && event.kind == scripted::Event::Kind::kLine)) {
      screens.push_back(event.screen.rows);
    }
  }
  return screens;
}

}  // namespace

std::vector<Strings> ScreensAtKeys() {
  return ScreensAt(true, false);
}

std::vector<Strings> ScreensAtInputs() {
  return ScreensAt(true, true);
}

Strings CurrentScreen() {
  return scripted::CurrentCopy().rows;
}

std::string Trimmed(const Strings& screen, int row) {
  // A row outside the screen makes at() throw; row 0 turns into a huge index and throws too.
  std::string text = screen.at(static_cast<std::size_t>(row - 1));
  // For an all-blank row find_last_not_of gives npos, and npos + 1 is 0, so the whole text is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

Strings Rows(const Strings& screen, int first, int last) {
  Strings rows;
  for (int row = first; row <= last; ++row) {
    rows.push_back(Trimmed(screen, row));
  }
  return rows;
}

std::string Padded(const std::string& text) {
  // The text must not be longer than kLineWidth, counted in bytes; at a width of 80, "Ann" gets 77
  // blanks.
  return text + std::string(static_cast<std::size_t>(kLineWidth) - text.size(), ' ');
}

void FillScreen(char mark) {
  for (int row = 1; row <= kScreenRows; ++row) {
    MoveCursor(1, row);
    std::cout << std::string(row == kScreenRows ? kLineWidth - 1 : kLineWidth, mark);
  }
}

Strings FilledScreen(char mark) {
  Strings screen(kScreenRows, std::string(kLineWidth, mark));
  screen.back() = Padded(std::string(kLineWidth - 1, mark));
  return screen;
}

Strings ScreenWith(std::initializer_list<PlacedText> texts) {
  Strings screen(kScreenRows, "");
  for (const PlacedText& placed : texts) {
    // The assignment replaces the row, so of two texts given for one row the later stays. Column 5
    // puts 4 blanks before the text.
    screen.at(static_cast<std::size_t>(placed.row - 1)) =
        std::string(static_cast<std::size_t>(placed.column - 1), ' ') + placed.text;
  }
  // Padding comes after the placing, so rows that got no text become full blank rows as well.
  for (std::string& row : screen) {
    row = Padded(row);
  }
  return screen;
}

Strings WithRow(Strings screen, int row, const std::string& text) {
  screen.at(static_cast<std::size_t>(row - 1)) = Padded(text);
  return screen;
}

scripted::ScreenCopy StateOf(Strings rows, int column, int row) {
  return scripted::ScreenCopy{std::move(rows), column, row};
}

StepScreens StepsWithScreens() {
  StepScreens steps;
  for (const scripted::Event& event : scripted::Journal()) {
    steps.emplace_back(StepName(event), event.screen);
  }
  return steps;
}

StepScreens StepsWithScreensFrom(const std::string& from, std::size_t count) {
  const StepScreens steps = StepsWithScreens();
  // The index found among the plain names fits `steps` too, since both lists hold one entry for
  // each journal event.
  const std::size_t first = FirstStep(Steps(), from);
  // Keeps the range inside the journal: with 10 steps, first 8 and count 5, last is 10 and two
  // steps come back.
  const std::size_t last = std::min(steps.size(), first + count);
  return StepScreens(steps.begin() + static_cast<std::ptrdiff_t>(first),
                     steps.begin() + static_cast<std::ptrdiff_t>(last));
}

void ExpectStepScreens(const StepScreens& actual, const StepScreens& expected) {
  Strings actualSteps;
  for (const auto& step : actual) {
    actualSteps.push_back(step.first);
  }
  Strings expectedSteps;
  for (const auto& step : expected) {
    expectedSteps.push_back(step.first);
  }
  // A mismatch returns from this function here, so the loop below can index both lists by the same
  // step.
  ASSERT_EQ(actualSteps, expectedSteps);
  for (std::size_t step = 0; step < actual.size(); ++step) {
    EXPECT_EQ(actual[step].second, expected[step].second)
        << "the screen during step " << step + 1 << ", " << actual[step].first;
  }
}

}  // namespace journal
