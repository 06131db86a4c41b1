// What the game's screen becomes in a file or a pipe, where no console places the text: a
// transcript, one line for each row the game writes on in turn, so that it reads as text.
// Pure, so the rules can be tested on any system.
#pragma once

#include <string>
#include <string_view>

struct Transcript {
  bool lineOpen = false;  // text has been written on the line under way
  std::string blanks;     // blanks not written yet: they end a line, or come before more text
};

// The text the screen copy shows at the cursor (its characters, and CR LF for a line end or a
// wrap), as the transcript gets it in `out`: the blanks that end a line and the lines that
// hold blanks alone are left out, and a line end goes only after a line with text on it.
void TranscribeText(Transcript& transcript, std::string_view shown, std::string& out);

// The cursor has left its row, to another row or to a cleared screen: the line under way
// ends there, and the next text starts a line of its own.
void TranscribeLineEnd(Transcript& transcript, std::string& out);
