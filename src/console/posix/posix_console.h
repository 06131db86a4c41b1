// What the files of the POSIX console share: the terminal's mode, the output with its screen
// copy, and the key queue. Functions marked async-signal-safe may be called from handlers.
#pragma once

#include <time.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "console/key_decoder.h"
#include "console/screen_model.h"
#include "console/terminal_writer.h"

namespace posix_console {

// terminal_mode.cpp

// Whether stdin is a terminal, whose mode the console then owns for the whole run.
bool InputIsTerminal();
// Lets Ctrl+C and Ctrl+\ arrive as keys, or end the game again; Ctrl+Z suspends it either way.
void SetBreakKeysAsKeys(bool asKeys);
// Gives the terminal back as it was found: settings, main screen, visible cursor.
// Async-signal-safe; does nothing when already done.
void RestoreTerminal();
// Takes the terminal over again after a stop: the current mode and the alternate screen.
// Async-signal-safe; does nothing once the run has ended.
void ResumeTerminal();
// Whether the output goes to a terminal (alternate screen, repaints).
bool OutputIsTerminal();
// Ends the run after a write failed for good with `error`: a terminal that went away (hung up)
// ends it as a hang-up does; any other failure gives the terminal back as far as it can be,
// says so on stderr and exits with status 1.
[[noreturn]] void EndForFailedOutput(int error);
// Ends the run after a read of the keys failed for good with `error` (not the end of input,
// nor a terminal that hung up): gives the terminal back, says so on stderr and exits with
// status 1.
[[noreturn]] void EndForUnreadableInput(int error);

// signals.cpp

// Restores the terminal on every terminating signal, and on stop and continue.
void InstallSignalHandlers();
// Ends the run for a terminal that hung up, by SIGHUP as the kernel's own signal would; with
// SIGHUP ignored (under nohup), as at the end of input.
[[noreturn]] void EndForHangUp();

// output.cpp

// Installs the console's stream buffer on std::cout.
void InstallOutput();
// The screen copy, changed only between BeginOutput and EndOutput.
ScreenModel& Screen();
// Whether the copy's last row is all blanks. Async-signal-safe.
bool LastRowIsBlank();
// Where the terminal's own cursor stands, used and changed only between BeginOutput and
// EndOutput; whatever is appended for the terminal meanwhile must keep it true.
TerminalCursor& TerminalCursorNow();
// Shows the cursor where the copy has it, while the game waits for input, or hides it again.
// On a terminal only; nothing is sent when it already is so.
void ShowCursorForInput(bool shown);
void BeginOutput();
// Ends a piece of output, then repaints when a repaint was asked for meanwhile. Ends the run
// when the output has failed for good.
void EndOutput();
// Writes all of `bytes` to the terminal, waiting while it takes nothing; stops at an error
// that no retry can mend, which EndOutput then acts on. Async-signal-safe.
void WriteTerminal(const char* bytes, std::size_t length);
// The same for bytes made by the screen copy, the writer and the line editor, whose line ends
// are a carriage return and a line feed: sent as the line feed alone where the terminal's own
// output translation adds the carriage return (see NoteLineFeedReturns).
void WriteTerminal(const std::string& bytes);
// Whether the terminal turns a line feed into a carriage return and line feed itself (ONLCR).
void NoteLineFeedReturns(bool returns);
// Blanks the terminal and homes its cursor; a ClearScreen that follows before anything is shown
// sends nothing.
void ClearTerminal();
// Redraws the whole screen copy: now, or when the output under way has ended; not while the
// terminal is too small. Async-signal-safe.
void RequestRepaint();
// Redraws the whole screen copy now, with the cursor where it stands and as it shows.
// Async-signal-safe.
void Repaint();
// Makes the next cursor move an absolute one, after something else moved the cursor.
void ForgetTerminalCursor();
// Acts on a resize or a resume now, waiting for nothing (for pauses).
void ActOnResizeOrResume();
// Returns once the terminal is large enough for the game (before reading input).
void HoldWhileTooSmall();

// terminal_size.cpp

// Starts watching the terminal's size (on a terminal only); with `mayAskToGrow`, a terminal too
// small is asked to grow first (its type takes the request).
void WatchTerminalSize(bool mayAskToGrow);
// At the end of the run: asks the window for the size it had before the game's request, when
// that request took effect and the window still has the size asked for. Async-signal-safe.
void GiveBackTheSize();
// What to poll beside the input, so that a resize or a resume ends the wait; -1 when the size
// is not watched. DrainWake empties it once it is readable.
int WakeFd();
void DrainWake();
// From the handlers: the terminal was resized, or taken back after a stop. Async-signal-safe.
void NoteResize();
void NoteResume();
bool ShowingSizeMessage();
// Between BeginOutput and EndOutput: looks at the size again when a resize or resume asks for
// it, shows the message or repaints, and with `hold` waits while the terminal is too small.
void KeepToTheSizeRule(bool hold);

// key_input.cpp

// The next key typed, with its bytes, waiting as long as it takes. Ends the run at the end
// of input or on a read error.
DecodedKey NextKey(std::string& bytes);

// Now on the monotonic clock, in nanoseconds, for the waits that poll to a deadline.
std::int64_t MonotonicNanoseconds();

// The milliseconds poll is given to wait until `deadline` (MonotonicNanoseconds), rounded up
// so that it never returns early; 0 once the deadline has passed.
int PollTimeoutTo(std::int64_t deadline);

// pause_linux.cpp, pause_macos.cpp

constexpr long kNanosecondsPerSecond = 1000000000L;
// Sleeps to `deadline` on the monotonic clock, acting on a resize or a resume that wakes it
// (ActOnResizeOrResume) and sleeping on to the same deadline.
void SleepUntil(const timespec& deadline);

}  // namespace posix_console
