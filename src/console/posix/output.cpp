// Output to the terminal: the console's stream buffer on std::cout, cursor placement and
// clearing, all kept in step with the screen copy, the cursor shown only while the game
// reads, and the repaint after a resume or a resize. Every escape sequence sent is listed in
// console/escape_codes.h.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>

#include "console/console.h"
#include "console/escape_codes.h"
#include "console/piece_buffer.h"
#include "console/posix/posix_console.h"
#include "console/terminal_writer.h"

namespace posix_console {
namespace {

ScreenModel gScreen;
Utf8Decoder gDecoder;  // a character split between two writes
// Where the terminal's cursor stands, which lags behind the copy's until text or a prompt
// needs it there. Changed only inside output; a repaint (which may come from a handler)
// leaves it unknown instead, through gCursorLost.
TerminalCursor gCursor;
volatile sig_atomic_t gCursorLost = 1;
// Whether the terminal shows its cursor now: only while the game waits for input.
volatile sig_atomic_t gCursorShown = 1;

// Set while the screen copy is changed or written out. A repaint asked for meanwhile (by
// SIGCONT) waits for the end of that output, so it never shows half a change or splits an
// escape sequence.
volatile sig_atomic_t gInOutput = 0;
volatile sig_atomic_t gRepaintWanted = 0;
// Set once the output has failed for good: closed, hung up, a pipe without a reader, a full
// disk, with the error. Nothing more can be shown, so the run ends at the end of that piece of
// output instead of going on blind.
volatile sig_atomic_t gOutputFailed = 0;
volatile sig_atomic_t gOutputError = 0;
// Whether the terminal is known to be blank: cleared, and nothing shown since. A clear then
// has nothing to do.
volatile sig_atomic_t gTerminalBlank = 0;
// Whether the terminal's own output translation turns a line feed into a carriage return and
// a line feed, so that a line feed alone ends a line.
bool gLineFeedReturns = false;

// Every piece written to std::cout goes to the screen copy and the terminal at once.
class TerminalBuffer : public PieceBuffer {
 protected:
  void WritePiece(std::string_view piece) override {
    std::string terminal;
    BeginOutput();
    WriteTextToTerminal(gScreen, gDecoder, piece, TerminalCursorNow(), terminal);
    WriteTerminal(terminal);
    EndOutput();
  }
};

// The whole screen copy, built without allocating: clear, each row up to its last
// non-blank cell, then the cursor and whether it shows.
constexpr std::size_t kRepaintSize =
    sizeof kClearScreen + kScreenRows * (kMaxCursorMove + kLineWidth * sizeof(ScreenCell::text)) +
    kMaxCursorMove + sizeof kShowCursor;
static_assert(sizeof kShowCursor == sizeof kHideCursor, "either fits the repaint");
char gRepaint[kRepaintSize];

}  // namespace

void Repaint() {
  std::size_t length = 0;
  sig_atomic_t blank = 1;  // the copy, and so the terminal after this
  std::memcpy(gRepaint, kClearScreen, sizeof kClearScreen - 1);
  length += sizeof kClearScreen - 1;
  for (int row = 1; row <= kScreenRows; ++row) {
    const ScreenCell* cells = gScreen.cells[row - 1];
    int last = kLineWidth;
    while (last > 0 && IsBlankCell(cells[last - 1])) {
      --last;
    }
    if (last == 0) {
      continue;
    }
    blank = 0;
    length += FormatCursorMove(gRepaint + length, 1, row);
    for (int column = 1; column <= last; ++column) {
      std::memcpy(gRepaint + length, cells[column - 1].text, cells[column - 1].length);
      length += cells[column - 1].length;
    }
  }
  length += FormatCursorMove(gRepaint + length, gScreen.column, gScreen.row);
  const char* shown = gCursorShown ? kShowCursor : kHideCursor;
  std::memcpy(gRepaint + length, shown, sizeof kShowCursor - 1);
  length += sizeof kShowCursor - 1;
  WriteTerminal(gRepaint, length);
  gTerminalBlank = blank;
  gCursorLost = 1;
}

void InstallOutput() {
  // Never destroyed: the game may write until the very end of the process.
  static TerminalBuffer* buffer = new TerminalBuffer();
  std::cout.rdbuf(buffer);
  ClearModel(gScreen);
}

ScreenModel& Screen() {
  return gScreen;
}

bool LastRowIsBlank() {
  return BlankToRowEnd(gScreen, kScreenRows, 1);
}

void ForgetTerminalCursor() {
  gCursorLost = 1;
}

TerminalCursor& TerminalCursorNow() {
  if (gCursorLost) {
    gCursorLost = 0;
    gCursor = TerminalCursor{};
  }
  return gCursor;
}

void ShowCursorForInput(bool shown) {
  if (!OutputIsTerminal() || gCursorShown == static_cast<sig_atomic_t>(shown)) {
    return;
  }
  std::string terminal;
  BeginOutput();
  if (shown) {
    CatchUpCursor(gScreen, TerminalCursorNow(), terminal);
  }
  gCursorShown = shown;
  terminal += shown ? kShowCursor : kHideCursor;
  const sig_atomic_t blank = gTerminalBlank;  // a cursor that moves or shows changes no cell
  WriteTerminal(terminal);
  gTerminalBlank = blank;
  EndOutput();
}

void BeginOutput() {
  gInOutput = 1;
  KeepToTheSizeRule(true);
}

void EndOutput() {
  KeepToTheSizeRule(false);
  for (;;) {
    while (gRepaintWanted) {
      gRepaintWanted = 0;
      if (!ShowingSizeMessage()) {
        Repaint();
      }
    }
    gInOutput = 0;
    if (!gRepaintWanted) {
      break;
    }
    gInOutput = 1;  // asked for between the check and the end: repaint it here
  }
  if (gOutputFailed) {
    EndForFailedOutput(gOutputError);
  }
}

void ActOnResizeOrResume() {
  gInOutput = 1;
  KeepToTheSizeRule(false);
  EndOutput();
}

void HoldWhileTooSmall() {
  BeginOutput();
  EndOutput();
}

void RequestRepaint() {
  if (ShowingSizeMessage()) {
    return;  // the message is drawn again instead, outside the handler
  }
  if (gInOutput) {
    gRepaintWanted = 1;
  } else {
    Repaint();
  }
}

void WriteTerminal(const char* bytes, std::size_t length) {
  gTerminalBlank = 0;
  while (length > 0) {
    const ssize_t written = write(STDOUT_FILENO, bytes, length);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // An output another program left non-blocking: wait until it takes more, as a
      // blocking write would.
      pollfd output{STDOUT_FILENO, POLLOUT, 0};
      poll(&output, 1, -1);
      continue;
    }
    if (written <= 0) {
      gOutputError = written < 0 ? errno : EIO;
      gOutputFailed = 1;
      return;
    }
    bytes += written;
    length -= static_cast<std::size_t>(written);
  }
}

void WriteTerminal(const std::string& bytes) {
  if (!gLineFeedReturns || bytes.find("\r\n") == std::string::npos) {
    WriteTerminal(bytes.data(), bytes.size());
    return;
  }
  // The terminal puts the carriage return before each line feed itself.
  std::string shorter;
  shorter.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    if (bytes[at] != '\r' || at + 1 == bytes.size() || bytes[at + 1] != '\n') {
      shorter += bytes[at];
    }
  }
  WriteTerminal(shorter.data(), shorter.size());
}

void NoteLineFeedReturns(bool returns) {
  gLineFeedReturns = returns;
}

void ClearTerminal() {
  WriteTerminal(kClearScreen, sizeof kClearScreen - 1);
  TerminalCursorNow() = TerminalCursor{1, 1};
  gTerminalBlank = 1;
}

}  // namespace posix_console

using namespace posix_console;

// Only the copy's cursor moves: the terminal's follows when text or a prompt needs it.
void MoveCursor(int column, int row) {
  BeginOutput();
  PlaceCursor(gScreen, column, row);
  EndOutput();
}

void ClearScreen() {
  BeginOutput();
  ClearModel(gScreen);
  if (!gTerminalBlank) {
    ClearTerminal();
  }
  EndOutput();
}
