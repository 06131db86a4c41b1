// The real game under a job-control shell in tmux (support/tmux_shell.h): Ctrl+Z at a key
// prompt suspends it and fg brings it back at that prompt, and where the terminal keeps no
// alternate screen the shell goes on below the game's last screen.
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "support/pty_child.h"
#include "support/tmux_shell.h"

namespace {

const std::string kRollRequest = "Please roll the dice for me";

class GameInShell : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string tmux = pty::FindInPath("tmux");
    if (tmux.empty()) {
      GTEST_SKIP() << "tmux is not installed";
    }
    const std::string dash = pty::FindInPath("dash");
    shell_ = std::make_unique<tmux::Shell>(tmux, dash.empty() ? "sh" : dash);
    char folder[] = "/tmp/tumblebet-shell-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    folder_ = folder;
    ASSERT_TRUE(shell_->WaitFor("$")) << shell_->Screen();
  }
  void TearDown() override {
    if (HasFailure() && shell_) {
      std::cerr << shell_->Screen();
    }
    shell_.reset();
    if (!folder_.empty()) {
      rmdir(folder_.c_str());
    }
  }

  tmux::Shell& Shell() { return *shell_; }

  // The game started from an empty folder, so no cue holds it up.
  void StartGame() {
    Shell().Command("cd " + folder_ + " && " + TUMBLEBET_GAME_PATH);
    ASSERT_TRUE(Shell().WaitFor("Do you want instructions?")) << Shell().Screen();
  }

  std::string Row(int row) { return Shell().Rows()[static_cast<std::size_t>(row - 1)]; }

  // Answers the player's prompts, three rolls of 10 on 7, until the computer asks to be
  // rolled for. Each answer waits for its prompt to leave row 22 before the next is read.
  void PlayToTheRollRequest() {
    Shell().Type("n");
    const std::vector<std::pair<std::string, std::string>> answers = {
        {"What is your first name?", "Ann"},
        {"Enter the number of points required", "1000"},
        {"Enter a number from 2 to 12", "7"},
        {"Enter a bet", "10"},
        {"Roll the", ""},
    };
    for (;;) {
      std::string prompt;
      ASSERT_TRUE(Shell().WaitUntil([&] {
        const std::string row = Row(22);
        if (row.rfind(kRollRequest, 0) == 0) {
          prompt = kRollRequest;
          return true;
        }
        for (const auto& answer : answers) {
          if (row.rfind(answer.first, 0) == 0 && row.find_last_not_of(' ') < row.size()) {
            prompt = answer.first;
            return true;
          }
        }
        return false;
      })) << Shell().Screen();
      if (prompt == kRollRequest) {
        return;
      }
      for (const auto& answer : answers) {
        if (answer.first == prompt) {
          Shell().Type(answer.second);
        }
      }
      Shell().Press("Enter");
      ASSERT_TRUE(Shell().WaitUntil([&] { return Row(22).rfind(prompt, 0) != 0; }))
          << Shell().Screen();
    }
  }

  // From the title through the farewell, whose Escape ends the game.
  void LeaveThroughTheFarewell() {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    Shell().Press("Escape");
    ASSERT_TRUE(Shell().WaitFor("Press ESCAPE to exit")) << Shell().Screen();
    Shell().Press("Escape");
  }

  // Whether the pane shows its cursor, as tmux keeps it from what was sent.
  bool CursorShows() {
    return Shell().Tmux({"display-message", "-p", "-t", "game", "#{cursor_flag}"}) == "1\n";
  }

  // Whether the game reads a single key now: Ctrl+C is let through as a key only then.
  bool ReadsAKey() {
    const termios settings = Shell().PaneSettings();
    return (settings.c_lflag & ISIG) == 0 || settings.c_cc[VINTR] == _POSIX_VDISABLE;
  }

 private:
  std::unique_ptr<tmux::Shell> shell_;
  std::string folder_;
};

TEST_F(GameInShell, CtrlZAtTheRollRequestSuspendsAndFgGoesOnThere) {
  ASSERT_NO_FATAL_FAILURE(StartGame());
  ASSERT_NO_FATAL_FAILURE(PlayToTheRollRequest());
  ASSERT_TRUE(Shell().WaitUntil([&] { return ReadsAKey(); })) << "no key read";
  const std::vector<std::string> before = Shell().Rows();

  Shell().Press("C-z");
  ASSERT_TRUE(Shell().WaitFor("Stopped")) << Shell().Screen();
  EXPECT_FALSE(Shell().Shows(kRollRequest)) << "the shell's own screen is back";
  EXPECT_TRUE(CursorShows()) << "the shell's cursor shows";

  Shell().Command("fg");
  ASSERT_TRUE(Shell().WaitUntil([&] { return Shell().Rows() == before; })) << Shell().Screen();
  ASSERT_TRUE(Shell().WaitUntil([&] { return ReadsAKey(); })) << "no key read after fg";
  Shell().Press("Enter");
  ASSERT_TRUE(Shell().WaitFor("I rolled ")) << "the roll for the computer\n" << Shell().Screen();
}

// The game hides the cursor while it is busy, as it is between the last key and its end: the
// shell's cursor must show again all the same. tmux keeps the cursor's state across the
// alternate screen, as a terminal does, so what the game sent at its end is what shows.
TEST_F(GameInShell, TheShellsCursorShowsAfterTheGame) {
  ASSERT_NO_FATAL_FAILURE(LeaveThroughTheFarewell());
  // The shell's screen is back, its next prompt below the command that started the game (which
  // may take two rows, as long as the folder the tests run in is).
  ASSERT_TRUE(Shell().WaitUntil([&] {
    return Shell().HasRow([](const std::string& row) { return row == "$"; });
  })) << "no prompt after the game\n"
      << Shell().Screen();
  EXPECT_TRUE(CursorShows());
}

// As under GNU screen with its alternate screen off: the game's last screen stays, and the
// shell's prompt comes below its rows instead of over the first of them.
TEST_F(GameInShell, WithoutAnAlternateScreenTheShellGoesOnBelowTheGame) {
  Shell().Tmux({"set-window-option", "-g", "alternate-screen", "off"});
  ASSERT_NO_FATAL_FAILURE(LeaveThroughTheFarewell());
  ASSERT_TRUE(Shell().WaitUntil([&] { return Row(25).rfind("$", 0) == 0; }))
      << "no prompt on the last row\n"
      << Shell().Screen();
  EXPECT_NE(Row(12).find("So sorry you must leave so soon"), std::string::npos);
  EXPECT_NE(Row(22).find("Press ESCAPE to exit"), std::string::npos);
  for (int row = 1; row < 25; ++row) {
    EXPECT_NE(Row(row).rfind("$", 0), 0u) << "a prompt on row " << row;
  }
}

}  // namespace
