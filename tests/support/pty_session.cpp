// The pseudo-terminal session: the terminal, the child, and libvterm fed with what it writes.
#include "support/pty_session.h"

#include "support/pty_child.h"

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

namespace pty {
namespace {

using Clock = std::chrono::steady_clock;

// Slices of a wait in which the child's end is checked while no output arrives.
constexpr int kExitCheckMs = 5;

// Reads errno, so it has to be called before any cleanup that could change it.
std::runtime_error SystemError(const std::string& what) {
  return std::runtime_error(what + ": " + std::strerror(errno));
}

// Closes `fd` unless it is -1, and marks it closed.
void CloseIfOpen(int& fd) {
  if (fd >= 0) {
    close(fd);
    fd = -1;
  }
}

// Without this the started program would inherit the descriptors, and a spare copy of a pipe's
// write end would keep its reader from seeing end of file.
void SetCloseOnExec(int fd) {
  fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC);
}

}  // namespace

// The codepoint's size picks a form of one to four bytes: the lead byte holds the high bits and
// each byte after it six more. U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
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

Session::Session(const SessionOptions& options) : columns_(options.columns), rows_(options.rows) {
  if (options.arguments.empty()) {
    throw std::runtime_error("pty::Session needs a program to start");
  }
  // A child that has closed its stdin must not kill the test with SIGPIPE.
  std::signal(SIGPIPE, SIG_IGN);
  // A session that cannot start gives back the terminal, pipes and screen it has taken.
  try {
    Start(options);
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so the release has to be
    // done here.
    Release();
    throw;
  }
}

