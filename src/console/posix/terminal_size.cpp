// The size rule on a terminal: whenever the terminal is resized (SIGWINCH), or taken back
// after a stop, its size is looked at again. Smaller than 80x25, a short message stands in the
// game's place and the game is held at its next output or read until the terminal is large
// enough, its typed keys left unread in the kernel's queue; then, and after any resize of a
// terminal large enough, the game's screen is drawn again from the copy.
//
// A pause goes on to its deadline meanwhile and a cue plays to its end, since neither draws
// anything; a resize during a cue is acted on when the cue has ended. The handlers only set a
// flag and wake the game through a pipe; the work is done here, outside them.
//
// Where the terminal's type says it takes the window-size request, a terminal found too small
// is first asked, once for each time it is found so, to grow to at least 80x25; the message
// comes only when it has not grown within a moment. A size the game asked for and got is
// given back at the end, if the window still has it.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "console/escape_codes.h"
#include "console/posix/posix_console.h"
#include "console/size_message.h"

namespace posix_console {
namespace {

bool gWatching = false;   // on a terminal only
int gWake[2] = {-1, -1};  // written by the handlers, so that a wait for keys or for the size
                          // ends
volatile sig_atomic_t gResized = 0;
volatile sig_atomic_t gCheckDue = 1;  // the size may have changed unseen: at the start, on
                                      // resuming
volatile sig_atomic_t gShowingMessage = 0;
int gShownColumns = 0;  // the size the message on screen names
int gShownRows = 0;

// How long a terminal asked to grow may take to do so before the message is drawn.
constexpr int kGrowWaitMs = 300;
bool gMayAsk = false;  // the terminal's type takes the request
bool gAsked = false;   // since it was last found large enough
// The size the game asked for and got, and the one the window had before: read at the end,
// by a handler too.
volatile sig_atomic_t gGranted = 0;
volatile sig_atomic_t gGrantedColumns = 0;
volatile sig_atomic_t gGrantedRows = 0;
volatile sig_atomic_t gBeforeColumns = 0;
volatile sig_atomic_t gBeforeRows = 0;

void Wake() {
  if (gWake[1] >= 0) {
    const char byte = 0;
    const ssize_t ignored = write(gWake[1], &byte, 1);  // a full pipe wakes all the same
    (void)ignored;
  }
}

// Kept clear of stdin, stdout and stderr even when one of them was closed at the start.
int MoveAbove2(int fd) {
  if (fd > STDERR_FILENO) {
    return fd;
  }
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  close(fd);
  return moved;
}

bool OpenWakePipe() {
  int ends[2];
  if (pipe(ends) != 0) {
    return false;
  }
  for (int i = 0; i < 2; ++i) {
    gWake[i] = MoveAbove2(ends[i]);
    if (gWake[i] >= 0) {
      fcntl(gWake[i], F_SETFD, FD_CLOEXEC);
      fcntl(gWake[i], F_SETFL, fcntl(gWake[i], F_GETFL) | O_NONBLOCK);
    }
  }
  return gWake[0] >= 0 && gWake[1] >= 0;
}

struct Size {
  int columns;
  int rows;
};

// 0 by 0 when the terminal does not say.
Size TerminalSize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) {
    return Size{0, 0};
  }
  return Size{size.ws_col, size.ws_row};
}

