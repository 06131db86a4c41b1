// What the files of the Windows console share. No Windows header here: each file includes
// its own.
#pragma once

#include <string_view>

// Puts what the console itself echoed while a line was typed into the screen copy, so the
// copy's cursor stays where the console's is. Nothing is written to the console.
void NoteEchoedText(std::string_view text);

// While the console echoes a typed line it wraps at the end of a row by itself; the rest
// of the time the game's own output does the wrapping (see console_output.cpp).
void LetConsoleWrap(bool wrap);

// Puts back every console setting OpenConsole changed. Safe to call more than once, and
// from the console's control handler thread.
void RestoreConsole();
