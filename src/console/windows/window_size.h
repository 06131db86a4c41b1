// How much of the game a Windows console shows, and what the size rule does about it as the
// window changes. Pure, so the rules can be tested on any system.
//
// A classic console shows a window onto the game's 80x25 buffer: dragged smaller, the window
// shrinks and scroll bars appear, while the buffer stays as it was. A terminal that hosts the
// console (Windows Terminal) resizes the buffer itself, the window with it, and may move its
// text about. The window is what the player sees in either case.
#pragma once

// The parts of a console screen buffer's record that say how much of it shows.
struct WindowRecord {
  int left;  // the window, in cells of the buffer, its corners included
  int top;
  int right;
  int bottom;
  int bufferColumns;
  int bufferRows;
  int largestColumns;  // the largest window the host can show; 0 when it does not say
  int largestRows;
};

struct WindowSize {
  int columns;
  int rows;
};

// The size the player sees: the window, never larger than the host can show (wine reports
// a window a program asked for even where its terminal is smaller, and the terminal's own
// size as the largest). 0 by 0, unknown, for a record without a buffer (one that could not be
// read) or without a window.
WindowSize VisibleSize(const WindowRecord& record);

enum class SizeAction {
  kNothing,
  kShowMessage,  // the message for `SizeWatch::shown`, in place of the game
  kRepaint,      // the game's screen again, from the copy
};

// What the size rule has seen of the window so far.
struct SizeWatch {
  bool showingMessage = false;
  WindowSize shown{0, 0};  // the size the message on the screen names
  int bufferColumns = 0;   // the buffer at the last look; 0 before the first
  int bufferRows = 0;
};

// What to do after a look at the window, which `watch` then remembers. Smaller than 80x25:
// the message, again whenever the size it names changes. Large enough: the game's screen once
// the message goes, and after the buffer itself was resized, since the host may have moved its
// text. Moving the window about the buffer changes nothing.
SizeAction NextSizeAction(SizeWatch& watch, const WindowRecord& now);
