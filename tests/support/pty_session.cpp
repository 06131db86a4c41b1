// The pseudo-terminal session: fork, exec, and libvterm fed with what the child writes.
#include "support/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#if defined(__APPLE__)
#include <util.h>
#else
#include <pty.h>
#endif

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace pty {
namespace {

using Clock = std::chrono::steady_clock;

// Slices of a wait in which the child's end is checked while no output arrives.
constexpr int kExitCheckMs = 5;

std::runtime_error SystemError(const std::string& what) {
  return std::runtime_error(what + ": " + std::strerror(errno));
}

void SetCloseOnExec(int fd) {
  fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC);
}

std::string NameOf(const std::string& entry) {
  return entry.substr(0, entry.find('='));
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
    drop(NameOf(setting));
    result.push_back(setting);
  }
  for (const std::string& name : options.unsetEnvironment) {
    drop(name);
  }
  return result;
}

// The program's path: as given when it holds a slash (relative to the test's working
// directory, not the child's), else the first match in PATH.
std::string ProgramPath(const std::string& program) {
  if (program.find('/') != std::string::npos) {
    char here[4096];
    if (program[0] != '/' && getcwd(here, sizeof here) != nullptr) {
      return std::string(here) + "/" + program;
    }
    return program;
  }
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const std::string candidate = (folder.empty() ? "." : folder) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
  }
  return program;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& text : strings) {
    pointers.push_back(text.data());
  }
  pointers.push_back(nullptr);
  return pointers;
}

