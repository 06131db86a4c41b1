// The bytes a terminal is sent for the game's output, kept in step with the screen copy and
// as few as give the same screen: the terminal's own cursor is moved only when text is about
// to appear or a prompt waits (so a MoveCursor costs nothing by itself, and the shortest move
// is chosen then), and blanks that run to the end of a row go as an erase-in-line. The
// cursor is hidden while the game is not reading, so where it lags meanwhile never shows.
//
// Pure, so every console that drives an escape-sequence terminal can share it.
#pragma once

#include <string>
#include <string_view>

#include "console/screen_model.h"
#include "console/text_width.h"

// Where the terminal's own cursor stands; a column of 0 when that is not known (at the
// start, after a repaint), so the next move is an absolute one.
struct TerminalCursor {
  int column = 0;
  int row = 0;
};

// Appends the shortest bytes that take the terminal's cursor from `cursor` to (column, row)
// inside the 80x25 screen, and records the new place in `cursor`. The moves it chooses from:
// a carriage return, a carriage return and line feed to the start of the next row (never
// from row 25, where the line feed would scroll), up to three backspaces, CSI n A/B/C/D, and
// CSI row ; column H with the defaults left out.
void AppendCursorMoveFrom(std::string& out, TerminalCursor& cursor, int column, int row);

// Brings the terminal's cursor to the screen copy's: by the shortest move, or a few cells to
// the right by writing again what they show.
void CatchUpCursor(const ScreenModel& screen, TerminalCursor& cursor, std::string& out);

// Feeds bytes the game wrote into the screen copy as WriteText does, and appends what the
// terminal needs to show the same. The cursor is moved only before a character is shown; a
// line end moves it only where it scrolls the screen (on row 25); blanks from the cursor to
// column 80 and past it are sent as CSI K, which leaves the same row and, with the wrap or
// scroll that follows on row 25, the same cursor as the blanks would, and as nothing where
// the copy has the rest of the row blank already; a blank over a blank moves only the copy's
// cursor.
void WriteTextToTerminal(ScreenModel& screen, Utf8Decoder& decoder, std::string_view bytes,
                         TerminalCursor& cursor, std::string& out);
