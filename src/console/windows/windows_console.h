// What the files of the Windows console share. No Windows header here: each file includes
// its own.
#pragma once

#include <string_view>

#include "console/windows/window_size.h"

// The input side (console_input.cpp): the console's input mode, QuickEdit off for the run,
// and the mode found at the start put back.
void TakeOverInput();
void RestoreInput();

// The output side (console_output.cpp): the game's own screen buffer made active and
// std::cout's stream buffer installed; the player's buffer made active again. RestoreOutput
// makes only console calls, so the console's control handler may call it; ReleaseOutput also
// puts std::cout's own stream buffer back, at the very end.
void TakeOverOutput();
void RestoreOutput();
void ReleaseOutput();

// Puts what the console itself echoed while a line was typed into the screen copy, so the
// copy's cursor stays where the console's is. Nothing is written to the console.
void NoteEchoedText(std::string_view text);

// While the console echoes a typed line it wraps at the end of a row by itself; the rest
// of the time the game's own output does the wrapping (see console_output.cpp).
void LetConsoleWrap(bool wrap);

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

// Around a line typed into the console, which the console echoes itself: once the line is in
// the copy, the screen is drawn again if the message or a repaint came meanwhile.
void BeginLineRead();
void EndLineRead();