void AppendUtf8(std::string& text, uint32_t codepoint) {
  if (codepoint < 0x80) {
    text += static_cast<char>(codepoint);
  } else if (codepoint < 0x800) {
    text += static_cast<char>(0xC0 | (codepoint >> 6));
    text += static_cast<char>(0x80 | (codepoint & 0x3F));
  } else if (codepoint < 0x10000) {
    text += static_cast<char>(0xE0 | (codepoint >> 12));
    text += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (codepoint & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (codepoint >> 18));
    text += static_cast<char>(0x80 | ((codepoint >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (codepoint & 0x3F));
  }
}

// In the child between fork and exec: only async-signal-safe calls. Reports a failure's
// errno through `errorPipe` and exits.
[[noreturn]] void StartChild(int slave, int stdinFd, int errorPipe, const char* directory,
                             const char* program, char* const* argv, char* const* envp,
                             const std::vector<int>& ignored) {
  setsid();
  ioctl(slave, TIOCSCTTY, 0);
  dup2(stdinFd, STDIN_FILENO);
  dup2(slave, STDOUT_FILENO);
  dup2(slave, STDERR_FILENO);
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (int signal = 1; signal < NSIG; ++signal) {
    if (signal != SIGKILL && signal != SIGSTOP) {
      sigaction(signal, &action, nullptr);
    }
  }
  action.sa_handler = SIG_IGN;
  for (int signal : ignored) {
    sigaction(signal, &action, nullptr);
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  if (directory[0] == '\0' || chdir(directory) == 0) {
    execve(program, argv, envp);
  }
  const int error = errno;
  ssize_t ignoredResult = write(errorPipe, &error, sizeof error);
  (void)ignoredResult;
  _exit(127);
}

}  // namespace

Session::Session(const SessionOptions& options) : columns_(options.columns), rows_(options.rows) {
  if (options.arguments.empty()) {
    throw std::runtime_error("pty::Session needs a program to start");
  }
  // A child that has closed its stdin must not kill the test with SIGPIPE.
  std::signal(SIGPIPE, SIG_IGN);

  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns_);
  size.ws_row = static_cast<unsigned short>(rows_);
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
    throw SystemError("openpty");
  }
  SetCloseOnExec(master_);
  SetCloseOnExec(slave_);
  termios settings{};
  tcgetattr(slave_, &settings);
#ifdef IUTF8
  settings.c_iflag |= IUTF8;  // as a shell in a UTF-8 locale leaves it
#endif
  tcsetattr(slave_, TCSANOW, &settings);
  tcgetattr(slave_, &initialSettings_);

  vterm_ = vterm_new(rows_, columns_);
  vterm_set_utf8(vterm_, 1);
  vterm_output_set_callback(vterm_, &Session::OnVtermOutput, this);
  // libvterm's keyboard functions need the screen layer obtained and reset first.
  screen_ = vterm_obtain_screen(vterm_);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
  if (!options.screenBefore.empty()) {
    vterm_input_write(vterm_, options.screenBefore.data(), options.screenBefore.size());
  }

  int stdinFd = slave_;
  int stdinPipe[2] = {-1, -1};
  if (options.input == InputKind::kPipe) {
    if (pipe(stdinPipe) != 0) {
      throw SystemError("pipe");
    }
    SetCloseOnExec(stdinPipe[0]);
    SetCloseOnExec(stdinPipe[1]);
    stdinFd = stdinPipe[0];
    inputPipe_ = stdinPipe[1];
  }
  int errorPipe[2];
  if (pipe(errorPipe) != 0) {
    throw SystemError("pipe");
  }
  SetCloseOnExec(errorPipe[0]);
  SetCloseOnExec(errorPipe[1]);

  // Everything the child needs is prepared before fork: it may not allocate afterwards.
  std::vector<std::string> arguments = options.arguments;
  const std::string program = ProgramPath(arguments.front());
  std::vector<std::string> environment = ChildEnvironment(options);
  std::vector<char*> argv = Pointers(arguments);
  std::vector<char*> envp = Pointers(environment);

  pid_ = fork();
  if (pid_ < 0) {
    throw SystemError("fork");
  }
  if (pid_ == 0) {
    StartChild(slave_, stdinFd, errorPipe[1], options.workingDirectory.c_str(), program.c_str(),
               argv.data(), envp.data(), options.ignoredSignals);
  }
  close(errorPipe[1]);
  if (stdinPipe[0] >= 0) {
    close(stdinPipe[0]);
  }
  int error = 0;
  ssize_t got;
  do {
    got = read(errorPipe[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  close(errorPipe[0]);
  if (got == static_cast<ssize_t>(sizeof error)) {
    Reap(true);
    errno = error;
    throw SystemError("cannot start " + program);
  }
}

Session::~Session() {
  if (!ended_) {
    kill(pid_, SIGKILL);
    Reap(true);
  }
  if (inputPipe_ >= 0) {
    close(inputPipe_);
  }
  if (master_ >= 0) {
    close(master_);
  }
  close(slave_);
  vterm_free(vterm_);
}

void Session::WriteInput(const char* bytes, std::size_t length) {
  const int fd = inputPipe_ >= 0 ? inputPipe_ : master_;
  while (length > 0 && fd >= 0) {
    const ssize_t written = write(fd, bytes, length);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return;  // the child has gone or closed its input
    }
    bytes += written;
    length -= static_cast<std::size_t>(written);
  }
}

void Session::OnVtermOutput(const char* bytes, std::size_t length, void* session) {
  static_cast<Session*>(session)->WriteInput(bytes, length);
}

void Session::Send(std::string_view bytes) {
  WriteInput(bytes.data(), bytes.size());
}

void Session::SendKey(VTermKey key, VTermModifier modifiers) {
  vterm_keyboard_key(vterm_, key, modifiers);
}

void Session::SendFunctionKey(int number, VTermModifier modifiers) {
  SendKey(static_cast<VTermKey>(VTERM_KEY_FUNCTION(number)), modifiers);
}

void Session::CloseInput() {
  if (inputPipe_ >= 0) {
    close(inputPipe_);
    inputPipe_ = -1;
  }
}

void Session::HangUp() {
  if (master_ >= 0) {
    close(master_);
    master_ = -1;
  }
}

void Session::Signal(int signal) {
  if (!ended_) {
    kill(pid_, signal);
  }
}

bool Session::ReadOutput(int timeoutMs) {
  if (master_ < 0) {
    return false;
  }
  pollfd ready{master_, POLLIN, 0};
  const int polled = poll(&ready, 1, timeoutMs);
  if (polled <= 0 || (ready.revents & POLLIN) == 0) {
    return false;
  }
  char buffer[4096];
  const ssize_t got = read(master_, buffer, sizeof buffer);
  if (got <= 0) {
    return false;
  }
  output_.append(buffer, static_cast<std::size_t>(got));
  vterm_input_write(vterm_, buffer, static_cast<std::size_t>(got));
  return true;
}

void Session::Update() {
  while (ReadOutput(0)) {
  }
}

bool Session::WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  Update();
  while (!done()) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      return false;
    }
    // Once the child has ended nothing new can arrive but what is already buffered.
    const int slice = Running() ? static_cast<int>(std::min<long long>(left, 50)) : 0;
    if (!ReadOutput(slice) && !Running()) {
      Update();
      return done();
    }
    Update();
  }
  return true;
}

