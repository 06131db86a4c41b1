// The real game and the terminal it is given, in a pseudo-terminal: a terminal it cannot
// drive is refused before anything is drawn.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/pty_session.h"

namespace {

struct TerminalTypeCase {
  const char* name;
  std::vector<std::string> environment;
  std::vector<std::string> unset;
  std::string message;
};

void PrintTo(const TerminalTypeCase& value, std::ostream* out) {
  *out << value.name;
}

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
                         [](const auto& info) { return std::string(info.param.name); });

// Output that goes elsewhere than a terminal drives none: TERM does not matter then.
TEST(UndrivableTerminal, DoesNotMatterWhenTheOutputIsNoTerminal) {
  pty::SessionOptions options;
  options.arguments = {"bash", "-c", "\"$0\" | cat", TUMBLEBET_GAME_PATH};
  options.workingDirectory = "/tmp";
  options.environment = {"TERM=dumb"};
  pty::Session game(options);
  EXPECT_TRUE(game.WaitForText("Do you want instructions?")) << game.Screen();
}

}  // namespace
