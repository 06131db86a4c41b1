// Suspend and resume under a job-control shell: Ctrl+Z gives the shell a sane terminal and
// its own screen back, fg brings the game's screen back as it was and its mode with it.
// The shell runs in a tmux server of the test's own (support/tmux_shell.h).
#include <gtest/gtest.h>

#include <string>

#include "support/pty_child.h"
#include "support/tmux_shell.h"

namespace {

TEST(ConsoleSuspend, StopGivesTheShellASaneTerminalAndFgRepaints) {
  const std::string tmux = pty::FindInPath("tmux");
  if (tmux.empty()) {
    GTEST_SKIP() << "tmux is not installed";
  }
  const std::string dash = pty::FindInPath("dash");
  tmux::Shell shell(tmux, dash.empty() ? "sh" : dash);
  ASSERT_TRUE(shell.WaitFor("$")) << shell.Screen();
  const std::string before = shell.Modes("before");
  ASSERT_NE(before, "") << shell.Screen();

  shell.Command(std::string(TUMBLEBET_CONSOLE_PROBE) + " move=5,3 text=repaint-me line");
  ASSERT_TRUE(shell.WaitUntil([&] { return shell.Rows()[2] == "    repaint-me"; }))
      << shell.Screen();
  EXPECT_FALSE(shell.Shows("before-")) << "the game's screen is the alternate one";

  shell.Press("C-z");
  ASSERT_TRUE(shell.WaitFor("Stopped")) << shell.Screen();
  EXPECT_TRUE(shell.Shows("before-")) << "the shell's own screen is back\n" << shell.Screen();
  EXPECT_NE(shell.Rows()[2], "    repaint-me") << shell.Screen();
  EXPECT_EQ(shell.Modes("stopped"), before) << shell.Screen();

  shell.Command("fg");
  ASSERT_TRUE(shell.WaitUntil([&] { return shell.Rows()[2] == "    repaint-me"; }))
      << shell.Screen();
  EXPECT_FALSE(shell.Shows("stopped-")) << shell.Screen();
  // The game's mode is back: only the game's own echo shows what is typed.
  shell.Type("abc");
  ASSERT_TRUE(shell.WaitUntil([&] { return shell.Rows()[2] == "    repaint-meabc"; }))
      << shell.Screen();
  shell.Press("Enter");
  ASSERT_TRUE(shell.WaitFor("stopped-")) << "the shell's screen after the end\n" << shell.Screen();
  EXPECT_EQ(shell.Modes("after"), before) << shell.Screen();
}

}  // namespace
