// What a program's output does to a terminal beyond showing text, for the tests that feed the
// game hostile input: any byte or escape sequence the game has no business sending, and the
// terminal's state (title, cursor, bell, colours) after all of the output.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

// The first byte or sequence in `output` that is neither printable UTF-8 text, a carriage
// return, a line feed, nor one of the game's own escape sequences (the alternate screen, its
// scrolling rows, hiding and showing the cursor, clearing, erasing to the end of a row, cursor
// placement and moves, a backspace), described with its offset; "" when there is none.
std::string ForeignOutput(std::string_view output);

// What a terminal shows besides its text, once it has been fed some output.
struct TerminalEffects {
  std::string title;  // the window title and icon name, when set
  std::string iconName;
  bool cursorVisible = true;
  bool reverseVideo = false;
  int mouseMode = 0;
  int bells = 0;
  int styledCells = 0;     // cells shown in colours or attributes other than the default
  bool penStyled = false;  // the next text written would be
};

bool operator==(const TerminalEffects& a, const TerminalEffects& b);
void PrintTo(const TerminalEffects& effects, std::ostream* out);

// The effects of `output` on a fresh terminal of that size.
TerminalEffects EffectsOf(std::string_view output, int columns, int rows);
