// The rule that the game needs a screen of 80x25, and the message shown in its place while a
// terminal or window is smaller. Pure, so every console shows the same words the same way.
#pragma once

#include <string>
#include <vector>

// Whether a terminal of that size can show the game. A size of 0 in either direction is
// unknown (some terminals never say), and taken to be large enough.
bool ScreenLargeEnough(int columns, int rows);

// Whether a terminal of type `type` (TERM) takes the window-size request CSI 8 ; rows ; cols t
// (escape_codes.h), or at least ignores it quietly: the xterm family and the terminals whose
// types name themselves after it or after rxvt, VTE, GNOME Terminal, Konsole or iTerm2. Any
// other type, the Linux console and the multiplexers (screen, tmux) among them, is never sent
// it.
bool TakesWindowSizeRequests(const std::string& type);

struct ScreenSize {
  int columns;
  int rows;
};

// The size to ask a terminal of `now` for: at least 80x25, and never smaller than it is in
// either direction.
ScreenSize SizeToAskFor(ScreenSize now);

struct MessageLine {
  int column;  // 1-based, where the line starts
  int row;
  std::string text;
};

// The message for a screen of `columns` x `rows`, which must be known and too small: what size
// is needed and what it is now, each sentence broken into lines that fit the width, every line
// centred and the whole centred top to bottom. Where the full message does not fit, a shorter
// wording does, down to the two sizes alone; on a terminal too small even for those, a word
// longer than the width is cut and there are as many lines as rows.
std::vector<MessageLine> SizeMessage(int columns, int rows);
