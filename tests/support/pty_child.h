// Starting the program of a pty::Session. FindInPath serves tests that look for a tool.
#pragma once

#include <string>
#include <vector>

#include "support/pty_session.h"

namespace pty {

// The first executable file of that name in PATH; "" when there is none.
std::string FindInPath(const std::string& program);

// The path to give execve: a path holding a slash as given (a relative one taken from the
// test's working directory, not the child's), a bare name looked up in PATH.
std::string ProgramPath(const std::string& program);

// The test's environment with the options' settings (TERM=xterm-256color first) and removals.
std::vector<std::string> ChildEnvironment(const SessionOptions& options);

// Pointers to the strings and a null pointer after them, as execve takes them.
std::vector<char*> Pointers(std::vector<std::string>& strings);

struct ChildStart {
  int slave;      // the terminal: controlling terminal, stdout and stderr
  int stdinFd;    // the terminal or a pipe
  int errorPipe;  // where a failure to start is reported as an errno
  const char* directory;
  const char* program;
  char* const* argv;
  char* const* envp;
  const std::vector<int>* ignored;  // signals to start ignored
};

// Runs in the child between fork and exec, so it makes async-signal-safe calls only: a new
// session with the terminal as its controlling one, every signal at its default and none
// blocked, then exec. A failure is written to `errorPipe` and the child exits.
[[noreturn]] void StartChild(const ChildStart& start);

}  // namespace pty
