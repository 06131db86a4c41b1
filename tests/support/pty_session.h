// Drives a real program in a pseudo-terminal and reads its screen through libvterm, for
// end-to-end tests of what only a terminal shows: echo, typed-ahead keys, extended keys,
// signals, the terminal's settings after every kind of exit.
//
// Typical use from a gtest:
//
//   pty::SessionOptions options;
//   options.arguments = {kGamePath};
//   options.workingDirectory = kBuildDir;
//   pty::Session game(options);
//   ASSERT_TRUE(game.WaitForText("Your name")) << game.Screen();
//   game.Send("Ada\r");                       // bytes as typed on the keyboard
//   game.SendKey(VTERM_KEY_UP);               // a key, encoded by libvterm as xterm does
//   ASSERT_TRUE(game.WaitForRow(22, "Your bet")) << game.Screen();
//   EXPECT_EQ(game.Row(5), "You bet 10 on 7");
//   game.Send("\x1b");
//   ASSERT_TRUE(game.WaitForExit());
//   EXPECT_EQ(pty::Describe(game.Status()), "exit status 0");
//   EXPECT_TRUE(pty::SameSettings(game.Settings(), game.InitialSettings()));
//
// The child is its own session leader with the pty as its controlling terminal (so Ctrl+C
// sent as byte 3 raises SIGINT in it when its terminal has ISIG on), with every signal at
// its default disposition and none blocked. Its stdout and stderr are the pty; its stdin is
// the pty or, with InputKind::kPipe, a pipe that Send writes into and CloseInput closes.
//
// Output is read only inside the Wait* calls and Update(); Row, Screen, CursorAt and
// CursorVisible show the screen as of the last read. Every wait has a timeout (never a fixed sleep)
// and returns false when it runs out, so a test asserts on the result and prints Screen().
//
// A session leader in a pty is not stopped by a terminal SIGTSTP: test suspend and resume
// under a job-control shell (for example in tmux) instead.
#pragma once

#include <sys/types.h>
#include <termios.h>
#include <vterm.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pty {

// Generous enough for a loaded machine and sanitizer builds; only a hang runs it out.
inline constexpr std::chrono::milliseconds kDefaultTimeout{10000};

enum class InputKind {
  kTerminal,  // stdin is the pty, as when a player starts the program
  kPipe,      // stdin is a pipe: the program runs without a terminal to read keys from
};

struct SessionOptions {
  // The program and its arguments. A program name without a slash is looked up in PATH; a
  // relative path is taken from the test's working directory.
  std::vector<std::string> arguments;
  // The child's working directory; empty keeps the test's own.
  std::string workingDirectory;
  // "NAME=value" entries set on top of the test's environment (TERM is xterm-256color
  // unless set here), and names removed from it.
  std::vector<std::string> environment;
  std::vector<std::string> unsetEnvironment;
  int columns = 80;
  int rows = 25;
  InputKind input = InputKind::kTerminal;
  // Signals the child starts with ignored, as under nohup (SIGHUP) or a background job.
  std::vector<int> ignoredSignals;
  // Bytes shown on the screen before the child starts, as a shell would have left it.
  std::string screenBefore;
  // Whether the terminal takes the window-size request CSI 8 ; rows ; cols t, as some
  // terminal windows do: it takes the size asked for the moment it reads the request, as a
  // resize by the player would (what follows the request is shown at the new size).
  bool takesSizeRequests = false;
};

// `arguments` run by a shell that leads the session and keeps a hang-up's SIGHUP to itself, as
// a shell that passes it on to its jobs only later, or never, does. The shell catches the signal
// (a caught signal is back at its default in the program it starts) and ends with the
// program's status: 129 when SIGHUP ended it.
inline std::vector<std::string> UnderAShellKeepingSighup(
    const std::vector<std::string>& arguments) {
  std::vector<std::string> shell = {"/bin/sh", "-c", "trap : HUP; \"$@\"", "sh"};
  shell.insert(shell.end(), arguments.begin(), arguments.end());
  return shell;
}

struct ExitStatus {
  bool exited = false;  // true: ended by exit with `code`; false: ended by `signal`
  int code = 0;
  int signal = 0;
};

struct Cursor {
  int column;  // 1-based
  int row;
};

