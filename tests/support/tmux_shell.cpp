// The tmux shell of the end-to-end tests.
#include "support/tmux_shell.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <sstream>

#include "support/pty_child.h"

namespace tmux {
namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

// Runs a program to its end and gives what it wrote to standard output. The first argument must be
// a path, as posix_spawn does not search PATH. The exit status is not reported, and a failed pipe
// or spawn gives an empty string.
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
    // With no process holding the pipe's write end, the read loop below meets the end of file at
    // once, even if the command leaves a server running.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // File actions run in order, so the write end is already duplicated onto standard output when
  // the originals are closed.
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
  // While the parent held its own write end, read would never report the end of file and the loop
  // would last until the deadline.
  close(out[1]);
  std::string output;
  // One deadline for both loops: reading and waiting share the ten seconds.
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd ready{out[0], POLLIN, 0};
    // A timeout or a poll error ends the reading and keeps what has arrived so far.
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
    // WNOHANG gives 0 while the child still runs; once it is reaped, or on an error, the loop
    // ends.
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (Clock::now() > deadline) {
        kill(pid, SIGKILL);  // hung: the test fails on what it could not see
        // Reaps the killed child so that it does not stay behind as a zombie.
        waitpid(pid, &status, 0);
        break;
      }
      const timespec interval{0, 5 * 1000 * 1000};
      nanosleep(&interval, nullptr);
    }
  }
  return output;
}

Shell::Shell(std::string tmuxPath, const std::string& shellPath) : tmux_(std::move(tmuxPath)) {
  // A writable array, because mkdtemp replaces the X's in place.
  char folder[] = "/tmp/tumblebet-tmux-XXXXXX";
  socket_ = std::string(mkdtemp(folder)) + "/tmux";
  // The empty configuration file keeps the user's tmux settings out, the size matches the 25 rows
  // that Rows gives, and the fixed prompt makes the screen predictable.
  Tmux({"-f", "/dev/null", "new-session", "-d", "-x", "80", "-y", "25", "-s", "game",
        "env PS1='$ ' ENV= " + shellPath + " -i"},
       false);
}

Shell::~Shell() {
  Tmux({"kill-server"}, false);
}

std::string Shell::Tmux(std::vector<std::string> arguments, bool readOutput) {
  // The socket option goes before the tmux command, so each call reaches this shell's own server
  // and no other.
  arguments.insert(arguments.begin(), {tmux_, "-S", socket_});
  return Run(arguments, readOutput);
}

void Shell::Type(const std::string& text) {
  // With -l the text is sent as characters: "Enter" types five letters here, while Press sends the
  // key of that name.
  Tmux({"send-keys", "-t", "game", "-l", text});
}

void Shell::Press(const std::string& key) {
  Tmux({"send-keys", "-t", "game", key});
}

void Shell::Command(const std::string& line) {
  Type(line);
  Press("Enter");
}

std::vector<std::string> Shell::Rows() {
  std::vector<std::string> rows;
  std::istringstream lines(Tmux({"capture-pane", "-p", "-t", "game"}));
  for (std::string line; std::getline(lines, line);) {
    line.erase(line.find_last_not_of(' ') + 1);
    rows.push_back(line);
  }
  // Always 25 entries, so callers may index any row even when the capture failed and gave nothing.
  rows.resize(25);
  return rows;
}

std::string Shell::Screen() {
  std::string screen;
  int number = 0;
  for (const std::string& row : Rows()) {
    ++number;
    screen += (number < 10 ? " " : "") + std::to_string(number) + " |" + row + "\n";
  }
  return screen;
}

// Captures the pane anew at each call, so polling it through WaitUntil sees fresh output.
bool Shell::HasRow(const std::function<bool(const std::string&)>& matches) {
  for (const std::string& row : Rows()) {
    if (matches(row)) {
      return true;
    }
  }
  return false;
}

bool Shell::Shows(const std::string& text) {
  return HasRow([&](const std::string& row) { return row.find(text) != std::string::npos; });
}

// Tests the condition before the deadline, so `done` runs at least once. A slow `done` can stretch
// the wait past ten seconds, since the time is checked only between calls.
bool Shell::WaitUntil(const std::function<bool()>& done) {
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

bool Shell::WaitFor(const std::string& text) {
  return WaitUntil([&] { return Shows(text); });
}

termios Shell::PaneSettings() {
  std::string tty = Tmux({"display-message", "-p", "-t", "game", "#{pane_tty}"});
  // tmux ends the name with a newline, which would make the path impossible to open.
  tty.erase(tty.find_last_not_of("\n") + 1);
  termios settings{};
  // O_NOCTTY keeps the pane's terminal from becoming the test's controlling terminal. If the open
  // fails, the settings returned are all zero.
  const int fd = open(tty.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) {
    tcgetattr(fd, &settings);
    close(fd);
  }
  return settings;
}

std::string Shell::Modes(const std::string& marker) {
  // The typed command also shows on screen, so the quotes split the marker from its dash: for m1
  // the typed row holds m1""-" and only the output holds "m1- ". Each call needs a new marker, or
  // an older answer still on screen would match first.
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
      // Skips the marker, the dash and the blank: in "m1- -echo icanon" the flags start at index
      // 4. The result stays empty when no answer comes in time.
      found = row.substr(at + marker.size() + 2);
      return true;
    });
  });
  return found;
}

}  // namespace tmux
