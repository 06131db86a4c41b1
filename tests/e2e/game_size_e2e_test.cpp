// The size rule in the real game, in a pseudo-terminal resized as a player resizes a window:
// smaller than 80x25, a centred message says what is needed and the game waits, its typed
// keys kept; large enough again, the game's screen comes back as it was and goes on. A resize
// of a terminal large enough repaints the screen.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "console/size_message.h"
#include "support/case_names.h"
#include "support/game_e2e.h"

namespace {

using table::operator<<;

const std::string kQuestion = "Do you want instructions?  Y or N";
const std::string kNamePrompt = "What is your first name?";
const std::string kBetPrompt = "Enter a number from 2 to 12";

// The screen as the terminal shows it: every row and the cursor.
struct Shown {
  std::vector<std::string> rows;
  pty::Cursor cursor;
};

class SizeRule : public GameEndToEnd {
 protected:
  Shown Now() {
    Shown shown{{}, Game().CursorAt()};
    for (int row = 1; row <= Game().Rows(); ++row) {
      shown.rows.push_back(Game().Row(row));
    }
    return shown;
  }

  bool Same(const Shown& a, const Shown& b) {
    return a.rows == b.rows && a.cursor.column == b.cursor.column && a.cursor.row == b.cursor.row;
  }

  // Whether the terminal shows the message for its size, and nothing else.
  bool ShowsTheMessage() {
    std::vector<std::string> expected(static_cast<std::size_t>(Game().Rows()));
    for (const MessageLine& line : SizeMessage(Game().Columns(), Game().Rows())) {
      expected[static_cast<std::size_t>(line.row - 1)] =
          std::string(static_cast<std::size_t>(line.column - 1), ' ') + line.text;
    }
    return Now().rows == expected && !Game().CursorVisible();
  }

