// The terminal's bytes for the game's output: lazy cursor moves, the shortest of them, and
// erase-in-line for blanks to the end of a row.
#include "console/terminal_writer.h"

#include <string>

#include "console/escape_codes.h"

namespace {

constexpr char kBlank = ' ';

// CSI row ; column H, leaving out what is 1 by default.
std::string AbsoluteMove(int column, int row) {
  std::string move;
  AppendCursorMove(move, column, row);
  return move;
}

// CSI n <direction>, with n left out when it is 1.
std::string RelativeMove(int count, char direction) {
  std::string move;
  AppendRelativeMove(move, count, direction);
  return move;
}

// The shortest way from a known place to (column, row).
std::string ShortestMove(const TerminalCursor& from, int column, int row) {
  std::string best = AbsoluteMove(column, row);
  const auto consider = [&best](std::string move) {
    if (move.size() < best.size()) {
      best = std::move(move);
    }
  };
  if (row == from.row) {
    if (column == 1) {
      consider("\r");
    }
    // A few backspaces are shorter than CSI n D.
    if (column < from.column && from.column - column <= 3) {
      consider(std::string(static_cast<std::size_t>(from.column - column), '\b'));
    }
    consider(column > from.column ? RelativeMove(column - from.column, 'C')
                                  : RelativeMove(from.column - column, 'D'));
  } else if (column == from.column) {
    consider(row > from.row ? RelativeMove(row - from.row, 'B')
                            : RelativeMove(from.row - row, 'A'));
  }
  // Line feeds move down only above the last row; on it they scroll.
  if (column == 1 && row == from.row + 1 && from.row < kScreenRows) {
    consider("\r\n");
  }
  return best;
}

// The game's line end, or a wide character pushed past column 80: on row 25 it scrolls, which
// only the terminal's own line feed can do, so the cursor goes there first; above it, only the
// copy's cursor moves.
void LineEnd(ScreenModel& screen, TerminalCursor& cursor, std::string& out) {
  if (screen.row == kScreenRows) {
    CatchUpCursor(screen, cursor, out);
    out += "\r\n";
    PutLineEnd(screen);
    cursor = TerminalCursor{screen.column, screen.row};
  } else {
    PutLineEnd(screen);
  }
}

// How many blanks `bytes` starts with.
std::size_t LeadingBlanks(std::string_view bytes) {
  std::size_t count = 0;
  while (count < bytes.size() && bytes[count] == kBlank) {
    ++count;
  }
  return count;
}

// Blanks from the cursor to column 80, and the wrap after them, as one erase, or as nothing
// but the wrap where the copy says the row is blank there already.
void EraseToRowEnd(ScreenModel& screen, TerminalCursor& cursor, std::string& out) {
  if (!BlankToRowEnd(screen, screen.row, screen.column)) {
    CatchUpCursor(screen, cursor, out);
    out += kEraseToRowEnd;
    EraseCells(screen, screen.row, screen.column, kLineWidth);
  }
  LineEnd(screen, cursor, out);
}

void WriteCharacter(ScreenModel& screen, const Utf8Decoder& decoder, TerminalCursor& cursor,
                    std::string& out) {
  if (decoder.codepoint == '\n') {
    LineEnd(screen, cursor, out);
    return;
  }
  const int width = CharacterWidth(decoder.codepoint);
  if (width < 0) {
    return;
  }
  if (width == 2 && screen.column == kLineWidth) {
    LineEnd(screen, cursor, out);
  }
  // A blank over a blank changes nothing to see: only the copy's cursor moves (never from
  // column 80, where it wraps, and on row 25 scrolls).
  if (decoder.codepoint == static_cast<char32_t>(kBlank) && screen.column < kLineWidth &&
      IsBlankCell(screen.cells[screen.row - 1][screen.column - 1])) {
    ++screen.column;
    return;
  }
  CatchUpCursor(screen, cursor, out);
  const std::string_view character(decoder.bytes, static_cast<std::size_t>(decoder.length));
  const PutEffect effect = PutCharacter(screen, character, width);
  out += character;
  if (effect.wrapAfter) {
    out += "\r\n";
  }
  cursor = TerminalCursor{screen.column, screen.row};
}

}  // namespace

void AppendCursorMoveFrom(std::string& out, TerminalCursor& cursor, int column, int row) {
  if (cursor.column == column && cursor.row == row) {
    return;
  }
  out += cursor.column == 0 ? AbsoluteMove(column, row) : ShortestMove(cursor, column, row);
  cursor = TerminalCursor{column, row};
}

void CatchUpCursor(const ScreenModel& screen, TerminalCursor& cursor, std::string& out) {
  // A few cells to the right on the same row: writing again what they show is shorter than
  // CSI n C, where each is one byte.
  const int gap = screen.column - cursor.column;
  if (cursor.column > 0 && cursor.row == screen.row && gap > 0 && gap <= 3) {
    const ScreenCell* cells = &screen.cells[screen.row - 1][cursor.column - 1];
    bool oneByteEach = true;
    for (int i = 0; i < gap; ++i) {
      oneByteEach = oneByteEach && cells[i].length == 1;
    }
    if (oneByteEach) {
      for (int i = 0; i < gap; ++i) {
        out += cells[i].text[0];
      }
      cursor.column = screen.column;
      return;
    }
  }
  AppendCursorMoveFrom(out, cursor, screen.column, screen.row);
}

void WriteTextToTerminal(ScreenModel& screen, Utf8Decoder& decoder, std::string_view bytes,
                         TerminalCursor& cursor, std::string& out) {
  while (!bytes.empty()) {
    const auto room = static_cast<std::size_t>(kLineWidth - screen.column + 1);
    // The right half of a wide character is left to the blank written over it, which blanks
    // the whole character on the terminal and in the copy alike.
    const bool rightHalf = screen.cells[screen.row - 1][screen.column - 1].length == 0;
    if (decoder.remaining == 0 && !rightHalf && LeadingBlanks(bytes.substr(0, room)) == room) {
      EraseToRowEnd(screen, cursor, out);
      bytes.remove_prefix(room);
      continue;
    }
    if (FeedUtf8(decoder, static_cast<unsigned char>(bytes.front()))) {
      WriteCharacter(screen, decoder, cursor, out);
    }
    bytes.remove_prefix(1);
  }
}
