// The instructions pager and its two pages, against the scripted console.
#include "screens/instructions.h"

#include <algorithm>
#include <iostream>
#include <sstream>

#include "console/console.h"
#include "screen_test_support.h"
#include "screens/instruction_pages.h"
#include "support/case_names.h"
#include "support/scenario.h"

namespace {

using namespace screens_test;
using table::operator<<;

const std::string kFirstPrompt = "Press C to continue or R to return to the game  ";
const std::string kSecondPrompt = "Press B to back up or R to return to the game  ";

// A page's rows as its text holds them, split at its line ends.
Strings PageRows(const std::string& page) {
  Strings rows;
  std::istringstream text(page);
  for (std::string row; std::getline(text, row);) {
    rows.push_back(row);
  }
  return rows;
}

struct PageCase {
  const char* what;
  const char* text;
  std::size_t rows;
  bool endsWithLineEnd;
};

const PageCase kPages[] = {
    {"first page", kFirstPage, 23, true},
    {"second page", kSecondPage, 15, false},
};

class PageLayoutTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(PageLayoutTest, FillsItsRowsWithoutReachingTheLastColumn) {
  const PageCase& page = GetParam();
  const std::string text = page.text;
  const Strings rows = PageRows(text);
  EXPECT_EQ(rows.size(), page.rows);
  EXPECT_EQ(!text.empty() && text.back() == '\n', page.endsWithLineEnd);
  for (std::size_t row = 0; row < rows.size(); ++row) {
    EXPECT_LT(rows[row].size(), static_cast<std::size_t>(kLineWidth)) << "row " << row + 1;
    for (unsigned char byte : rows[row]) {
      EXPECT_TRUE(byte >= 0x20 && byte < 0x7F) << "row " << row + 1 << " holds byte " << +byte;
    }
  }
  // The last row holds text: a trailing blank row would push the page past its rows.
  ASSERT_FALSE(rows.empty());
  EXPECT_FALSE(rows.back().empty());
}

INSTANTIATE_TEST_SUITE_P(Pages, PageLayoutTest, ::testing::ValuesIn(kPages),
                         table::CaseName<PageCase>);

TEST(PageContentTest, FixedPiecesStandOnTheirRows) {
  const Strings first = PageRows(kFirstPage);
  ASSERT_EQ(first.size(), 23u);
  EXPECT_EQ(first[0].rfind("Instructions for Tumblebet", 0), 0u) << first[0];
  EXPECT_GT(first[0].size(), std::string("Instructions for Tumblebet").size());
  EXPECT_EQ(first[1], "");
  EXPECT_EQ(first[9],
            "Payouts are: 2 and 12 are 35 to 1, 3 and 11 are 17 to 1, 4 and 10 are 11 to 1,");
  EXPECT_EQ(first[10], "5 and 9 are 8 to 1, 6 and 8 are 6 to 1, and 7 is 5 to 1.");
  EXPECT_EQ(first[13], "");
  const Strings second = PageRows(kSecondPage);
  ASSERT_EQ(second.size(), 15u);
  EXPECT_EQ(second[6], "");
  EXPECT_EQ(second[12], "");
  EXPECT_NE(second[14].find("December 2026"), std::string::npos) << second[14];
}

// Each topic of a page spans the rows the layout gives it: it opens on its first row and
// closes on its last, so a topic that ends a row early or late shifts the page.
struct TopicCase {
  const char* what;
  const char* page;
  int firstRow;
  int lastRow;
  const char* opens;   // words on the first row where the topic begins
  const char* closes;  // words on the last row where it ends
};

const TopicCase kTopics[] = {
    {"heading with the maker's credit", kFirstPage, 1, 1, "Instructions for Tumblebet",
     "the Tumblebet developers"},
    {"a dice game against the computer", kFirstPage, 3, 4, "Tumblebet is a dice game",
     "number of points."},
    {"turns of up to three rolls", kFirstPage, 4, 5, "You and the computer take turns",
     "in succession."},
    {"the number to bet on", kFirstPage, 5, 7, "Before each roll you choose", "for an even total."},
    {"the stake and the starting points", kFirstPage, 7, 8, "You then bet from 10 to 100",
     "with 500 points."},
    {"payouts by probability", kFirstPage, 8, 9, "The payout for each number", "coming up:"},
    {"the odds", kFirstPage, 10, 11, "Payouts are:", "and 7 is 5 to 1."},
    {"odds, quitting and rolling for the computer", kFirstPage, 12, 13,
     "Enter 0 when asked for a bet", "roll for the computer."},
    {"boxcars", kFirstPage, 15, 16, "A roll of 12 is boxcars", "of your bet."},
    {"snake eyes", kFirstPage, 17, 18, "A roll of 2 is snake eyes", "of your bet."},
    {"the four special rolls", kFirstPage, 18, 20, "Four special rolls", "turnover roll."},
    {"the hot roll", kFirstPage, 20, 21, "In a hot roll", "regardless of its outcome."},
    {"the bonus roll", kFirstPage, 21, 23, "In a bonus", "result in points."},
    {"the thunder roll's start", kFirstPage, 23, 23, "In a thunder roll", "twice the"},
    {"the thunder roll's end", kSecondPage, 1, 1, "amount of your bet",
     "regardless of its outcome."},
    {"the turnover roll", kSecondPage, 1, 4, "Finally, the turnover roll", "lose."},
    {"three in a row", kSecondPage, 4, 5, "Rolling the same number three consecutive times",
     "(not for 2 or 12)."},
    {"special rolls on odd or even", kSecondPage, 5, 6, "The bonus,", "odd or even"},
    {"the target", kSecondPage, 8, 10, "The number of points needed to win", "the game."},
    {"games in sequence and the breakdown", kSecondPage, 10, 12, "You can play any number", "fun!"},
    {"the pointer, good luck and the date", kSecondPage, 14, 15, "Ask about other games",
     "December 2026"},
};

class PageTopicTest : public ::testing::TestWithParam<TopicCase> {};

TEST_P(PageTopicTest, SpansItsRows) {
  const TopicCase& topic = GetParam();
  const Strings rows = PageRows(topic.page);
  ASSERT_LE(static_cast<std::size_t>(topic.lastRow), rows.size());
  const std::string& first = rows[static_cast<std::size_t>(topic.firstRow - 1)];
  const std::string& last = rows[static_cast<std::size_t>(topic.lastRow - 1)];
  EXPECT_NE(first.find(topic.opens), std::string::npos)
      << "row " << topic.firstRow << ": " << first;
  EXPECT_NE(last.find(topic.closes), std::string::npos) << "row " << topic.lastRow << ": " << last;
  if (topic.lastRow > topic.firstRow) {
    // The topic does not close already on its first row, nor open only on its last.
    EXPECT_EQ(last.find(topic.opens), std::string::npos) << last;
  }
}

INSTANTIATE_TEST_SUITE_P(Topics, PageTopicTest, ::testing::ValuesIn(kTopics),
                         table::CaseName<TopicCase>);

// The rules the pages teach are those of the game: bet numbers 2 to 12, 13 and 14, and only
// the hot roll tied to a bet on an exact total. The pages are read as running text, a line
// end being a space, since a phrase may wrap onto the next row.
TEST(PageContentTest, TellsTheRulesAsTheGamePlaysThem) {
  std::string pages = std::string(kFirstPage) + kSecondPage;
  std::replace(pages.begin(), pages.end(), '\n', ' ');
  for (const char* piece :
       {"2 to 12 for that exact total", "13 for an odd total", "14 for an even total", "10 to 100",
        "500 points", "1000 to 5000", "200 points", "100 points", "300 points", "999",
        "December 2026", "Tumblebet developers", "issue tracker",
        "hot roll, which comes only with a bet on an exact total",
        "bonus, thunder and turnover rolls can also come with bets on odd or even"}) {
    EXPECT_NE(pages.find(piece), std::string::npos) << piece;
  }
  EXPECT_EQ(pages.find("1 to 12"), std::string::npos);
}

// Which screen stands at each key read.
enum class Shown { kFirstPage, kSecondPage, kFarewell };
enum class Ending { kReturn, kFarewell };

struct PagerCase {
  const char* what;
  std::vector<int> keys;
  std::vector<Shown> shownAtKeys;
  Ending ending;
};

constexpr Shown k1 = Shown::kFirstPage;
constexpr Shown k2 = Shown::kSecondPage;
constexpr Shown kBye = Shown::kFarewell;

const PagerCase kPagerCases[] = {
    {"r on the first page returns", {'r'}, {k1}, Ending::kReturn},
    {"R on the first page returns", {'R'}, {k1}, Ending::kReturn},
    {"c then r returns from the second page", {'c', 'r'}, {k1, k2}, Ending::kReturn},
    {"C then R", {'C', 'R'}, {k1, k2}, Ending::kReturn},
    {"c b c turns back and forth", {'c', 'b', 'c', 'r'}, {k1, k2, k1, k2}, Ending::kReturn},
    {"C B in upper case", {'C', 'B', 'r'}, {k1, k2, k1}, Ending::kReturn},
    {"b refused on the first page", {'b', 'B', 'r'}, {k1, k1, k1}, Ending::kReturn},
    {"c refused on the second page", {'c', 'c', 'C', 'r'}, {k1, k2, k2, k2}, Ending::kReturn},
    {"other keys refused",
     {kEnterKey, kSpaceKey, 'y', 'n', '1', 'q', 'c', 'x', 'r'},
     {k1, k1, k1, k1, k1, k1, k1, k2, k2},
     Ending::kReturn},
    {"Escape on the first page",
     {kEscapeKey, 'r', kEscapeKey},
     {k1, kBye, kBye},
     Ending::kFarewell},
    {"Escape on the second page", {'c', kEscapeKey, kEscapeKey}, {k1, k2, kBye}, Ending::kFarewell},
    {"Ctrl+C on the first page", {kBreakKey, kEscapeKey}, {k1, kBye}, Ending::kFarewell},
    {"Ctrl+C on the second page",
     {'c', kBreakKey, kBreakKey, kEscapeKey},
     {k1, k2, kBye, kBye},
     Ending::kFarewell},
    {"arrow and function keys judged one code at a time",
     {224, 72, 0, 59, 'c', 224, 80, 'r'},
     {k1, k1, k1, k1, k1, k2, k2, k2},
     Ending::kReturn},
    {"Insert's second code reads as R", {224, 82}, {k1, k1}, Ending::kReturn},
    {"codes past ASCII are not letters",
     {'c' + 128, 'C' + 128, 'r' + 128, 'r'},
     {k1, k1, k1, k1},
     Ending::kReturn},
};

using PagerTest = ScenarioTable<PagerCase>;

// The screen expected while a page waits for its key: the page's rows, row 24 empty and the
// prompt on row 25.
Strings PageScreen(const char* page, const std::string& prompt) {
  Strings screen = PageRows(page);
  screen.resize(kScreenRows - 1);
  screen.push_back(prompt);
  for (std::string& row : screen) {
    row = Padded(row);
  }
  return screen;
}

// Every entry into a page clears the screen and draws it afresh; every prompt, the first and
// the repeated ones alike, waits 200 ms.
TEST_P(PagerTest, TurnsPagesAndEnds) {
  const PagerCase& pager = GetParam();
  ASSERT_EQ(pager.keys.size(), pager.shownAtKeys.size());
  for (int key : pager.keys) {
    scripted::Key(key);
  }
  if (pager.ending == Ending::kReturn) {
    Play([] { ShowInstructions(); });
  } else {
    EXPECT_EQ(PlayToEnd([] { ShowInstructions(); }), 0);
  }

  const auto screens = ScreensAtKeys();
  ASSERT_EQ(screens.size(), pager.keys.size());
  Strings expected;
  std::optional<Shown> previous;
  for (std::size_t read = 0; read < pager.keys.size(); ++read) {
    const Shown shown = pager.shownAtKeys[read];
    if (shown != previous) {
      // A page is drawn on a cleared screen and asks after 200 ms; the farewell's prompt
      // comes after one second and is written only once.
      expected.push_back("clear");
      expected.push_back(shown == kBye ? "pause 1000" : "pause 200");
    } else if (shown != kBye) {
      expected.push_back("pause 200");
    }
    expected.push_back("key " + std::to_string(pager.keys[read]));
    previous = shown;

    const Strings screen = shown == k1   ? PageScreen(kFirstPage, kFirstPrompt)
                           : shown == k2 ? PageScreen(kSecondPage, kSecondPrompt)
                                         : FarewellScreen();
    EXPECT_EQ(screens[read], screen) << "read " << read;
  }
  if (pager.ending == Ending::kReturn) {
    expected.push_back("clear");
    EXPECT_EQ(CurrentScreen(), ScreenWith({{34, 9, "Tumblebet"}}));
    EXPECT_EQ(scripted::Cues(), Strings{});
  } else {
    expected.insert(expected.end(), {"cue exit.wav", "end 0"});
  }
  EXPECT_EQ(Steps(), expected);
  EXPECT_EQ(scripted::Scrolls(), 0);
}

using PagerStepsTest = ScenarioTest;

// What stands on the screen during each step: a page alone on a cleared screen through the
// pause before its first prompt, the cursor waiting at row 25; a refused key leaves the
// prompt standing through the pause before it is written again; R leaves only the name.
TEST_F(PagerStepsTest, ScreenDuringEachStep) {
  scripted::Keys({'x', 'c', 'b', 'R'});
  Play([] {
    FillScreen('#');
    ShowInstructions();
  });
  const int firstPromptEnd = 1 + static_cast<int>(kFirstPrompt.size());
  const int secondPromptEnd = 1 + static_cast<int>(kSecondPrompt.size());
  const scripted::ScreenCopy cleared = StateOf(ScreenWith({}), 1, 1);
  ExpectStepScreens(
      StepsWithScreens(),
      {
          {"clear", cleared},
          {"pause 200", StateOf(PageScreen(kFirstPage, ""), 1, 25)},
          {"key 120", StateOf(PageScreen(kFirstPage, kFirstPrompt), firstPromptEnd, 25)},
          {"pause 200", StateOf(PageScreen(kFirstPage, kFirstPrompt), 1, 25)},
          {"key 99", StateOf(PageScreen(kFirstPage, kFirstPrompt), firstPromptEnd, 25)},
          {"clear", cleared},
          {"pause 200", StateOf(PageScreen(kSecondPage, ""), 1, 25)},
          {"key 98", StateOf(PageScreen(kSecondPage, kSecondPrompt), secondPromptEnd, 25)},
          {"clear", cleared},
          {"pause 200", StateOf(PageScreen(kFirstPage, ""), 1, 25)},
          {"key 82", StateOf(PageScreen(kFirstPage, kFirstPrompt), firstPromptEnd, 25)},
          {"clear", cleared},
      });
  EXPECT_EQ(scripted::CurrentCopy(), StateOf(ScreenWith({{34, 9, "Tumblebet"}}), 43, 9));
}

INSTANTIATE_TEST_SUITE_P(Keys, PagerTest, ::testing::ValuesIn(kPagerCases),
                         table::CaseName<PagerCase>);

}  // namespace