  void ReachTheBetPrompt() {
    ASSERT_TRUE(Game().WaitForRow(22, kQuestion)) << Game().Screen();
    Answer("n");
    ASSERT_EQ(NextPrompt({kNamePrompt}), kNamePrompt);
    Answer("Ann\r");
    ASSERT_EQ(NextPrompt({"Enter the number of points required"}),
              "Enter the number of points required");
    Answer("1000\r");
    ASSERT_EQ(NextPrompt({kBetPrompt}), kBetPrompt);
  }
};

class TooSmallAtTheStart : public SizeRule {
 protected:
  void Configure(pty::SessionOptions& options) override {
    options.columns = 60;
    options.rows = 20;
  }
};

TEST_F(TooSmallAtTheStart, ShowsTheMessageUntilTheTerminalIsLargeEnough) {
  ASSERT_TRUE(Game().WaitUntil([&] { return ShowsTheMessage(); })) << Game().Screen();
  EXPECT_EQ(Game().Row(10), "       Tumblebet needs a terminal of at least 80x25.");
  EXPECT_EQ(Game().Row(11), "        This one is 60x20: make it larger to go on.");
  Answer("n");  // kept for the question, unread meanwhile

  Game().Resize(79, 30);
  ASSERT_TRUE(Game().WaitUntil([&] { return ShowsTheMessage(); })) << Game().Screen();
  EXPECT_NE(Game().Screen().find("This one is 79x30"), std::string::npos) << Game().Screen();
  Game().Resize(100, 24);
  ASSERT_TRUE(Game().WaitUntil([&] { return ShowsTheMessage(); })) << Game().Screen();

  Game().Resize(80, 25);
  ASSERT_TRUE(Game().WaitForRow(22, kNamePrompt)) << "the title and the n typed meanwhile\n"
                                                  << Game().Screen();
  EXPECT_EQ(Game().Row(7), std::string(33, ' ') + "Tumblebet");
  EXPECT_EQ(Game().Screen().find("make it larger"), std::string::npos) << Game().Screen();
  // The prompt is written before its line read shows the cursor again.
  EXPECT_TRUE(Game().WaitUntil([&] { return Game().CursorVisible(); })) << Game().Screen();
  // This terminal ignores the request to grow, which was made once while it stayed too small.
  EXPECT_EQ(Game().SizeRequests(), (std::vector<std::pair<int, int>>{{80, 25}}));
}

struct GrowCase {
  const char* what;
  bool resizedByThePlayer;  // after the game's request, before the end
  std::vector<std::pair<int, int>> requests;
};

const GrowCase kGrowCases[] = {
    {"GivesTheSizeBackAtTheEnd", false, {{80, 25}, {80, 24}}},
    {"KeepsASizeThePlayerChoseSince", true, {{80, 25}}},
};

class GrowsOnRequest : public SizeRule, public ::testing::WithParamInterface<GrowCase> {
 protected:
  void Configure(pty::SessionOptions& options) override {
    options.columns = 80;
    options.rows = 24;  // as most terminal windows open
    options.takesSizeRequests = true;
  }
};

// A terminal that takes the request grows to 80x25 at once and the game goes on as in any
// terminal large enough; at the end it is asked for its own size back, unless the player has
// chosen another since.
TEST_P(GrowsOnRequest, TheGameGoesOnWithoutTheMessage) {
  ASSERT_TRUE(Game().WaitForRow(22, kQuestion)) << Game().Screen();
  EXPECT_EQ(Game().Rows(), 25);
  EXPECT_EQ(Game().Row(7), std::string(33, ' ') + "Tumblebet");
  EXPECT_EQ(Game().Screen().find("make it larger"), std::string::npos) << Game().Screen();
  if (GetParam().resizedByThePlayer) {
    Game().Resize(100, 30);
    ASSERT_TRUE(Game().WaitUntil([&] { return Game().Row(22).rfind(kQuestion, 0) == 0; }))
        << Game().Screen();
  }
  Answer("\x1b");
  ASSERT_TRUE(Game().WaitForRow(22, "Press ESCAPE to exit")) << Game().Screen();
  Answer("\x1b");
  ExpectCleanExit();
  EXPECT_EQ(Game().SizeRequests(), GetParam().requests);
}

INSTANTIATE_TEST_SUITE_P(Ends, GrowsOnRequest, ::testing::ValuesIn(kGrowCases),
                         table::CaseName<GrowCase>);

class NeverAskedToGrow : public SizeRule, public ::testing::WithParamInterface<const char*> {
 protected:
  void Configure(pty::SessionOptions& options) override {
    options.columns = 60;
    options.rows = 20;
    options.takesSizeRequests = true;
    options.environment = {std::string("TERM=") + GetParam()};
  }
};

// The Linux console and the multiplexers would misread the request or never pass it on: they
// are not sent it, and the message stands as before.
TEST_P(NeverAskedToGrow, ATerminalOfThisType) {
  ASSERT_TRUE(Game().WaitUntil([&] { return ShowsTheMessage(); })) << Game().Screen();
  EXPECT_EQ(Game().SizeRequests().size(), 0u);
  EXPECT_EQ(Game().Rows(), 20);
}

INSTANTIATE_TEST_SUITE_P(Types, NeverAskedToGrow,
                         ::testing::Values("linux", "screen-256color", "tmux-256color", "vt220"));

class TooSmallUnderNohup : public SizeRule {
 protected:
  void Configure(pty::SessionOptions& options) override {
    options.columns = 60;
    options.rows = 20;
    options.ignoredSignals = {SIGHUP};
  }
};

// Waiting for the size, the game still notices that its terminal has gone.
TEST_F(TooSmallUnderNohup, AHangUpEndsTheWaitForTheSize) {
  ASSERT_TRUE(Game().WaitUntil([&] { return ShowsTheMessage(); })) << Game().Screen();
  Game().HangUp();
  ASSERT_TRUE(Game().WaitForExit()) << "still waiting";
  EXPECT_EQ(pty::Describe(Game().Status()), "exit status 0");
}

class TooSmallUnderAShell : public SizeRule {
 protected:
  void Configure(pty::SessionOptions& options) override {
    options.columns = 60;
    options.rows = 20;
    options.arguments = pty::UnderAShellKeepingSighup(options.arguments);
  }
};

// The shell leading the session keeps the kernel's SIGHUP to itself: the game, waiting for
// the size, ends by that signal all the same.
TEST_F(TooSmallUnderAShell, AHangUpEndsTheWaitForTheSizeBySighup) {
  ASSERT_TRUE(Game().WaitUntil([&] { return ShowsTheMessage(); })) << Game().Screen();
  Game().HangUp();
  ASSERT_TRUE(Game().WaitForExit()) << "still waiting";
  EXPECT_EQ(pty::Describe(Game().Status()), "exit status 129");
}

// Shrunk at a prompt: held there, the screen kept; grown again, the same screen. Shrunk
// again, the keys typed meanwhile wait and are answered once it is large enough.
TEST_F(SizeRule, MidGameTheSameScreenComesBackAndTheGameGoesOn) {
  ASSERT_NO_FATAL_FAILURE(ReachTheBetPrompt());
  // The cursor shows once the game waits for the line: nothing more is on its way.
  ASSERT_TRUE(Game().WaitUntil([&] { return Game().CursorVisible(); })) << Game().Screen();
  const Shown before = Now();

  Game().Resize(60, 20);
  ASSERT_TRUE(Game().WaitUntil([&] { return ShowsTheMessage(); })) << Game().Screen();
  Game().Resize(80, 25);
  ASSERT_TRUE(Game().WaitUntil([&] { return Same(Now(), before) && Game().CursorVisible(); }))
      << Game().Screen();

  Game().Resize(40, 10);
  ASSERT_TRUE(Game().WaitUntil([&] { return ShowsTheMessage(); })) << Game().Screen();
  Answer("7\r");
  Game().Resize(80, 25);  // the repaint writes the bet prompt again, then the 7 is taken
  EXPECT_TRUE(Game().WaitForRow(22, "Enter a bet from 10 to 100")) << Game().Screen();
}

TEST_F(SizeRule, AResizeOfATerminalLargeEnoughRepaints) {
  ASSERT_TRUE(Game().WaitForRow(22, kQuestion)) << Game().Screen();
  // The question waits for its key once the cursor shows, where the question leaves it.
  ASSERT_TRUE(Game().WaitUntil([&] { return Game().CursorVisible(); })) << Game().Screen();
  const Shown before = Now();
  Game().Resize(100, 40, true);  // a terminal that blanks itself when resized
  ASSERT_TRUE(Game().WaitUntil([&] {
    const Shown now = Now();
    return std::vector<std::string>(now.rows.begin(), now.rows.begin() + 25) == before.rows &&
           now.cursor.column == before.cursor.column && now.cursor.row == before.cursor.row;
  })) << Game().Screen();
  Answer("n");
  EXPECT_EQ(NextPrompt({kNamePrompt}), kNamePrompt) << Game().Screen();
}

}  // namespace
