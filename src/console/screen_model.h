// A copy of the 80x25 screen with the cursor, kept by every console implementation. It
// makes the cursor behave as on the console the game was designed for: a character written
// in column 80 moves the cursor at once to column 1 of the next row (eager wrap), and a
// line end or wrap on row 25 scrolls the screen up.
//
// The record is plain fixed-size data, so a signal handler may read it to repaint.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/text_width.h"

struct ScreenCell {
  // The UTF-8 bytes shown in the cell: one character and any combining marks after it.
  // Empty for the right half of a wide character.
  char text[12];
  std::uint8_t length;
};

struct ScreenModel {
  ScreenCell cells[kScreenRows][kLineWidth];
  int column;  // 1-based cursor position
  int row;
  std::int64_t scrolls;  // times the screen has scrolled up since it was created
};

// What the terminal must be told besides the character itself to stay in step.
struct PutEffect {
  bool wrapBefore;  // a wide character did not fit in the row: continue on the next one first
  bool wrapAfter;   // the character filled column 80: go to column 1 of the next row now
};

// A blank screen with the cursor at column 1, row 1; the scroll count is kept.
void ClearModel(ScreenModel& screen);

// Moves the cursor; false, and no change, for a position outside the screen.
bool PlaceCursor(ScreenModel& screen, int column, int row);

// Writes one character of `width` columns (0, 1 or 2) at the cursor. `bytes` is its UTF-8
// form. A zero-width character joins the cell before the cursor.
PutEffect PutCharacter(ScreenModel& screen, std::string_view bytes, int width);

// Blanks the cells of `row` from `firstColumn` to `lastColumn` (1-based, inclusive), without
// moving the cursor or scrolling.
void EraseCells(ScreenModel& screen, int row, int firstColumn, int lastColumn);

// A line end: column 1 of the next row.
void PutLineEnd(ScreenModel& screen);

// Feeds bytes the game wrote to std::cout into the screen and appends to `terminal` what a
// terminal needs to show the same: the characters, and "\r\n" for line ends and wraps.
// Control bytes other than the line end and malformed UTF-8 are dropped, so no text can act
// as a terminal command. `decoder` carries a character split between two writes.
void WriteText(ScreenModel& screen, Utf8Decoder& decoder, std::string_view bytes,
               std::string& terminal);

// The 80 columns of a row (1-based) as UTF-8 text, blanks included.
std::string RowText(const ScreenModel& screen, int row);

// Whether a cell holds a blank, as a cleared or erased one does.
bool IsBlankCell(const ScreenCell& cell);

// Whether `row` is blank from `column` to column 80 (both 1-based); pure, so a signal
// handler may ask too.
bool BlankToRowEnd(const ScreenModel& screen, int row, int column);
