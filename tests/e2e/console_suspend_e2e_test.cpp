// Suspend and resume under a job-control shell: Ctrl+Z gives the shell a sane terminal and
// its own screen back, fg brings the game's screen back as it was and its mode with it, also
// when a launcher that does not exec the game (a shell script, sh -c) stands between them.
// The shell runs in a tmux server of the test's own (support/tmux_shell.h).
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/case_names.h"
#include "support/pty_child.h"
#include "support/tmux_shell.h"

namespace {

using table::operator<<;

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

// How the processes the shell started stand: none, all stopped, or some running.
enum class JobState { kNone, kStopped, kRunning };

// Every process of the session `leader` leads, the leader (the shell) left out, read from
// /proc: stopped when all of them are.
JobState StateOfJobs(pid_t leader) {
  DIR* processes = opendir("/proc");
  if (processes == nullptr) {
    return JobState::kNone;
  }
  int stopped = 0;
  int running = 0;
  while (const dirent* entry = readdir(processes)) {
    const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
    if (pid <= 0 || pid == leader) {
      continue;
    }
    // A process may end meanwhile: its file then reads as nothing.
    char bytes[512];
    const int fd = open((std::string("/proc/") + entry->d_name + "/stat").c_str(), O_RDONLY);
    const ssize_t got = fd >= 0 ? read(fd, bytes, sizeof bytes) : -1;
    if (fd >= 0) {
      close(fd);
    }
    const std::string stat(bytes, got > 0 ? static_cast<std::size_t>(got) : 0);
    // pid (name) state ppid pgrp session ...; the name may hold blanks and parentheses.
    const std::size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos) {
      continue;
    }
    std::istringstream fields(stat.substr(nameEnd + 1));
    char state = 0;
    long parent = 0;
    long group = 0;
    long session = 0;
    if (!(fields >> state >> parent >> group >> session) || session != leader) {
      continue;
    }
    ++(state == 'T' ? stopped : running);
  }
  closedir(processes);
  if (running > 0) {
    return JobState::kRunning;
  }
  return stopped > 0 ? JobState::kStopped : JobState::kNone;
}

struct LauncherCase {
  const char* what;
  // The command typed at the shell's prompt: LAUNCHER for a shell script that runs the probe,
  // PROBE for the probe's own command line (read from a file of the test's).
  const char* command;
};

const LauncherCase kLaunchers[] = {
    {"ShellScript", "LAUNCHER"},
    {"ShCommandList", "sh -c 'PROBE; true'"},
};

class SuspendUnderALauncher : public ::testing::TestWithParam<LauncherCase> {};

// Under a launcher the shell takes the terminal back the moment the launcher stops, while the
// game still gives it back: that restore must never come back after fg over the game's mode.
// It went wrong in a few of every hundred stops, so the stop and fg are repeated, and after
// each the game must be running in its own mode, its screen drawn again, and answer a key.
TEST_P(SuspendUnderALauncher, EveryStopAndFgLeavesTheGameRunningInItsOwnMode) {
  const std::string tmux = pty::FindInPath("tmux");
  if (tmux.empty()) {
    GTEST_SKIP() << "tmux is not installed";
  }
  constexpr int kStops = 200;
  char folder[] = "/tmp/tumblebet-launcher-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  // The probe's command line, and a shell script that runs it and waits for its end.
  const std::string probeLine = std::string(folder) + "/probe";
  const std::string launcher = std::string(folder) + "/launcher";
  {
    std::ofstream probe(probeLine);
    probe << TUMBLEBET_CONSOLE_PROBE << " move=1,3 text=ready";
    for (int stop = 0; stop <= kStops; ++stop) {
      probe << " move=1,5 key";
    }
    std::ofstream script(launcher);
    script << "#!/bin/sh\n. " << probeLine << "\nexit $?\n";
  }
  chmod(launcher.c_str(), 0700);

  const std::string dash = pty::FindInPath("dash");
  tmux::Shell shell(tmux, dash.empty() ? "sh" : dash);
  ASSERT_TRUE(shell.WaitFor("$")) << shell.Screen();
  std::string pid = shell.Tmux({"display-message", "-p", "-t", "game", "#{pane_pid}"});
  const pid_t leader = static_cast<pid_t>(std::atoi(pid.c_str()));
  ASSERT_GT(leader, 0);

  std::string command = GetParam().command;
  if (command == std::string("LAUNCHER")) {
    command = launcher;
  } else {
    command.replace(command.find("PROBE"), 5, ". " + probeLine);
  }
  shell.Command(command);
  ASSERT_TRUE(shell.WaitUntil([&] { return shell.Rows()[2] == "ready"; })) << shell.Screen();

  std::string answer;  // the game's answer to the last key, on row 5
  for (int stop = 1; stop <= kStops; ++stop) {
    SCOPED_TRACE("stop " + std::to_string(stop));
    shell.Press("C-z");
    ASSERT_TRUE(shell.WaitUntil([&] { return StateOfJobs(leader) == JobState::kStopped; }))
        << shell.Screen();
    shell.Command("fg");
    ASSERT_TRUE(shell.WaitUntil([&] {
      const std::vector<std::string> rows = shell.Rows();
      return StateOfJobs(leader) == JobState::kRunning && rows[2] == "ready" && rows[4] == answer;
    })) << "the game's screen drawn again\n"
        << shell.Screen();
    const termios mode = shell.PaneSettings();
    EXPECT_EQ(mode.c_lflag & (ICANON | ECHO), 0u) << pty::DescribeSettings(mode);
    // a and b in turn, so each answer differs from the one before.
    const char key = stop % 2 == 1 ? 'a' : 'b';
    shell.Type(std::string(1, key));
    answer = "[" + std::to_string(static_cast<int>(key)) + "]";
    ASSERT_TRUE(shell.WaitUntil([&] { return shell.Rows()[4] == answer; }))
        << "the game's answer to " << key << "\n"
        << shell.Screen();
    const termios after = shell.PaneSettings();
    ASSERT_EQ(after.c_lflag & (ICANON | ECHO), 0u) << pty::DescribeSettings(after);
  }
  shell.Type("q");  // the last key step ends the probe
  EXPECT_TRUE(shell.WaitUntil([&] { return StateOfJobs(leader) == JobState::kNone; }))
      << shell.Screen();
  unlink(probeLine.c_str());
  unlink(launcher.c_str());
  rmdir(folder);
}

INSTANTIATE_TEST_SUITE_P(Launchers, SuspendUnderALauncher, ::testing::ValuesIn(kLaunchers),
                         table::CaseName<LauncherCase>);

}  // namespace
