// Starting the child of a session: its path and environment, prepared before fork, and
// what it does between fork and exec.
#include "support/pty_child.h"

#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <sstream>

// Builds the path, environment and argument arrays for a session's program, then turns the forked
// process into that program. The strings and pointer arrays are made in the parent, because
// StartChild may not allocate; it only makes system calls on what ChildStart points to, and ends
// in execve or _exit.
extern char** environ;

namespace pty {
namespace {

std::string NameOf(const std::string& entry) {
  // An entry without '=' is taken whole, since substr accepts npos as a length.
  return entry.substr(0, entry.find('='));
}

}  // namespace

std::string FindInPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    // An empty element of PATH stands for the current directory.
    const std::string candidate = (folder.empty() ? "." : folder) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
  }
  return "";
}

std::vector<std::string> ChildEnvironment(const SessionOptions& options) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    result.emplace_back(*entry);
  }
  std::vector<std::string> settings = {"TERM=xterm-256color"};
  settings.insert(settings.end(), options.environment.begin(), options.environment.end());
  auto drop = [&result](const std::string& name) {
    result.erase(std::remove_if(result.begin(), result.end(),
                                [&](const std::string& entry) { return NameOf(entry) == name; }),
                 result.end());
  };
  for (const std::string& setting : settings) {
    // Dropping the name first leaves one entry for it, so a TERM given in the options replaces the
    // default one.
    drop(NameOf(setting));
    result.push_back(setting);
  }
  // Removals come last, so a name both set and unset ends up absent.
  for (const std::string& name : options.unsetEnvironment) {
    drop(name);
  }
  return result;
}

std::string ProgramPath(const std::string& program) {
  if (program.find('/') != std::string::npos) {
    char here[4096];
    // The child changes directory before execve, which would give a relative path another meaning.
    if (program[0] != '/' && getcwd(here, sizeof here) != nullptr) {
      return std::string(here) + "/" + program;
    }
    return program;
  }
  const std::string found = FindInPath(program);
  return found.empty() ? program : found;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& text : strings) {
    // The pointers lead into the strings themselves, so the vector must outlive them unchanged.
    pointers.push_back(text.data());
  }
  pointers.push_back(nullptr);
  return pointers;
}

void StartChild(const ChildStart& start) {
  // Only a session leader without a controlling terminal can take one, so setsid precedes
  // TIOCSCTTY.
  setsid();
  ioctl(start.slave, TIOCSCTTY, 0);
  dup2(start.stdinFd, STDIN_FILENO);
  dup2(start.slave, STDOUT_FILENO);
  dup2(start.slave, STDERR_FILENO);
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  // Ignored signals stay ignored across exec, and the test itself ignores SIGPIPE, so each is
  // reset here before the chosen ones are ignored.
  for (int signal = 1; signal < NSIG; ++signal) {
    if (signal != SIGKILL && signal != SIGSTOP) {
      sigaction(signal, &action, nullptr);
    }
  }
  action.sa_handler = SIG_IGN;
  for (int signal : *start.ignored) {
    sigaction(signal, &action, nullptr);
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  if (start.directory[0] == '\0' || chdir(start.directory) == 0) {
    execve(start.program, start.argv, start.envp);
  }
  const int error = errno;
  ssize_t ignoredResult = write(start.errorPipe, &error, sizeof error);
  (void)ignoredResult;
  // Unlike exit, this runs no exit handlers and flushes no stdio buffers copied from the test.
  _exit(127);
}

}  // namespace pty
