// The size rule and its message: which sizes are too small, and the message's words, line
// breaks and centring in terminals of every shape.
#include "console/size_message.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using table::operator<<;

// Checks four functions against tables of literal cases: whether a terminal is large enough, which
// terminal types take resize requests, what size to ask for, and the message shown when the
// terminal is too small. The first three tests loop over a table of their own, and a failed EXPECT
// lets the loop go on to the rows after it. The message cases run as parameters of one test, so
// each passes or fails by itself.
struct SizeCase {
  int columns;
  int rows;
  bool largeEnough;
};

TEST(ScreenLargeEnough, Needs80By25OrAnUnknownSize) {
  // A zero in either dimension counts as unknown and passes, even beside a known size that is too
  // small: 0x10 is accepted though 10 rows are fewer than 25.
  const SizeCase cases[] = {
      {80, 25, true},  {200, 100, true}, {79, 25, false}, {80, 24, false},
      {40, 10, false}, {0, 0, true},     {0, 10, true},   {60, 0, true},
  };
  for (const SizeCase& size : cases) {
    EXPECT_EQ(ScreenLargeEnough(size.columns, size.rows), size.largeEnough)
        << size.columns << "x" << size.rows;
  }
}

TEST(TakesWindowSizeRequests, TheXtermFamilyAndItsKinOnly) {
  // Case doesn't matter, and a family name may be followed by a dash and more, but a longer word
  // that merely starts with one is refused, as "xtermish" is.
  const std::pair<const char*, bool> cases[] = {
      {"xterm", true},
      {"xterm-256color", true},
      {"XTERM-256COLOR", true},
      {"rxvt-unicode", true},
      {"vte-256color", true},
      {"gnome-256color", true},
      {"konsole-256color", true},
      {"iterm2", true},
      {"xtermish", false},
      {"linux", false},
      {"screen-256color", false},
      {"tmux-256color", false},
      {"vt220", false},
      {"", false},
  };
  for (const auto& [type, takes] : cases) {
    EXPECT_EQ(TakesWindowSizeRequests(type), takes) << type;
  }
}

TEST(SizeToAskFor, AtLeast80By25AndNeverSmallerThanNow) {
  // Each dimension is raised by itself: 120x20 becomes 120x25 and keeps its width, 70x40 becomes
  // 80x40 and keeps its height.
  const std::pair<ScreenSize, ScreenSize> cases[] = {
      {{80, 24}, {80, 25}},
      {{60, 20}, {80, 25}},
      {{120, 20}, {120, 25}},
      {{70, 40}, {80, 40}},
  };
  for (const auto& [now, asked] : cases) {
    const ScreenSize size = SizeToAskFor(now);
    EXPECT_EQ(size.columns, asked.columns) << now.columns << "x" << now.rows;
    EXPECT_EQ(size.rows, asked.rows) << now.columns << "x" << now.rows;
  }
}

struct MessageCase {
  const char* what;
  int columns;
  int rows;
  std::vector<MessageLine> lines;
};

// Places count from 1 and halves round down. At 60x20 the first line has 45 characters, so it
// starts at column (60 - 45) / 2 + 1 = 8, and two lines start at row (20 - 2) / 2 + 1 = 10.
const MessageCase kMessageCases[] = {
    {"TwoLinesCentred",
     60,
     20,
     {{8, 10, "Tumblebet needs a terminal of at least 80x25."},
      {9, 11, "This one is 60x20: make it larger to go on."}}},
    {"OneColumnShort",
     79,
     25,
     {{18, 12, "Tumblebet needs a terminal of at least 80x25."},
      {19, 13, "This one is 79x25: make it larger to go on."}}},
    {"EachSentenceBrokenToTheWidth",
     40,
     10,
     {{2, 4, "Tumblebet needs a terminal of at least"},
      {18, 5, "80x25."},
      {1, 6, "This one is 40x10: make it larger to go"},
      {19, 7, "on."}}},
    {"ShorterWhereTheFullOneDoesNotFit",
     20,
     3,
     {{2, 1, "Tumblebet needs at"}, {5, 2, "least 80x25."}, {2, 3, "This one is 20x3."}}},
    {"ShorterStillInOneRow", 40, 1, {{10, 1, "Needs 80x25, has 40x1."}}},
    {"ShorterStillInTwoRows", 12, 2, {{1, 1, "Needs 80x25,"}, {2, 2, "has 12x2."}}},
    {"TheTwoSizesInFewWords", 9, 2, {{2, 1, "80x25,"}, {2, 2, "not 9x2"}}},
    {"TheTwoSizesAlone", 5, 2, {{1, 1, "80x25"}, {2, 2, "5x2"}}},
    {"CutWhereEvenTheyDoNotFit", 4, 1, {{1, 1, "80x2"}}},
};

class SizeMessageTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(SizeMessageTest, SaysWhatIsNeededAndWhatThereIs) {
  const std::vector<MessageLine> lines = SizeMessage(GetParam().columns, GetParam().rows);
  // Must be an ASSERT: the loop indexes both lists by the same i and would read past the end of
  // the expected one if it were shorter.
  ASSERT_EQ(lines.size(), GetParam().lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].text, GetParam().lines[i].text);
    EXPECT_EQ(lines[i].column, GetParam().lines[i].column) << lines[i].text;
    EXPECT_EQ(lines[i].row, GetParam().lines[i].row) << lines[i].text;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SizeMessageTest, ::testing::ValuesIn(kMessageCases),
                         table::CaseName<MessageCase>);

}  // namespace
