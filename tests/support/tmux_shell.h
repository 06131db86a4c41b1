// An interactive dash (or sh) in an 80x25 window of a tmux server of the test's own, for
// end-to-end tests that need a job-control shell: suspend and resume (a session leader in a
// bare pty is never stopped by Ctrl+Z), and what the shell's screen shows after a program.
// dash leaves the terminal's settings to its jobs, so what a program leaves shows as it is.
// tmux is started with its stdout on /dev/null; every wait has a deadline.
#pragma once

#include <termios.h>

#include <functional>
#include <string>
#include <vector>

namespace tmux {

// Runs a program to its end and gives what it wrote to stdout. Only a program that starts
// no server may have its output read: a server would keep the pipe open for ever.
std::string Run(std::vector<std::string> arguments, bool readOutput);

class Shell {
 public:
  // `tmuxPath` and `shellPath` as FindInPath gives them.
  Shell(std::string tmuxPath, const std::string& shellPath);
  ~Shell();
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;

  std::string Tmux(std::vector<std::string> arguments, bool readOutput = true);
  void Type(const std::string& text);
  void Press(const std::string& key);  // a tmux key name, such as Enter or C-z
  void Command(const std::string& line);

  // The rows of the pane as shown now (the alternate screen while a program uses it),
  // without trailing blanks, and all of them numbered for failure messages.
  std::vector<std::string> Rows();
  std::string Screen();
  bool HasRow(const std::function<bool(const std::string&)>& matches);
  bool Shows(const std::string& text);

  // Checks `done` every few milliseconds until it holds; false after ten seconds.
  bool WaitUntil(const std::function<bool()>& done);
  bool WaitFor(const std::string& text);

  // The settings of the pane's terminal now, as the program in it left them.
  termios PaneSettings();

  // The terminal's chief settings as stty reports them, behind the marker on a row of their
  // own; the shell's prompt may stand before the marker when the command was typed before
  // the prompt came back. The command line never holds the marker with its "-".
  std::string Modes(const std::string& marker);

 private:
  std::string tmux_;
  std::string socket_;
};

}  // namespace tmux
