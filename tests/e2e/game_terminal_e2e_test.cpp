// The real game and the terminal it is given, in a pseudo-terminal: a terminal it cannot
// drive is refused before anything is drawn, a number line longer than the screen keeps its
// number and never scrolls the screen, and the cursor shows only at prompts.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "console/console.h"
#include "support/case_names.h"
#include "support/game_e2e.h"
#include "support/pty_session.h"

namespace {

using table::operator<<;

struct TerminalTypeCase {
  const char* what;
  std::vector<std::string> environment;
  std::vector<std::string> unset;
  std::string message;
};

const std::string kNotSet =
    "tumblebet: TERM is not set, so the terminal's type is unknown; the game needs a terminal "
    "that can place the cursor, such as xterm";

const TerminalTypeCase kUndrivable[] = {
    {"Dumb",
     {"TERM=dumb"},
     {},
     "tumblebet: a terminal of type \"dumb\" cannot place the cursor, which the game needs; set "
     "TERM to the terminal's real type"},
    {"DumbWithColours",
     {"TERM=dumb-emacs-ansi"},
     {},
     "tumblebet: a terminal of type \"dumb-emacs-ansi\" cannot place the cursor"},
    {"Unset", {}, {"TERM"}, kNotSet},
    {"Empty", {"TERM="}, {}, kNotSet},
};

class UndrivableTerminal : public ::testing::TestWithParam<TerminalTypeCase> {};

TEST_P(UndrivableTerminal, IsRefusedWithStatus1BeforeAnythingIsDrawn) {
  pty::SessionOptions options;
  options.arguments = {TUMBLEBET_GAME_PATH};
  options.workingDirectory = "/tmp";
  options.environment = GetParam().environment;
  options.unsetEnvironment = GetParam().unset;
  pty::Session game(options);
  ASSERT_TRUE(game.WaitForExit()) << game.Screen();
  EXPECT_EQ(pty::Describe(game.Status()), "exit status 1");
  EXPECT_EQ(game.Output().find(GetParam().message), 0u) << game.Output();
  EXPECT_EQ(game.Output().find('\x1b'), std::string::npos) << game.Output();
  EXPECT_TRUE(pty::SameSettings(game.Settings(), game.InitialSettings()));
}

INSTANTIATE_TEST_SUITE_P(Types, UndrivableTerminal, ::testing::ValuesIn(kUndrivable),
                         table::CaseName<TerminalTypeCase>);

struct InputCase {
  const char* what;
  const char* redirection;  // of the game's standard input, by the shell that starts it
  const char* error;
};

const InputCase kUnreadableInputs[] = {
    {"Closed", "<&-", "Bad file descriptor"},
    {"OpenForWritingOnly", "0>/dev/null", "Bad file descriptor"},
    {"AFolder", "</", "Is a directory"},
};

class UnreadableInput : public ::testing::TestWithParam<InputCase> {};

// With no keys to read the game would only flash its title: it says why on one line instead,
// before anything is drawn, and fails.
TEST_P(UnreadableInput, IsRefusedWithStatus1AndOneLine) {
  pty::SessionOptions options;
  options.arguments = {"/bin/sh", "-c", std::string("exec \"$0\" ") + GetParam().redirection,
                       TUMBLEBET_GAME_PATH};
  options.workingDirectory = "/tmp";
  pty::Session game(options);
  ASSERT_TRUE(game.WaitForExit()) << game.Screen();
  EXPECT_EQ(pty::Describe(game.Status()), "exit status 1");
  EXPECT_EQ(game.Output(), std::string("tumblebet: cannot read the keys from standard input: ") +
                               GetParam().error + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Inputs, UnreadableInput, ::testing::ValuesIn(kUnreadableInputs),
                         table::CaseName<InputCase>);

// Output that goes elsewhere than a terminal drives none: TERM does not matter then.
TEST(UndrivableTerminal, DoesNotMatterWhenTheOutputIsNoTerminal) {
  pty::SessionOptions options;
  options.arguments = {"bash", "-c", "\"$0\" | cat", TUMBLEBET_GAME_PATH};
  options.workingDirectory = "/tmp";
  options.environment = {"TERM=dumb"};
  pty::Session game(options);
  EXPECT_TRUE(game.WaitForText("Do you want instructions?")) << game.Screen();
}

const std::string kTargetPrompt = "Enter the number of points required to win from 1000 to 5000:";
const std::string kTargetEchoStart = kTargetPrompt + "  ";

class GameTerminal : public GameEndToEnd {
 protected:
  void ReachTheTargetPrompt() {
    ASSERT_TRUE(Game().WaitForRow(22, "Do you want instructions?")) << Game().Screen();
    Answer("n");
    ASSERT_EQ(NextPrompt({"What is your first name?"}), "What is your first name?");
    Answer("Ann\r");
    ASSERT_EQ(NextPrompt({kTargetPrompt}), kTargetPrompt);
  }
};

// Ten thousand zeros and 1500: the zeros before the digits do not count against the longest
// line kept, so the target is 1500, not a refused 0. Their echo stops at the last cell of the
// screen instead of scrolling it.
TEST_F(GameTerminal, TenThousandZerosThen1500AtTheTargetPrompt) {
  ASSERT_NO_FATAL_FAILURE(ReachTheTargetPrompt());
  const std::string above = Game().Row(21);
  Answer(std::string(10000, '0'));
  const std::string row22 =
      kTargetEchoStart + std::string(kLineWidth - kTargetEchoStart.size(), '0');
  ASSERT_TRUE(Game().WaitUntil([&] {
    return Game().Row(25) == std::string(kLineWidth - 1, '0') && Game().CursorAt().column == 80 &&
           Game().CursorAt().row == 25;
  })) << Game().Screen();
  EXPECT_EQ(Game().Row(22), row22);
  EXPECT_EQ(Game().Row(23), std::string(kLineWidth, '0'));
  EXPECT_EQ(Game().Row(21), above);
  Answer("1500\r");
  EXPECT_EQ(NextPrompt({"Enter a number from 2 to 12", kTargetPrompt}),
            "Enter a number from 2 to 12")
      << "the line was refused";
}

// The cursor shows only where the game waits for input, at the place the prompt leaves it.
TEST_F(GameTerminal, TheCursorHidesWhileTheGameIsBusyAndShowsAtEachPrompt) {
  ASSERT_TRUE(Game().WaitUntil([&] {
    return Game().Row(7).find("Tumblebet") != std::string::npos && Game().Row(22).empty();
  })) << "the title during its pause\n"
      << Game().Screen();
  EXPECT_FALSE(Game().CursorVisible());
  ASSERT_TRUE(Game().WaitForRow(22, "Do you want instructions?")) << Game().Screen();
  ASSERT_TRUE(Game().WaitUntil([&] { return Game().CursorVisible(); })) << Game().Screen();
  EXPECT_EQ(Game().CursorAt().column, 36);
  EXPECT_EQ(Game().CursorAt().row, 22);
  Answer("n");
  ASSERT_EQ(NextPrompt({"What is your first name?"}), "What is your first name?");
  ASSERT_TRUE(Game().WaitUntil([&] { return Game().CursorVisible(); })) << Game().Screen();
  EXPECT_EQ(Game().CursorAt().column, 27);
  Answer("Ann\r");
  ASSERT_TRUE(Game().WaitUntil([&] {
    return Game().Row(21).rfind("Time to roll Ann", 0) == 0 && Game().Row(22).empty();
  })) << "the pause before the target prompt\n"
      << Game().Screen();
  EXPECT_FALSE(Game().CursorVisible());
  ASSERT_EQ(NextPrompt({kTargetPrompt}), kTargetPrompt);
  ASSERT_TRUE(Game().WaitUntil([&] { return Game().CursorVisible(); })) << Game().Screen();
  EXPECT_EQ(Game().CursorAt().column, static_cast<int>(kTargetEchoStart.size()) + 1);
  EXPECT_EQ(Game().CursorAt().row, 22);
}

}  // namespace
