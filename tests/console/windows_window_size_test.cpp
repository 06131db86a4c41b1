// The size rule on a Windows console: the size a console's record shows the player, and what
// the rule does as the window changes look by look.
#include <gtest/gtest.h>

#include <vector>

#include "console/size_message.h"
#include "console/windows/window_size.h"
#include "support/case_names.h"

namespace {

using table::operator<<;

// A window of columns x rows at the buffer's top left, as the host can show it whole.
WindowRecord Window(int columns, int rows, int bufferColumns, int bufferRows) {
  // Right and bottom edges are inclusive, so 80 columns run from 0 to 79. The last two fields, the
  // largest window the host can show, repeat the buffer's size, so a window made here that fits
  // its buffer is not cut by that limit.
  return WindowRecord{0,         0, columns - 1, rows - 1, bufferColumns, bufferRows, bufferColumns,
                      bufferRows};
}

// The inclusive edges 0 to 0 would otherwise count as one cell; the tables expect this record to
// be told apart and to give 0 x 0.
constexpr WindowRecord kUnreadable{0, 0, 0, 0, 0, 0, 0, 0};

struct VisibleCase {
  const char* what;
  WindowRecord record;
  WindowSize size;
};

// The size comes from the window's edges, then the host's limit: the scrolled window is 79 - 20 +
// 1 = 60 columns by 24 - 5 + 1 = 20 rows, and wine's 80 x 25 is cut to 60 x 20. A limit of 0 x 0
// means unknown and cuts nothing. Edges 10 to 5 hold no column, so both dimensions become 0
// although the rows alone would give 25.
const VisibleCase kVisibleCases[] = {
    {"classic console showing the whole game", Window(80, 25, 80, 25), {80, 25}},
    {"window dragged smaller over the game's buffer", Window(60, 20, 80, 25), {60, 20}},
    {"window scrolled down and right keeps its size", {20, 5, 79, 24, 80, 25, 80, 25}, {60, 20}},
    {"terminal sized buffer", Window(120, 30, 120, 30), {120, 30}},
    {"window larger than the host can show, as wine has it",
     {0, 0, 79, 24, 80, 25, 60, 20},
     {60, 20}},
    {"host that does not say its largest window", {0, 0, 79, 24, 80, 25, 0, 0}, {80, 25}},
    {"record that could not be read", kUnreadable, {0, 0}},
    {"window without cells", {10, 0, 5, 24, 80, 25, 80, 25}, {0, 0}},
};

class VisibleSizeTest : public ::testing::TestWithParam<VisibleCase> {};

TEST_P(VisibleSizeTest, IsTheWindowAsTheHostCanShowIt) {
  const WindowSize size = VisibleSize(GetParam().record);
  EXPECT_EQ(size.columns, GetParam().size.columns);
  EXPECT_EQ(size.rows, GetParam().size.rows);
}

INSTANTIATE_TEST_SUITE_P(Records, VisibleSizeTest, ::testing::ValuesIn(kVisibleCases),
                         table::CaseName<VisibleCase>);

// One look at the window and what the rule must do after it.
struct Look {
  WindowRecord record;
  SizeAction action;
};

struct WatchCase {
  const char* what;
  // Order matters: the looks go through one watch, so what a look should do depends on those
  // before it.
  std::vector<Look> looks;
};

// 80 x 25 is the smallest size that is enough; 79 x 25 and 80 x 24 each fail by one. A repaint is
// due when the message goes away, or when the buffer's own size changes while the window is large
// enough. A window growing over an unchanged 120 x 9001 buffer therefore needs none. An unreadable
// look counts as large enough, but its zeros must not be remembered as a new buffer size, or the
// next 100 x 30 look would repaint for nothing.
const WatchCase kWatchCases[] = {
    {"large enough from the start", {{Window(80, 25, 80, 25), SizeAction::kNothing}}},
    {"too small at the start until large enough",
     {{Window(60, 20, 80, 25), SizeAction::kShowMessage},
      {Window(60, 20, 80, 25), SizeAction::kNothing},
      {Window(80, 25, 80, 25), SizeAction::kRepaint},
      {Window(80, 25, 80, 25), SizeAction::kNothing}}},
    {"message drawn again for each new size",
     {{Window(60, 20, 80, 25), SizeAction::kShowMessage},
      {Window(79, 25, 80, 25), SizeAction::kShowMessage},
      {Window(80, 24, 80, 25), SizeAction::kShowMessage}}},
    {"window moved about the buffer while too small",
     {{Window(60, 20, 80, 25), SizeAction::kShowMessage},
      {{20, 5, 79, 24, 80, 25, 80, 25}, SizeAction::kNothing}}},
    {"buffer resized by its terminal at a size large enough",
     {{Window(100, 30, 100, 30), SizeAction::kNothing},
      {Window(120, 40, 120, 40), SizeAction::kRepaint},
      {Window(120, 40, 120, 40), SizeAction::kNothing}}},
    {"buffer resized by its terminal to too small and back",
     {{Window(100, 30, 100, 30), SizeAction::kNothing},
      {Window(60, 20, 60, 20), SizeAction::kShowMessage},
      {Window(100, 30, 100, 30), SizeAction::kRepaint}}},
    {"window grown over a larger buffer",
     {{Window(80, 25, 120, 9001), SizeAction::kNothing},
      {Window(120, 30, 120, 9001), SizeAction::kNothing}}},
    {"unreadable look while the message stands lets the game go on",
     {{Window(60, 20, 80, 25), SizeAction::kShowMessage}, {kUnreadable, SizeAction::kRepaint}}},
    {"unreadable look forgets nothing of the buffer",
     {{Window(100, 30, 100, 30), SizeAction::kNothing},
      {kUnreadable, SizeAction::kNothing},
      {Window(100, 30, 100, 30), SizeAction::kNothing}}},
    {"host lets the window grow as far as the game",
     {{{0, 0, 79, 24, 80, 25, 60, 20}, SizeAction::kShowMessage},
      {{0, 0, 79, 24, 80, 25, 80, 25}, SizeAction::kRepaint}}},
};

// Words instead of enum values, so a failed comparison reads plainly in the test's output.
const char* Name(SizeAction action) {
  switch (action) {
    case SizeAction::kNothing:
      return "nothing";
    case SizeAction::kShowMessage:
      return "the message";
    case SizeAction::kRepaint:
      return "a repaint";
  }
  // Reached only by a value outside the three enumerators; without a default label, compilers can
  // still warn when an enumerator is left out above.
  return "?";
}

class NextSizeActionTest : public ::testing::TestWithParam<WatchCase> {};

TEST_P(NextSizeActionTest, ShowsTheMessageOrRepaintsAsTheWindowChanges) {
  // A fresh watch has no message standing: a first look that is large enough must give nothing,
  // not a repaint.
  SizeWatch watch;
  for (std::size_t i = 0; i < GetParam().looks.size(); ++i) {
    const Look& look = GetParam().looks[i];
    const SizeAction action = NextSizeAction(watch, look.record);
    EXPECT_STREQ(Name(action), Name(look.action)) << "look " << i + 1;
    const WindowSize size = VisibleSize(look.record);
    // The size kept in the watch is compared only when the message has just been drawn, since that
    // is the size the message was drawn for.
    if (action == SizeAction::kShowMessage) {
      EXPECT_EQ(watch.shown.columns, size.columns) << "look " << i + 1;
      EXPECT_EQ(watch.shown.rows, size.rows) << "look " << i + 1;
    }
    // Holds after every look, also those that ask for nothing, so a watch that drifts from the
    // window's real state is caught at the look where it happens.
    EXPECT_EQ(watch.showingMessage, !ScreenLargeEnough(size.columns, size.rows))
        << "look " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Looks, NextSizeActionTest, ::testing::ValuesIn(kWatchCases),
                         table::CaseName<WatchCase>);

}  // namespace
