// Every escape sequence the game sends to a terminal. Nothing else is ever sent besides
// text, carriage returns, line feeds and backspaces (the last three also as cursor moves):
//
//   CSI ? 1049 h       enter the alternate screen (at the start, and on resuming)
//   CSI 1 ; 25 r       scroll rows 1 to 25 only (with the above, and after a resize), so a
//                      taller terminal scrolls exactly as the 25-row screen copy does
//   CSI r              scroll the whole terminal again (at every exit, on suspending, and
//                      before the message that the terminal is too small)
//   CSI 25 H           then the last row, where a terminal without an alternate screen
//                      lets the shell go on below the game's screen
//   CSI ? 1049 l       leave the alternate screen (at every exit, and on suspending)
//   CSI ? 25 l         hide the cursor (whenever the game is not reading input)
//   CSI ? 25 h         show the cursor (at a prompt, and at every exit and suspend)
//   CSI H CSI 2 J      clear: cursor to the top left, erase the whole screen
//   CSI K              erase from the cursor to the end of its row (blanks up to column 80)
//   CSI row ; col H    place the cursor (1-based), also as CSI row H and CSI H
//   CSI n A/B/C/D      move the cursor up, down, right or left, also without the n
//   CSI 8 ; r ; c t    ask the window to become r rows by c columns: once when the terminal is
//                      too small, and at the end to give back the size it had, where its type
//                      says it takes the request (size_message.h)
//
// The game never asks the terminal anything: a reply would arrive as keys.
#pragma once

#include <cstddef>
#include <string>

#include "console/console.h"

inline constexpr char kEnterAlternateScreen[] = "\x1b[?1049h";
inline constexpr char kScrollGameRows[] = "\x1b[1;25r";
static_assert(kScreenRows == 25, "kScrollGameRows names the last row of the screen");
inline constexpr char kScrollAllRows[] = "\x1b[r";
inline constexpr char kLastRowStart[] = "\x1b[25H";
static_assert(kScreenRows == 25, "kLastRowStart names the last row of the screen");
inline constexpr char kLeaveAlternateScreen[] = "\x1b[?1049l";
inline constexpr char kShowCursor[] = "\x1b[?25h";
inline constexpr char kHideCursor[] = "\x1b[?25l";
inline constexpr char kClearScreen[] = "\x1b[H\x1b[2J";
inline constexpr char kEraseToRowEnd[] = "\x1b[K";

// Room for the longest cursor move the functions below write.
inline constexpr std::size_t kMaxCursorMove = 16;

// Writes CSI row ; column H into `out` (kMaxCursorMove bytes), leaving out what is 1 by
// default (CSI row H, CSI H), and gives its length. Positions are kept within 1..9999. It does
// not allocate, so a signal handler may use it.
std::size_t FormatCursorMove(char* out, int column, int row);

// Writes CSI count <direction> (A up, B down, C right, D left) into `out` (kMaxCursorMove
// bytes), leaving out a count of 1, and gives its length.
std::size_t FormatRelativeMove(char* out, int count, char direction);

// Writes CSI 8 ; rows ; columns t into `out` (kMaxCursorMove bytes) and gives its length.
// It does not allocate, so a signal handler may use it.
std::size_t FormatWindowSizeRequest(char* out, int columns, int rows);

// Append the same to `out`.
void AppendCursorMove(std::string& out, int column, int row);
void AppendRelativeMove(std::string& out, int count, char direction);