class Session {
 public:
  // Starts the program; throws std::runtime_error when it cannot be started.
  explicit Session(const SessionOptions& options);
  // Kills a child that is still running and reaps it.
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Input. Send gives bytes exactly as typed; SendKey lets libvterm encode a key (arrows,
  // function keys, Enter...) the way xterm sends it.
  void Send(std::string_view bytes);
  void SendKey(VTermKey key, VTermModifier modifiers = VTERM_MOD_NONE);
  void SendFunctionKey(int number, VTermModifier modifiers = VTERM_MOD_NONE);  // F1 is 1
  // With a pipe for stdin: closes it, so the child reads end of input.
  void CloseInput();
  // Closes the terminal's master side: the child's terminal hangs up (reads end, SIGHUP).
  // The screen stays as it was last read; Settings can no longer be read.
  void HangUp();
  void Signal(int signal);
  pid_t Pid() const { return pid_; }
  // Gives the terminal a new size, as a window resized by the player: what has arrived is
  // read first, then the emulated screen takes the size (keeping what fits, or blanking it all
  // when `blanks`, as some terminals do) and the child is told by SIGWINCH.
  void Resize(int columns, int rows, bool blanks = false);
  // The window-size requests the child has sent so far, in order, as columns x rows.
  std::vector<std::pair<int, int>> SizeRequests() const;

  // Waits until `done` holds, reading output meanwhile; false on timeout. `done` may read
  // Row, Screen, CursorAt and Output.
  bool WaitUntil(const std::function<bool()>& done,
                 std::chrono::milliseconds timeout = kDefaultTimeout);
  // Waits until some row (or row `row`, 1-based) contains `text`.
  bool WaitForText(std::string_view text, std::chrono::milliseconds timeout = kDefaultTimeout);
  bool WaitForRow(int row, std::string_view text,
                  std::chrono::milliseconds timeout = kDefaultTimeout);
  // Waits until the child reads a single key: the console lets Ctrl+C through as a key (no
  // ISIG, or no interrupt character) only then, so Ctrl+C sent before would still raise SIGINT.
  bool WaitForKeyRead(std::chrono::milliseconds timeout = kDefaultTimeout);
  // Waits until at least one byte of output has arrived.
  bool WaitForOutput(std::chrono::milliseconds timeout = kDefaultTimeout);
  // Reads whatever output is waiting, without waiting for more.
  void Update();

  // The screen as last read: a row (1-based) as UTF-8 without trailing blanks, every row
  // numbered for failure messages, the cursor, and every byte the child wrote so far.
  std::string Row(int row) const;
  std::string Screen() const;
  Cursor CursorAt() const;
  bool CursorVisible() const { return cursorVisible_; }
  const std::string& Output() const { return output_; }
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }

  // Waits for the child to end, reading its last output; false on timeout.
  bool WaitForExit(std::chrono::milliseconds timeout = kDefaultTimeout);
  bool Running();
  // How the child ended; only meaningful after WaitForExit returned true.
  ExitStatus Status() const { return status_; }

  // The terminal's settings now (readable after the child has ended, since the session
  // keeps the terminal open), and as they were when the child started.
  termios Settings() const;
  termios InitialSettings() const { return initialSettings_; }

 private:
  // The constructor's work past its checks, and the release of all it took, which the
  // destructor and a failed start share.
  void Start(const SessionOptions& options);
  void Release();
  bool ReadOutput(int timeoutMs);
  // Gives the emulator the output up to `end`, taking the size each request in it asks for.
  void Feed(std::size_t end);
  void TakeSize(int columns, int rows, bool blanks);
  bool Reap(bool block);
  void WriteInput(const char* bytes, std::size_t length);
  static void OnVtermOutput(const char* bytes, std::size_t length, void* session);
  static int OnVtermProperty(VTermProp property, VTermValue* value, void* session);

  int master_ = -1;
  int slave_ = -1;      // kept open so the terminal outlives the child
  int inputPipe_ = -1;  // write end of the child's stdin with InputKind::kPipe
  pid_t pid_ = -1;
  bool ended_ = false;
  ExitStatus status_;
  termios initialSettings_{};
  int columns_;
  int rows_;
  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
  std::string output_;
  std::size_t fed_ = 0;  // bytes of output_ given to the emulator
  bool cursorVisible_ = true;
  bool takesSizeRequests_ = false;
};

// Where the whole UTF-8 characters of `bytes` past `from` end: before a last character whose
// bytes have not all come yet, else at the end.
std::size_t WholeCharactersEnd(const std::string& bytes, std::size_t from);

// The text of `output` in the order written, its escape sequences left out: a program that
// waits between two writes shows and hides the cursor there, so texts written for keys typed
// one at a time stand together only in this.
std::string WrittenText(const std::string& output);

// Whether `output` ends by showing the cursor, as a program must leave the terminal. Only the
// bytes tell: libvterm shows the cursor again by itself when the alternate screen is left, so
// CursorVisible after such an end says nothing of what the program sent.
bool EndsShowingTheCursor(const std::string& output);

// Appends the UTF-8 form of `codepoint` to `text`.
void AppendUtf8(std::string& text, uint32_t codepoint);

// "exit status N" or "killed by signal N (NAME)", for assertions and messages.
std::string Describe(const ExitStatus& status);

// Whether two sets of terminal settings have the same flags and control characters, and
// the flags of one spelled out (icanon -echo ...) for failure messages.
bool SameSettings(const termios& a, const termios& b);
std::string DescribeSettings(const termios& settings);

}  // namespace pty