bool Session::WaitForText(std::string_view text, std::chrono::milliseconds timeout) {
  return WaitUntil(
      [&] {
        for (int row = 1; row <= rows_; ++row) {
          if (Row(row).find(text) != std::string::npos) {
            return true;
          }
        }
        return false;
      },
      timeout);
}

bool Session::WaitForRow(int row, std::string_view text, std::chrono::milliseconds timeout) {
  return WaitUntil([&] { return Row(row).find(text) != std::string::npos; }, timeout);
}

bool Session::WaitForOutput(std::chrono::milliseconds timeout) {
  return WaitUntil([&] { return !output_.empty(); }, timeout);
}

std::string Session::Row(int row) const {
  std::string text;
  VTermPos position{row - 1, 0};
  while (position.col < columns_) {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, position, &cell);
    if (cell.chars[0] == 0) {
      text += ' ';
    } else {
      for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
        AppendUtf8(text, cell.chars[i]);
      }
    }
    position.col += cell.width > 1 ? cell.width : 1;
  }
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string Session::Screen() const {
  std::ostringstream screen;
  for (int row = 1; row <= rows_; ++row) {
    screen << (row < 10 ? " " : "") << row << " |" << Row(row) << "\n";
  }
  const Cursor cursor = CursorAt();
  screen << "cursor at column " << cursor.column << ", row " << cursor.row << "\n";
  return screen.str();
}

Cursor Session::CursorAt() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  return Cursor{position.col + 1, position.row + 1};
}

bool Session::Reap(bool block) {
  if (ended_) {
    return true;
  }
  int raw = 0;
  pid_t got;
  do {
    got = waitpid(pid_, &raw, block ? 0 : WNOHANG);
  } while (got < 0 && errno == EINTR);
  if (got != pid_) {
    return false;
  }
  ended_ = true;
  status_.exited = WIFEXITED(raw);
  status_.code = status_.exited ? WEXITSTATUS(raw) : 0;
  status_.signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
  return true;
}

bool Session::Running() {
  return !Reap(false);
}

bool Session::WaitForExit(std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  while (Running()) {
    if (Clock::now() >= deadline) {
      return false;
    }
    ReadOutput(kExitCheckMs);
  }
  Update();
  return true;
}

termios Session::Settings() const {
  termios settings{};
  tcgetattr(slave_, &settings);
  return settings;
}

std::string Describe(const ExitStatus& status) {
  if (status.exited) {
    return "exit status " + std::to_string(status.code);
  }
  const char* name = strsignal(status.signal);
  return "killed by signal " + std::to_string(status.signal) + " (" + (name ? name : "?") + ")";
}

bool SameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

std::string DescribeSettings(const termios& settings) {
  struct Flag {
    const char* name;
    tcflag_t termios::*field;
    tcflag_t bit;
  };
  static const Flag kFlags[] = {
      {"icanon", &termios::c_lflag, ICANON}, {"echo", &termios::c_lflag, ECHO},
      {"isig", &termios::c_lflag, ISIG},     {"iexten", &termios::c_lflag, IEXTEN},
      {"icrnl", &termios::c_iflag, ICRNL},   {"ixon", &termios::c_iflag, IXON},
      {"inlcr", &termios::c_iflag, INLCR},   {"igncr", &termios::c_iflag, IGNCR},
      {"istrip", &termios::c_iflag, ISTRIP}, {"brkint", &termios::c_iflag, BRKINT},
      {"opost", &termios::c_oflag, OPOST},   {"onlcr", &termios::c_oflag, ONLCR},
  };
  std::string text;
  for (const Flag& flag : kFlags) {
    text += (settings.*flag.field & flag.bit) ? "" : "-";
    text += flag.name;
    text += ' ';
  }
  text += "min=" + std::to_string(settings.c_cc[VMIN]) +
          " time=" + std::to_string(settings.c_cc[VTIME]);
  return text;
}

}  // namespace pty
