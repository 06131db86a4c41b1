// The one owner of the terminal's mode: taken over once in OpenConsole for the whole run,
// switched only for Ctrl+C and Ctrl+\ at ReadKey, and given back on every way out. The escape
// sequences it sends (alternate screen, scrolling rows, cursor) are listed with every other
// one in console/escape_codes.h.
#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/console.h"
#include "console/escape_codes.h"
#include "console/posix/posix_console.h"
#include "console/size_message.h"

namespace posix_console {
namespace {

// Written once in OpenConsole, before any handler that reads them is installed.
bool gInputIsTerminal = false;
bool gOutputIsTerminal = false;
termios gSavedMode;  // as the terminal was found
termios gGameMode;   // for the whole run: no echo, no line editing, signals from keys
termios gKeyMode;    // while ReadKey waits: the same, with Ctrl+C and Ctrl+\ as keys

// What is in force now; read by the signal handlers.
volatile sig_atomic_t gModeApplied = 0;
volatile sig_atomic_t gAlternateScreen = 0;
volatile sig_atomic_t gBreakKeysAsKeys = 0;
volatile sig_atomic_t gEnded = 0;

void WriteConstant(const char* text) {
  WriteTerminal(text, std::strlen(text));
}

void ApplyMode(const termios& mode) {
  // TCSANOW: keys typed ahead wait in the kernel's queue and must survive every switch,
  // which TCSAFLUSH would throw away.
  tcsetattr(STDIN_FILENO, TCSANOW, &mode);
}

termios MakeGameMode(const termios& saved) {
  termios mode = saved;
  mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  mode.c_lflag |= ISIG;
  mode.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP | INPCK | BRKINT);
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  return mode;
}

void RestoreAtExit() {
  gEnded = 1;
  GiveBackTheSize();
  RestoreTerminal();
}

void WriteToStderr(const std::string& text) {
  const ssize_t ignored = write(STDERR_FILENO, text.data(), text.size());
  (void)ignored;  // nowhere left to tell
}

// Without a standard input to read keys from (closed, open for writing only, a folder), the
// game could only flash its title and end: say so before anything is drawn.
void RefuseUnreadableInput() {
  const int flags = fcntl(STDIN_FILENO, F_GETFL);
  struct stat input {};
  int error = 0;
  if (flags < 0 || (flags & O_ACCMODE) == O_WRONLY) {
    error = EBADF;
  } else if (fstat(STDIN_FILENO, &input) == 0 && S_ISDIR(input.st_mode)) {
    error = EISDIR;
  }
  if (error != 0) {
    EndForUnreadableInput(error);  // nothing is drawn or set yet, so nothing is given back
  }
}

// The game places the cursor, which a terminal of unknown type, or a dumb one (as in an
// editor's shell buffer), cannot be trusted to do: say so before anything is drawn. Any other
// type is taken to understand the few VT100 sequences the game sends.
void RefuseUndrivableTerminal(const char* type) {
  const std::string name = type == nullptr ? "" : type;
  if (!name.empty() && name != "dumb" && name.rfind("dumb-", 0) != 0) {
    return;
  }
  WriteToStderr(name.empty()
                    ? "tumblebet: TERM is not set, so the terminal's type is unknown; the game "
                      "needs a terminal that can place the cursor, such as xterm\n"
                    : "tumblebet: a terminal of type \"" + name +
                          "\" cannot place the cursor, which the game needs; set TERM to the "
                          "terminal's real type\n");
  std::exit(1);
}

}  // namespace

bool InputIsTerminal() {
  return gInputIsTerminal;
}

bool OutputIsTerminal() {
  return gOutputIsTerminal;
}

void SetBreakKeysAsKeys(bool asKeys) {
  if (!gInputIsTerminal || gBreakKeysAsKeys == static_cast<sig_atomic_t>(asKeys)) {
    return;
  }
  gBreakKeysAsKeys = asKeys;
  ApplyMode(asKeys ? gKeyMode : gGameMode);
}

