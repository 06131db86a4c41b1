// The screen as it stood during every event of the scripted journal: during each pause and
// each cue, at each key and line read. The journal itself keeps the screen only at reads, so
// a screen that erased, wrote or moved at the wrong side of a pause or a cue would pass
// unseen; the timeline shows what the player looks at for the whole of every step.
#pragma once

#include <ostream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

namespace screens_test {

// The 25 rows (80 columns each) and the cursor.
struct ScreenState {
  std::vector<std::string> rows;
  int column = 1;
  int row = 1;
};
bool operator==(const ScreenState& left, const ScreenState& right);
std::ostream& operator<<(std::ostream& out, const ScreenState& state);

// Watches everything written to std::cout from its construction to its destruction, passing
// it on to the scripted screen. Text is the only way the screens change the scripted screen
// besides a clearing and a line's echo, which the journal marks, so the state at each event
// is known: the state left by the last write or cursor move before the event, or, when a
// clearing or a line read comes between, the state after it. Cursor moves are seen when
// the next piece is written or the next move begins, so a move followed by no write at all
// before the end of the play is not seen.
class ScreenTimeline : private std::streambuf {
 public:
  ScreenTimeline();
  ~ScreenTimeline() override;
  ScreenTimeline(const ScreenTimeline&) = delete;
  ScreenTimeline& operator=(const ScreenTimeline&) = delete;

  // Each journal step as Steps() names it, with the screen during it, in the journal's order.
  std::vector<std::pair<std::string, ScreenState>> StepsWithScreens();

 private:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* bytes, std::streamsize count) override;
  int sync() override;

  // Gives every journal event since the last call the screen it stood during.
  void CatchUp();

  std::streambuf* forward_;
  ScreenState afterLastWrite_;
  std::vector<ScreenState> during_;
};

// The state of the scripted screen now.
ScreenState CurrentState();

// A whole screen (rows as ScreenWith gives them) with the cursor at (column, row).
ScreenState StateOf(std::vector<std::string> rows, int column, int row);

// Expects the steps in this order, each with its screen; a failure names the step.
using StepScreens = std::vector<std::pair<std::string, ScreenState>>;
void ExpectStepScreens(const StepScreens& actual, const StepScreens& expected);

}  // namespace screens_test
