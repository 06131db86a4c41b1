// What the files of the Windows console share. No Windows header here: each file includes
// its own.
#pragma once

#include <string>
#include <string_view>

#include "console/key_decoder.h"
#include "console/line_editor.h"
#include "console/windows/window_size.h"

// The input side (console_input.cpp): the console's input mode, QuickEdit off for the run,
// and the mode found at the start put back.
void TakeOverInput();
void RestoreInput();

// Standard input from a file or a pipe (redirected_input.cpp), read as on POSIX: each byte a
// key, a line feed Enter, the end of the input the end of the run.
int ReadRedirectedKey();
std::string ReadRedirectedLine();

// The output side (console_output.cpp): the game's own screen buffer made active and
// std::cout's stream buffer installed; the player's buffer made active again. RestoreOutput
// makes only console calls, so the console's control handler may call it; ReleaseOutput also
// puts std::cout's own stream buffer back, at the very end.
void TakeOverOutput();
void RestoreOutput();
void ReleaseOutput();

// Writes all of `text` (UTF-8) to the handle (a HANDLE): to a console as UTF-16, so it shows
// right whatever the console's code page; to a file or a pipe as the bytes themselves.
void SendText(void* handle, bool toConsole, std::string_view text);

// Shows the cursor where the game waits for input, or hides it again once the read is done;
// on a console only. The size message hides it meanwhile, and the repaint after it shows it
// again as it was wanted.
void ShowCursorForInput(bool shown);

// Applies a key of a line being read to `editor`, which echoes it into the screen copy, and
// shows the change: on a console the rows it touched, drawn from the copy, so the buffer never
// scrolls; elsewhere nothing until the line ends, when the line and a line end are written as
// plain text. Waits while the size message stands.
void EditLineOnScreen(LineEditor& editor, const DecodedKey& key, std::string_view bytes);

// For the size rule, with the output lock held (console_output.cpp): the game's buffer and its
// window now; the size message in place of the game; the game's screen drawn again from the
// copy, with the cursor where the copy has it.
WindowRecord LookAtWindow();
void DrawSizeMessage(int columns, int rows);
void RepaintFromCopy();

// The size rule (size_watch.cpp), on a console's output only: the window is looked at now and
// then a few times a second, until the watch is stopped at the end of the run.
void WatchWindowSize();
void StopWatchingWindowSize();

// Holds the console's output lock for its scope: taken for every change of the screen copy and
// every write, so that the message or a repaint never falls between two of them. With `hold`,
// it is taken only once no size message stands.
class OutputLock {
 public:
  explicit OutputLock(bool hold = true);
  ~OutputLock();
  OutputLock(const OutputLock&) = delete;
  OutputLock& operator=(const OutputLock&) = delete;
};

// Returns once no size message stands.
void HoldWhileTooSmall();
// Whether the size message stands now.
bool SizeMessageShown();
