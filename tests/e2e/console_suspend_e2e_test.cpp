// Suspend and resume under a job-control shell: Ctrl+Z gives the shell a sane terminal and
// its own screen back, fg brings the game's screen back as it was and its mode with it.
// The shell (dash, which leaves the terminal's settings to its jobs) runs in a tmux server of
// the test's own, since a session leader in a bare pty is never stopped by Ctrl+Z.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/pty_child.h"

namespace {

using Clock = std::chrono::steady_clock;

// Runs a program to its end and gives what it wrote to stdout. Only a program that starts
// no server may have its output read: a server would keep the pipe open for ever.
std::string Run(std::vector<std::string> arguments, bool readOutput) {
  int out[2];
  if (pipe(out) != 0) {
    return "";
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (readOutput) {
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  std::vector<char*> argv = pty::Pointers(arguments);
  // Outside any tmux the test itself may run in.
  pty::SessionOptions outside;
  outside.unsetEnvironment = {"TMUX", "TMUX_PANE"};
  std::vector<std::string> environment = pty::ChildEnvironment(outside);
  std::vector<char*> envp = pty::Pointers(environment);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string output;
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd ready{out[0], POLLIN, 0};
    if (left <= 0 || poll(&ready, 1, static_cast<int>(left)) <= 0) {
      break;
    }
    char chunk[4096];
    const ssize_t got = read(out[0], chunk, sizeof chunk);
    if (got <= 0) {
      break;
    }
    output.append(chunk, static_cast<std::size_t>(got));
  }
  close(out[0]);
  if (failed == 0) {
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (Clock::now() > deadline) {
        kill(pid, SIGKILL);  // hung: the test fails on what it could not see
        waitpid(pid, &status, 0);
        break;
      }
      const timespec interval{0, 5 * 1000 * 1000};
      nanosleep(&interval, nullptr);
    }
  }
  return output;
}

// A tmux server of the test's own with one 80x25 window running an interactive dash.
class TmuxShell {
 public:
  TmuxShell(std::string tmux, const std::string& shell) : tmux_(std::move(tmux)) {
    char folder[] = "/tmp/tumblebet-suspend-XXXXXX";
    socket_ = std::string(mkdtemp(folder)) + "/tmux";
    Tmux({"-f", "/dev/null", "new-session", "-d", "-x", "80", "-y", "25", "-s", "game",
          "env PS1='$ ' ENV= " + shell + " -i"},
         false);
  }
  ~TmuxShell() { Tmux({"kill-server"}, false); }

  std::string Tmux(std::vector<std::string> arguments, bool readOutput = true) {
    arguments.insert(arguments.begin(), {tmux_, "-S", socket_});
    return Run(arguments, readOutput);
  }
  void Type(const std::string& text) { Tmux({"send-keys", "-t", "game", "-l", text}); }
  void Press(const std::string& key) { Tmux({"send-keys", "-t", "game", key}); }
  void Command(const std::string& line) {
    Type(line);
    Press("Enter");
  }

  // The rows of the pane as shown now (the alternate screen while a program uses it).
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    std::istringstream lines(Tmux({"capture-pane", "-p", "-t", "game"}));
    for (std::string line; std::getline(lines, line);) {
      line.erase(line.find_last_not_of(' ') + 1);
      rows.push_back(line);
    }
    rows.resize(25);
    return rows;
  }
  std::string Screen() {
    std::string screen;
    for (const std::string& row : Rows()) {
      screen += "|" + row + "\n";
    }
    return screen;
  }
  bool HasRow(const std::function<bool(const std::string&)>& matches) {
    for (const std::string& row : Rows()) {
      if (matches(row)) {
        return true;
      }
    }
    return false;
  }
  bool Shows(const std::string& text) {
    return HasRow([&](const std::string& row) { return row.find(text) != std::string::npos; });
  }

  // Checks `done` every few milliseconds until it holds; false after the timeout.
  bool WaitUntil(const std::function<bool()>& done) {
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (Clock::now() > deadline) {
        return false;
      }
      const timespec interval{0, 20 * 1000 * 1000};
      nanosleep(&interval, nullptr);
    }
    return true;
  }
  bool WaitFor(const std::string& text) {
    return WaitUntil([&] { return Shows(text); });
  }

  // The terminal's chief settings as stty reports them, behind the marker on a row of their
  // own; the shell's prompt may stand before the marker when the command was typed before
  // the prompt came back. The command line never holds the marker with its "-".
  std::string Modes(const std::string& marker) {
    Command("echo \"" + marker +
            "\"\"-\" $(stty -a | tr ' ;' '\\n\\n' | "
            "grep -xE -- '-?(icanon|echo|isig|iexten|icrnl|ixon)' | sort | tr '\\n' ' ')");
    std::string found;
    WaitUntil([&] {
      return HasRow([&](const std::string& row) {
        const std::size_t at = row.find(marker + "- ");
        if (at == std::string::npos) {
          return false;
        }
        found = row.substr(at + marker.size() + 2);
        return true;
      });
    });
    return found;
  }

 private:
  std::string tmux_;
  std::string socket_;
};

TEST(ConsoleSuspend, StopGivesTheShellASaneTerminalAndFgRepaints) {
  const std::string tmux = pty::FindInPath("tmux");
  if (tmux.empty()) {
    GTEST_SKIP() << "tmux is not installed";
  }
  const std::string dash = pty::FindInPath("dash");
  TmuxShell shell(tmux, dash.empty() ? "sh" : dash);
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
