// The soak's own eyes: the watch on text past column 80 and the reading of texts back from
// the screen, whose misses would let a broken run pass unseen.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "console/console.h"
#include "soak/figures.h"
#include "soak/soak_failure.h"
#include "soak/text_pattern.h"
#include "soak/wrap_watch.h"
#include "support/case_names.h"
#include "support/journal_views.h"
#include "support/scripted_console.h"

namespace soak {
namespace {

using table::operator<<;

// Table-driven tests for three helpers the soak relies on: the wrap watch, the judge of texts
// allowed to run over, and the pattern matcher. The wrap cases write through the real console
// calls and compare the overflows collected. The other two pass plain strings straight to the
// helper. Each table mixes texts that must be accepted with near misses that must not, since a
// helper that is too lenient would hide a broken run.
struct WrapCase {
  const char* what;
  void (*write)();
  std::vector<std::string> overflows;
};

// Must stay above the table, whose entries copy it while the file's globals are being initialised
// in order.
const std::string kFullRow(80, 'a');

const WrapCase kWrapCases[] = {
    {"a text that fills its row exactly",
     [] {
       // Columns 1 to 80 are filled and no character lands beyond them, so a full row alone is no
       // overflow.
       MoveCursor(1, 5);
       std::cout << kFullRow;
     },
     {}},
    {"one character past column 80",
     [] {
       // The 81st character makes the overflow, and the whole text is reported, not just the part
       // that ran over.
       MoveCursor(1, 5);
       std::cout << kFullRow << "b";
     },
     {kFullRow + "b"}},
    {"a text begun late that runs over, in pieces",
     [] {
       // The ten digits take columns 70 to 79 and the X takes column 80, so the 42 runs over. The
       // three pieces come back as one text because no cursor move separates them.
       MoveCursor(70, 5);
       std::cout << "0123456789"
                 << "X" << 42;
     },
     {"0123456789X42"}},
    {"a wide character with no room left in column 80",
     [] {
       MoveCursor(80, 5);
       std::cout << "\xe5\xb1\xb1";
     },
     {"\xe5\xb1\xb1"}},
    {"a line end after a full row skips a row",
     [] {
       // The full row already takes the cursor to row 6, so the line end moves it on to row 7 and
       // leaves row 6 empty. That counts as an overflow although no visible character wrapped.
       MoveCursor(1, 5);
       std::cout << kFullRow << "\nnext";
     },
     {kFullRow + "\nnext"}},
    {"erased rows, the cursor placed each time where the last erase left it",
     [] {
       MoveCursor(1, 1);
       EraseLine();
       MoveCursor(1, 2);
       EraseLine();
       MoveCursor(1, 3);
       EraseLine();
     },
     {}},
    {"erasing from column 2 runs onto the next row",
     [] {
       // An erase writes 80 blanks. From column 2 the last of them falls on the next row, while
       // from column 1, as in the case before, they fit.
       MoveCursor(2, 23);
       EraseLine();
     },
     {std::string(80, ' ')}},
    {"two texts side by side, each placed",
     [] {
       // Together the two texts fill columns 1 to 80. The cursor move between them starts a new
       // text, so each is judged from its own column.
       MoveCursor(1, 5);
       std::cout << std::string(40, 'a');
       MoveCursor(41, 5);
       std::cout << std::string(40, 'b');
     },
     {}},
    {"a text that only a line end takes to the next row",
     [] {
       MoveCursor(1, 13);
       std::cout << "Incredible Ann, we tie with 1500 points\nBut I will get you next time";
     },
     {}},
};

class WrapWatchTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapWatchTest, CatchesExactlyTheTextsThatRunPastColumn80) {
  // The console is reset before the watch goes in, the same order PlayRun uses, so each case
  // starts without text from the one before.
  scripted::Reset();
  InstallWrapWatch();
  GetParam().write();
  EXPECT_EQ(TakeOverflows(), GetParam().overflows) << scripted::ScreenDump();
  EXPECT_TRUE(TakeOverflows().empty()) << "the overflows are handed out once";
}

INSTANTIATE_TEST_SUITE_P(Texts, WrapWatchTest, ::testing::ValuesIn(kWrapCases),
                         table::CaseName<WrapCase>);

// A kind names the entry in the wrap figures that must be counted once. A null kind means the text
// must be refused and no entry made.
struct LongCase {
  const char* what;
  std::string text;
  std::string name;
  const char* kind;  // nullptr: the text must not run over
};

// The announcement with the wide name would fit in 80 columns and is still accepted. The judgement
// rests on the wording and the name, not on a measured width.
const LongCase kLongCases[] = {
    {"a lament with a long name before the thunder loss",
     "I know you loaded those dice Maximilian Alex, I  lose twice my 100 points on a thunder roll",
     "Maximilian Alex", "the computer's lament before a bet lost on a thunder roll"},
    {"a wide name in the turn announcement",
     "Okay \xef\xbc\xa1\xef\xbc\xa2, your turn for three rolls, you have 1200 points",
     "\xef\xbc\xa1\xef\xbc\xa2", "the player's turn announcement"},
    {"a lost game's verdict with its second sentence",
     "Hehehehehehehehehehehehehehehe, too bad Ann, I beat you 17500 to 15000\nBetter luck next "
     "time",
     "Ann", "the verdict of a lost game"},
    {"the turn announcement with another name than the player's",
     "Okay Bob, your turn for three rolls, you have 500 points", "Ann", nullptr},
    {"a summary line, which holds no name", "You won 3500 and now have 4000 points", "Ann",
     nullptr},
    {"a lament that takes no name, with a name after it",
     "No way Ann, I  lose twice my 100 points on a thunder roll", "Ann", nullptr},
};

class LongTextTest : public ::testing::TestWithParam<LongCase> {};

TEST_P(LongTextTest, AllowsOnlyTheTextsTheNameOrTheirNumbersMakeLong) {
  const LongCase& longCase = GetParam();
  Figures figures;
  if (longCase.kind == nullptr) {
    EXPECT_THROW(ExpectLongByDesign(longCase.text, longCase.name, figures), SoakFailure);
    EXPECT_TRUE(figures.wraps.empty());
  } else {
    ExpectLongByDesign(longCase.text, longCase.name, figures);
    EXPECT_EQ(figures.wraps[longCase.kind], 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, LongTextTest, ::testing::ValuesIn(kLongCases),
                         table::CaseName<LongCase>);

// The numbers are compared only when a match is expected, so the failing cases leave them empty.
struct PatternCase {
  const char* what;
  const char* text;
  const char* pattern;
  bool matches;
  std::vector<std::int64_t> numbers;
};

const PatternCase kPatternCases[] = {
    {"two numbers in a summary line",
     "You won 20 and now have 520 points",
     "You won {#} and now have {#} points",
     true,
     {20, 520}},
    {"a negative number",
     "You lost 141 and now have -50 points",
     "You lost {#} and now have {#} points",
     true,
     {141, -50}},
    {"a longer text than the pattern",
     "You won 20 and now have 520 points, reaching the target",
     "You won {#} and now have {#} points",
     false,
     {}},
    {"a word where a number belongs", "I bet 100 on even", "I bet {#} on {#}", false, {}},
    {"the name in its place",
     "Darn it Ann, I lost my shirt!",
     "Darn it {N}, I lost my shirt!",
     true,
     {}},
    {"another name", "Darn it Bob, I lost my shirt!", "Darn it {N}, I lost my shirt!", false, {}},
    {"a taunt that takes the name",
     "So sorry Ann, you lost your bet of 20",
     "{T}, you lost your bet of {#}",
     true,
     {20}},
    {"a taunt without the name",
     "Too bad, you lost your bet of 20",
     "{T}, you lost your bet of {#}",
     true,
     {20}},
    {"a taunt that lacks its name",
     "So sorry , you lost your bet of 20",
     "{T}, you lost your bet of {#}",
     false,
     {}},
};

class PatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(PatternTest, ReadsTheNumbersOfAWholeMatch) {
  const PatternCase& patternCase = GetParam();
  const auto numbers = MatchText(patternCase.text, patternCase.pattern, "Ann");
  ASSERT_EQ(numbers.has_value(), patternCase.matches);
  if (numbers) {
    EXPECT_EQ(*numbers, patternCase.numbers);
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, PatternTest, ::testing::ValuesIn(kPatternCases),
                         table::CaseName<PatternCase>);

}  // namespace
}  // namespace soak