// Builds the terminal, the emulator, the pipes and then the child. What goes into a member is
// found by Release if a later step throws; pipe ends held only in locals are unknown to it and
// have to be closed here.
void Session::Start(const SessionOptions& options) {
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
  // Read back after the change above, so IUTF8 belongs to the settings a later comparison starts
  // from.
  tcgetattr(slave_, &initialSettings_);

  vterm_ = vterm_new(rows_, columns_);
  vterm_set_utf8(vterm_, 1);
  // Both the keys libvterm encodes and its replies to the child's queries come out through this
  // callback, and so reach the child as input.
  vterm_output_set_callback(vterm_, &Session::OnVtermOutput, this);
  // libvterm's keyboard functions need the screen layer obtained and reset first.
  screen_ = vterm_obtain_screen(vterm_);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
  // Static because libvterm keeps the pointer to this table, not a copy of it.
  static const VTermScreenCallbacks kCallbacks = [] {
    VTermScreenCallbacks callbacks{};
    callbacks.settermprop = &Session::OnVtermProperty;
    return callbacks;
  }();
  vterm_screen_set_callbacks(screen_, &kCallbacks, this);
  takesSizeRequests_ = options.takesSizeRequests;
  if (!options.screenBefore.empty()) {
    // Goes straight to the emulator and not into output_, so Output holds only what was read from
    // the terminal.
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
  // Tells a started program from a failed start. A successful exec closes the child's write end,
  // which is close-on-exec, and the read below meets end of file; a failure sends an errno
  // instead. The constructor thus returns only once the outcome is known.
  int errorPipe[2];
  if (pipe(errorPipe) != 0) {
    CloseIfOpen(stdinPipe[0]);
    throw SystemError("pipe");
  }
  SetCloseOnExec(errorPipe[0]);
  SetCloseOnExec(errorPipe[1]);

  // Everything the child needs is prepared before fork: it may not allocate afterwards.
  std::vector<std::string> arguments = options.arguments;
  const std::string program = ProgramPath(arguments.front());
  std::vector<std::string> environment = ChildEnvironment(options);
  // Both arrays point into the strings of `arguments` and `environment`, so neither vector may
  // change between here and the fork.
  std::vector<char*> argv = Pointers(arguments);
  std::vector<char*> envp = Pointers(environment);

  pid_ = fork();
  if (pid_ < 0) {
    const std::runtime_error error = SystemError("fork");
    CloseIfOpen(stdinPipe[0]);
    close(errorPipe[0]);
    close(errorPipe[1]);
    throw error;
  }
  if (pid_ == 0) {
    StartChild(ChildStart{slave_, stdinFd, errorPipe[1], options.workingDirectory.c_str(),
                          program.c_str(), argv.data(), envp.data(), &options.ignoredSignals});
  }
  // The parent's own copy of the write end must go before the read, or end of file would never
  // come.
  close(errorPipe[1]);
  CloseIfOpen(stdinPipe[0]);
  int error = 0;
  ssize_t got;
  do {
    got = read(errorPipe[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  close(errorPipe[0]);
  // A whole int is the child's errno. The child is reaped first, so Release will not kill it
  // again, and errno is set afterwards because waitpid may have changed it and SystemError reads
  // it.
  if (got == static_cast<ssize_t>(sizeof error)) {
    Reap(true);
    errno = error;
    throw SystemError("cannot start " + program);
  }
}

Session::~Session() {
  Release();
}

// Can run after Start has stopped at any step: what was not made yet is still -1 or null and is
// skipped. The child is killed and reaped before its terminal is closed.
void Session::Release() {
  if (pid_ > 0 && !ended_) {
    kill(pid_, SIGKILL);
    Reap(true);
  }
  CloseIfOpen(inputPipe_);
  CloseIfOpen(master_);
  CloseIfOpen(slave_);
  if (vterm_ != nullptr) {
    vterm_free(vterm_);
    vterm_ = nullptr;
  }
}

void Session::WriteInput(const char* bytes, std::size_t length) {
  // While the pipe is open the bytes go into it. Otherwise they go to the master side, where the
  // terminal treats them as typed, with echo and signal characters at work.
  const int fd = inputPipe_ >= 0 ? inputPipe_ : master_;
  while (length > 0 && fd >= 0) {
    const ssize_t written = write(fd, bytes, length);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return;  // the child has gone or closed its input
    }
    // One write may take only part of the bytes, so the loop goes on from where it stopped.
    bytes += written;
    length -= static_cast<std::size_t>(written);
  }
}

void Session::OnVtermOutput(const char* bytes, std::size_t length, void* session) {
  static_cast<Session*>(session)->WriteInput(bytes, length);
}

int Session::OnVtermProperty(VTermProp property, VTermValue* value, void* session) {
  if (property == VTERM_PROP_CURSORVISIBLE) {
    static_cast<Session*>(session)->cursorVisible_ = value->boolean != 0;
  }
  return 1;
}

void Session::Resize(int columns, int rows, bool blanks) {
  // Output that has already arrived was written for the old size, so it is laid out before the
  // change.
  Update();
  TakeSize(columns, rows, blanks);
}

// Shared by Resize and Feed. It must not read output itself, since Feed calls it halfway through
// giving output_ to the emulator.
void Session::TakeSize(int columns, int rows, bool blanks) {
  columns_ = columns;
  rows_ = rows;
  vterm_set_size(vterm_, rows, columns);
  if (blanks) {
    // Cursor home, then erase the whole screen; only the emulator gets this, and the child sees
    // nothing of it.
    const std::string_view clear = "\x1b[H\x1b[2J";
    vterm_input_write(vterm_, clear.data(), clear.size());
  }
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  // Comes last because it raises SIGWINCH: when the child's redraw is read, the emulator already
  // has the new size.
  ioctl(master_, TIOCSWINSZ, &size);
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
  CloseIfOpen(inputPipe_);
}

void Session::HangUp() {
  CloseIfOpen(master_);
}

void Session::Signal(int signal) {
  // Once the child is reaped its pid may belong to another process, so nothing is sent then.
  if (!ended_) {
    kill(pid_, signal);
  }
}

std::string WrittenText(const std::string& output) {
  constexpr char kEscape = '\x1b';
  std::string text;
  std::size_t at = 0;
  while (at < output.size()) {
    if (output[at] != kEscape) {
      text += output[at++];
      continue;
    }
    ++at;
    if (at < output.size() && output[at] == '[') {
      // A control sequence: parameters and intermediates, then one final byte of @ to ~.
      ++at;
      // For "a", ESC, "[?25l", "b" this skips "?25" and stops at "l", which the step below drops,
      // so the text is "ab".
      while (at < output.size() && (output[at] < '@' || output[at] > '~')) {
        ++at;
      }
    }
    ++at;  // the final byte, or the one character after a lone escape
  }
  return text;
}

bool EndsShowingTheCursor(const std::string& output) {
  const std::string_view show = "\x1b[?25h";
  // The size is checked first because the subtraction would wrap round for an output shorter than
  // the sequence.
  return output.size() >= show.size() &&
         output.compare(output.size() - show.size(), show.size(), show) == 0;
}

std::size_t WholeCharactersEnd(const std::string& bytes, std::size_t from) {
  // Moves back over continuation bytes (10xxxxxx) until the byte just before `lead` is the last
  // character's first byte.
  std::size_t lead = bytes.size();
  // A UTF-8 character is at most four bytes: its lead byte, if cut short, is among the last three.
  while (lead > from && bytes.size() - lead < 3 &&
         (static_cast<unsigned char>(bytes[lead - 1]) & 0xC0) == 0x80) {
    --lead;
  }
  // There is no lead byte after `from`, so there is no character to wait for and everything is
  // passed on.
  if (lead == from) {
    return bytes.size();
  }
  const auto first = static_cast<unsigned char>(bytes[lead - 1]);
  const std::size_t length = first >= 0xF8   ? 1
                             : first >= 0xF0 ? 4
                             : first >= 0xE0 ? 3
                             : first >= 0xC0 ? 2
                                             : 1;
  // With only E2 82 of a three-byte character, `lead` is 1 and 2 bytes are fewer than 3, so the
  // end is 0 and both wait. Once AC follows, 3 bytes are enough and the end is 3.
  return bytes.size() - (lead - 1) < length ? lead - 1 : bytes.size();
}

// True only when bytes were added. Since the session keeps slave_ open, the child's end does not
// show here as a hang-up; the waiting methods ask Running for that.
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
  // Output is only ever appended, so fed_ and offsets a test has noted stay valid.
  output_.append(buffer, static_cast<std::size_t>(got));
  // A terminal keeps a character cut between two reads until its rest comes; this emulator
  // would show each part as a bad character, so it is given whole characters only.
  Feed(WholeCharactersEnd(output_, fed_));
  return true;
}

namespace {

// The window-size request at `at` (CSI 8 ; rows ; cols t): its end and size, or an end of 0
// when the bytes there are none, and npos when they may still become one.
struct SizeRequest {
  std::size_t end;
  int columns;
  int rows;
};

// The request names rows before columns, so the numbers are swapped on return: ESC "[8;30;100t"
// gives 100 columns and 30 rows. Cut off after "30" it gives npos, and ESC "[8;;" gives 0 because
// a number has no digits.
SizeRequest ParseSizeRequest(const std::string& bytes, std::size_t at) {
  const std::string start = "\x1b[8;";
  const std::size_t have = bytes.size() - at;
  if (bytes.compare(at, start.size(), start) != 0) {
    // Too few bytes to hold the opening, but all of them match it, so the next read may complete
    // it.
    const bool mayBecomeOne = have < start.size() && bytes.compare(at, have, start, 0, have) == 0;
    return {mayBecomeOne ? std::string::npos : 0, 0, 0};
  }
  int numbers[2] = {0, 0};
  std::size_t i = at + start.size();
  for (int n = 0; n < 2; ++n) {
    const std::size_t digits = i;
    while (i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9') {
      numbers[n] = numbers[n] * 10 + (bytes[i++] - '0');
    }
    if (i == bytes.size()) {
      return {std::string::npos, 0, 0};
    }
    if (i == digits || bytes[i] != (n == 0 ? ';' : 't')) {
      return {0, 0, 0};
    }
    ++i;
  }
  return {i, numbers[1], numbers[0]};
}

}  // namespace

// Goes from one escape to the next, so that the emulator has received everything up to and
// including a request before its size changes.
void Session::Feed(std::size_t end) {
  while (takesSizeRequests_ && fed_ < end) {
    const std::size_t at = output_.find('\x1b', fed_);
    if (at == std::string::npos || at >= end) {
      break;
    }
    const SizeRequest request = ParseSizeRequest(output_, at);
    if (request.end == std::string::npos) {
      // fed_ will stop at this escape, and the next read has the request parsed again from its
      // start.
      end = at;  // the rest of it has not come yet
      break;
    }
    // An escape that opens no request is passed on alone, which moves the next search past it.
    // libvterm keeps its state between writes, so a sequence may be split this way.
    const std::size_t upTo = request.end == 0 ? at + 1 : request.end;
    vterm_input_write(vterm_, output_.data() + fed_, upTo - fed_);
    fed_ = upTo;
    if (request.end != 0) {
      TakeSize(request.columns, request.rows, false);
    }
  }
  vterm_input_write(vterm_, output_.data() + fed_, end - fed_);
  fed_ = end;
}

// Searches all the output afresh and does not depend on takesSizeRequests_, so requests the
// terminal ignored are listed too. Malformed or unfinished ones are left out.
std::vector<std::pair<int, int>> Session::SizeRequests() const {
  std::vector<std::pair<int, int>> requests;
  for (std::size_t at = output_.find("\x1b[8;"); at != std::string::npos;
       at = output_.find("\x1b[8;", at + 1)) {
    const SizeRequest request = ParseSizeRequest(output_, at);
    if (request.end != 0 && request.end != std::string::npos) {
      requests.emplace_back(request.columns, request.rows);
    }
  }
  return requests;
}

void Session::Update() {
  while (ReadOutput(0)) {
  }
}

bool Session::WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  Update();
  // The condition is tested before the time left, so one that already holds succeeds even with a
  // timeout of zero.
  while (!done()) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      return false;
    }
    // Once the child has ended nothing new can arrive but what is already buffered.
    const int slice = Running() ? static_cast<int>(std::min<long long>(left, 50)) : 0;
    // The child has ended and nothing was read, but it may have written between that read and its
    // end. One more drain picks this up, and `done` then decides without waiting for the timeout.
    if (!ReadOutput(slice) && !Running()) {
      Update();
      return done();
    }
    Update();
  }
  return true;
}

