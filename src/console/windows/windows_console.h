// What the files of the Windows console share. No Windows header here: each file includes
// its own.
#pragma once

#include <string_view>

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