// Asks the terminal to grow, and gives whether it did within kGrowWaitMs. Input is not read
// meanwhile; a resume that wakes the wait is left for the next look at the size.
bool AskToGrow(const Size& size) {
  const ScreenSize asked = SizeToAskFor(ScreenSize{size.columns, size.rows});
  char request[kMaxCursorMove];
  WriteTerminal(request, FormatWindowSizeRequest(request, asked.columns, asked.rows));
  const std::int64_t deadline = MonotonicNanoseconds() + std::int64_t{kGrowWaitMs} * 1000000;
  for (;;) {
    const int timeoutMs = PollTimeoutTo(deadline);
    if (timeoutMs == 0) {
      return false;
    }
    pollfd wake{gWake[0], POLLIN, 0};
    const int ready = poll(&wake, 1, timeoutMs);
    if (ready == 0 || (ready < 0 && errno != EINTR)) {
      return false;
    }
    DrainWake();
    gResized = 0;  // the size is looked at here, and again by the caller
    const Size grown = TerminalSize();
    if (grown.columns == asked.columns && grown.rows == asked.rows) {
      gGrantedColumns = asked.columns;
      gGrantedRows = asked.rows;
      gBeforeColumns = size.columns;
      gBeforeRows = size.rows;
      gGranted = 1;
      return true;
    }
  }
}

void DrawSizeMessage(const Size& size) {
  std::string terminal = kHideCursor;
  terminal += kScrollAllRows;
  terminal += kClearScreen;
  for (const MessageLine& line : SizeMessage(size.columns, size.rows)) {
    AppendCursorMove(terminal, line.column, line.row);
    terminal += line.text;
  }
  gShowingMessage = 1;
  gShownColumns = size.columns;
  gShownRows = size.rows;
  WriteTerminal(terminal);
  ForgetTerminalCursor();
}

// Waits, without reading input, for a handler to wake the game; ends the run when the
// terminal hangs up meanwhile.
void WaitForWake() {
  pollfd waits[2] = {{gWake[0], POLLIN, 0}, {STDOUT_FILENO, 0, 0}};
  if (poll(waits, 2, -1) > 0 && (waits[1].revents & (POLLHUP | POLLERR)) != 0) {
    EndForHangUp();
  }
}

}  // namespace

void WatchTerminalSize(bool mayAskToGrow) {
  gWatching = OpenWakePipe();
  gMayAsk = mayAskToGrow;
}

void GiveBackTheSize() {
  if (!gGranted) {
    return;
  }
  gGranted = 0;
  const Size now = TerminalSize();
  if (now.columns == gGrantedColumns && now.rows == gGrantedRows) {
    char request[kMaxCursorMove];
    WriteTerminal(request, FormatWindowSizeRequest(request, gBeforeColumns, gBeforeRows));
  }
}

int WakeFd() {
  return gWatching ? gWake[0] : -1;
}

void DrainWake() {
  char bytes[64];
  while (read(gWake[0], bytes, sizeof bytes) > 0) {
  }
}

void NoteResize() {
  gResized = 1;
  Wake();
}

void NoteResume() {
  gCheckDue = 1;
  Wake();
}

bool ShowingSizeMessage() {
  return gShowingMessage != 0;
}

void KeepToTheSizeRule(bool hold) {
  if (!gWatching) {
    return;
  }
  for (;;) {
    if (gResized || gCheckDue) {
      const bool resized = gResized != 0;
      const bool resumed = gCheckDue != 0;
      gResized = 0;
      gCheckDue = 0;
      DrainWake();
      Size size = TerminalSize();
      bool grown = false;
      if (!ScreenLargeEnough(size.columns, size.rows) && gMayAsk && !gAsked) {
        gAsked = true;
        grown = AskToGrow(size);
        size = TerminalSize();
      }
      if (!ScreenLargeEnough(size.columns, size.rows)) {
        // Drawn again after a resume too: leaving the screen for the shell took it away.
        if (!gShowingMessage || resumed || size.columns != gShownColumns ||
            size.rows != gShownRows) {
          DrawSizeMessage(size);
        }
      } else {
        gAsked = false;  // large enough: the next time it is too small, it is asked again
        if (gShowingMessage || resized || grown) {
          gShowingMessage = 0;
          WriteTerminal(kScrollGameRows, sizeof kScrollGameRows - 1);  // a resize resets them
          Repaint();
        }
      }
    }
    if (!hold || !gShowingMessage) {
      return;
    }
    WaitForWake();
  }
}

}  // namespace posix_console