bool Session::WaitForKeyRead(std::chrono::milliseconds timeout) {
  return WaitUntil(
      [&] {
        const termios settings = Settings();
        // A change of settings brings no output to wake the wait; it is noticed because WaitUntil
        // tests again after at most 50 ms of silence.
        return (settings.c_lflag & ISIG) == 0 || settings.c_cc[VINTR] == _POSIX_VDISABLE;
      },
      timeout);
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
    // A cell never written holds no character; it counts as a blank so that the text after it
    // keeps its column.
    if (cell.chars[0] == 0) {
      text += ' ';
    } else {
      // A cell may hold a base character and combining marks, ended by a zero unless the array is
      // full.
      for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
        AppendUtf8(text, cell.chars[i]);
      }
    }
    // A double-width character takes two cells, and stepping by its width keeps the second from
    // adding a stray blank.
    position.col += cell.width > 1 ? cell.width : 1;
  }
  // On an all-blank row the search gives npos, and npos + 1 wraps to 0, so the whole text is
  // erased.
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

// Gives true once the child has ended and its status is stored. A pid can be reaped only once, so
// ended_ answers later calls without another waitpid.
bool Session::Reap(bool block) {
  if (ended_) {
    return true;
  }
  int raw = 0;
  pid_t got;
  do {
    got = waitpid(pid_, &raw, block ? 0 : WNOHANG);
  } while (got < 0 && errno == EINTR);
  // With WNOHANG a result of 0 means the child is still running.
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
    // Reading has to go on during the wait: a child whose terminal buffer is full would block in
    // its write and never end.
    ReadOutput(kExitCheckMs);
  }
  // Takes in what the child wrote just before it ended, which the loop may not have read.
  Update();
  return true;
}

termios Session::Settings() const {
  termios settings{};
  tcgetattr(slave_, &settings);
  return settings;
}

}  // namespace pty