void RestoreTerminal() {
  if (gAlternateScreen) {
    gAlternateScreen = 0;
    // In one write: under a launcher the shell may write its own lines as soon as the game
    // stops, and none of them must fall between these.
    char bytes[sizeof kScrollAllRows + sizeof kLastRowStart + 2 + sizeof kLeaveAlternateScreen +
               sizeof kShowCursor];
    std::size_t length = 0;
    const auto append = [&bytes, &length](const char* text) {
      const std::size_t size = std::strlen(text);
      std::memcpy(bytes + length, text, size);
      length += size;
    };
    append(kScrollAllRows);  // which homes the cursor
    // A terminal without an alternate screen keeps the game's last screen: the shell goes on
    // below it, on the last row, or under it when that row holds text. Leaving the alternate
    // screen puts the shell's own cursor back, wherever this one was.
    append(kLastRowStart);
    if (!LastRowIsBlank()) {
      append("\r\n");
    }
    append(kLeaveAlternateScreen);
    append(kShowCursor);
    WriteTerminal(bytes, length);
  }
  if (gModeApplied) {
    gModeApplied = 0;
    ApplyMode(gSavedMode);
  }
}

void ResumeTerminal() {
  if (gEnded) {
    return;
  }
  if (gInputIsTerminal) {
    gModeApplied = 1;  // first, so that a signal from here on gives the terminal back
    ApplyMode(gBreakKeysAsKeys ? gKeyMode : gGameMode);
  }
  if (gOutputIsTerminal) {
    gAlternateScreen = 1;
    WriteConstant(kEnterAlternateScreen);
    WriteConstant(kScrollGameRows);
  }
}

}  // namespace posix_console

using namespace posix_console;

void OpenConsole() {
  RefuseUnreadableInput();
  gInputIsTerminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &gSavedMode) == 0;
  gOutputIsTerminal = isatty(STDOUT_FILENO);
  if (gOutputIsTerminal) {
    RefuseUndrivableTerminal(std::getenv("TERM"));
  }
  InstallOutput();
  if (!gInputIsTerminal && !gOutputIsTerminal) {
    return;  // nothing to give back
  }
  if (gInputIsTerminal) {
    gGameMode = MakeGameMode(gSavedMode);
    // The terminal still raises the suspend key's signal at a key prompt, so Ctrl+Z stops
    // the game there as anywhere else; only the keys that would end it arrive as keys.
    gKeyMode = gGameMode;
    gKeyMode.c_cc[VINTR] = _POSIX_VDISABLE;
    gKeyMode.c_cc[VQUIT] = _POSIX_VDISABLE;
  }
  // The way back is in place before the terminal is touched.
  std::atexit(RestoreAtExit);
  if (gOutputIsTerminal) {
    const char* type = std::getenv("TERM");
    WatchTerminalSize(TakesWindowSizeRequests(type == nullptr ? "" : type));
  }
  InstallSignalHandlers();
  ResumeTerminal();
  if (gOutputIsTerminal) {
    termios output{};
    NoteLineFeedReturns(tcgetattr(STDOUT_FILENO, &output) == 0 && (output.c_oflag & OPOST) != 0 &&
                        (output.c_oflag & ONLCR) != 0);
    ClearTerminal();
    ShowCursorForInput(false);  // until the first prompt
  }
}

namespace posix_console {

namespace {

[[noreturn]] void EndWithMessage(const std::string& message) {
  gEnded = 1;
  GiveBackTheSize();
  RestoreTerminal();  // on the main screen, where the line below stays
  WriteToStderr(message);
  std::exit(1);
}

}  // namespace

void EndForFailedOutput(int error) {
  if (gOutputIsTerminal && error == EIO) {
    EndForHangUp();  // the player has gone
  }
  EndWithMessage(std::string("tumblebet: cannot write to the terminal: ") + std::strerror(error) +
                 "\n");
}

void EndForUnreadableInput(int error) {
  EndWithMessage(std::string("tumblebet: cannot read the keys from standard input: ") +
                 std::strerror(error) + "\n");
}

}  // namespace posix_console

void EndProgram() {
  std::exit(0);
}
