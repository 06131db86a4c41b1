// The screen during every event of the scripted journal.
#include "screen_timeline.h"

#include <gtest/gtest.h>

#include <iostream>

#include "console/console.h"
#include "screen_test_support.h"
#include "support/scripted_console.h"

namespace screens_test {

// Slips a stream buffer between std::cout and the scripted screen to pair journal events with the
// screen shown during them. A write or flush first gives screens to the events logged since the
// last one, then forwards the output and takes a new snapshot. StepsWithScreens catches up once
// more and joins the screens to the step names, ready for ExpectStepScreens to compare.
bool operator==(const ScreenState& left, const ScreenState& right) {
  return left.rows == right.rows && left.column == right.column && left.row == right.row;
}

std::ostream& operator<<(std::ostream& out, const ScreenState& state) {
  out << "\n";
  for (std::size_t row = 0; row < state.rows.size(); ++row) {
    out << (row < 9 ? "  " : " ") << row + 1 << " |" << state.rows[row] << "|\n";
  }
  return out << "    cursor at column " << state.column << ", row " << state.row << "\n";
}

ScreenState CurrentState() {
  return ScreenState{CurrentScreen(), scripted::CursorColumn(), scripted::CursorRow()};
}

ScreenState StateOf(std::vector<std::string> rows, int column, int row) {
  return ScreenState{std::move(rows), column, row};
}

void ExpectStepScreens(const StepScreens& actual, const StepScreens& expected) {
  std::vector<std::string> actualSteps;
  for (const auto& step : actual) {
    actualSteps.push_back(step.first);
  }
  std::vector<std::string> expectedSteps;
  for (const auto& step : expected) {
    expectedSteps.push_back(step.first);
  }
  // A mismatch leaves this helper at once, so the loop below can index both lists by the same
  // step.
  ASSERT_EQ(actualSteps, expectedSteps);
  for (std::size_t step = 0; step < actual.size(); ++step) {
    EXPECT_EQ(actual[step].second, expected[step].second)
        << "the screen during step " << step + 1 << ", " << actual[step].first;
  }
}

// Events already in the journal get the current screen as filler, so that during_ and the journal
// share their indexes from the start.
ScreenTimeline::ScreenTimeline()
    : forward_(std::cout.rdbuf(this)), during_(scripted::Journal().size(), CurrentState()) {
  afterLastWrite_ = CurrentState();
}

// std::cout outlives this object, so it must get its former buffer back.
ScreenTimeline::~ScreenTimeline() {
  std::cout.rdbuf(forward_);
}

std::vector<std::pair<std::string, ScreenState>> ScreenTimeline::StepsWithScreens() {
  CatchUp();
  const std::vector<std::string> steps = Steps();
  std::vector<std::pair<std::string, ScreenState>> result;
  for (std::size_t step = 0; step < steps.size(); ++step) {
    result.emplace_back(steps[step], during_.at(step));
  }
  return result;
}

// No put area is set, so a single character arrives here at once instead of waiting in a buffer.
ScreenTimeline::int_type ScreenTimeline::overflow(int_type c) {
  CatchUp();
  if (c != traits_type::eof()) {
    forward_->sputc(traits_type::to_char_type(c));
  }
  afterLastWrite_ = CurrentState();
  return traits_type::not_eof(c);
}

std::streamsize ScreenTimeline::xsputn(const char* bytes, std::streamsize count) {
  CatchUp();
  const std::streamsize written = forward_->sputn(bytes, count);
  afterLastWrite_ = CurrentState();
  return written;
}

// MoveCursor flushes before it places the cursor, so a move is seen here as it begins.
int ScreenTimeline::sync() {
  CatchUp();
  const int result = forward_->pubsync();
  afterLastWrite_ = CurrentState();
  return result;
}

void ScreenTimeline::CatchUp() {
  const std::vector<scripted::Event>& journal = scripted::Journal();
  const std::size_t first = during_.size();
  if (journal.size() <= first) {
    return;
  }
  // Events before the last clearing (or up to the last line read, which echoes) saw the
  // screen the last write left; the later ones see the screen as it is now.
  std::size_t split = first;
  // The last clear or line decides. With 4 screens stored and events 4 pause, 5 clear, 6 pause,
  // split is 5: event 4 gets the old screen, 5 and 6 the present one. Were event 5 a line, split
  // would be 6 and event 5 would get the old screen too.
  for (std::size_t event = first; event < journal.size(); ++event) {
    if (journal[event].kind == scripted::Event::Kind::kClear) {
      split = event;
    } else if (journal[event].kind == scripted::Event::Kind::kLine) {
      split = event + 1;
    }
  }
  const ScreenState now = CurrentState();
  for (std::size_t event = first; event < journal.size(); ++event) {
    during_.push_back(event < split ? afterLastWrite_ : now);
  }
}

}  // namespace screens_test
