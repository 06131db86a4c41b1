// The screen copy and its cursor rules.
#include "console/screen_model.h"

#include <algorithm>
#include <cstring>

namespace {

void BlankCell(ScreenCell& cell) {
  cell.text[0] = ' ';
  cell.length = 1;
}

// The 24 lower rows move up one place over themselves, which is why this is memmove and not
// memcpy. The cursor is left to the caller.
void ScrollUp(ScreenModel& screen) {
  std::memmove(&screen.cells[0], &screen.cells[1], sizeof(screen.cells[0]) * (kScreenRows - 1));
  for (ScreenCell& cell : screen.cells[kScreenRows - 1]) {
    BlankCell(cell);
  }
  ++screen.scrolls;
}

// On row 25 the row number stays and the contents move instead, so the cursor remains inside the
// screen.
void NextRow(ScreenModel& screen) {
  screen.column = 1;
  if (screen.row == kScreenRows) {
    ScrollUp(screen);
  } else {
    ++screen.row;
  }
}

// Overwriting either half of a wide character blanks its other half.
void SplitWideNeighbours(ScreenCell* row, int column) {
  // `column` is 1-based and the array 0-based, so row[column - 1] is the cell itself and
  // row[column] its right neighbour. A length of 0 marks a right half, whose character sits one
  // cell to the left.
  if (row[column - 1].length == 0 && column > 1) {
    BlankCell(row[column - 2]);
  }
  if (column < kLineWidth && row[column].length == 0) {
    BlankCell(row[column]);
  }
}

void SetCell(ScreenCell& cell, std::string_view bytes) {
  const std::size_t length = std::min(bytes.size(), sizeof(cell.text));
  std::memcpy(cell.text, bytes.data(), length);
  cell.length = static_cast<std::uint8_t>(length);
}

}  // namespace

void ClearModel(ScreenModel& screen) {
  for (auto& row : screen.cells) {
    for (ScreenCell& cell : row) {
      BlankCell(cell);
    }
  }
  screen.column = 1;
  screen.row = 1;
}

bool PlaceCursor(ScreenModel& screen, int column, int row) {
  if (column < 1 || column > kLineWidth || row < 1 || row > kScreenRows) {
    return false;
  }
  screen.column = column;
  screen.row = row;
  return true;
}

PutEffect PutCharacter(ScreenModel& screen, std::string_view bytes, int width) {
  PutEffect effect{false, false};
  if (width <= 0) {
    // Joins the character before the cursor, when there is one on this row and room for it.
    int column = screen.column - 1;
    // Right halves hold no bytes, so step back to the cell that owns the character: after a wide
    // one in columns 5 and 6, the mark goes to column 5.
    while (column >= 1 && screen.cells[screen.row - 1][column - 1].length == 0) {
      --column;
    }
    if (column >= 1) {
      ScreenCell& cell = screen.cells[screen.row - 1][column - 1];
      // A mark that does not fit is left out whole, so the cell never ends in part of its bytes.
      if (cell.length + bytes.size() <= sizeof(cell.text)) {
        std::memcpy(cell.text + cell.length, bytes.data(), bytes.size());
        cell.length = static_cast<std::uint8_t>(cell.length + bytes.size());
      }
    }
    return effect;
  }
  if (width == 2 && screen.column == kLineWidth) {
    effect.wrapBefore = true;
    NextRow(screen);
  }
  ScreenCell* row = screen.cells[screen.row - 1];
  SplitWideNeighbours(row, screen.column);
  // The second column may cover the left half of another wide character. This must precede the
  // writes below, since the check reads the old lengths.
  if (width == 2) {
    SplitWideNeighbours(row, screen.column + 1);
  }
  SetCell(row[screen.column - 1], bytes);
  if (width == 2) {
    row[screen.column].length = 0;
  }
  // A wide character in column 79 takes this to 81, just as a narrow one in column 80 does.
  screen.column += width;
  if (screen.column > kLineWidth) {
    effect.wrapAfter = true;
    NextRow(screen);
  }
  return effect;
}

void EraseCells(ScreenModel& screen, int row, int firstColumn, int lastColumn) {
  if (row < 1 || row > kScreenRows) {
    return;
  }
  ScreenCell* cells = screen.cells[row - 1];
  const int first = std::max(firstColumn, 1);
  const int last = std::min(lastColumn, kLineWidth);
  if (first > last) {
    return;
  }
  // Both ends are split before any blanking, while the zero lengths still show which characters
  // cross the edges of the range.
  SplitWideNeighbours(cells, first);
  SplitWideNeighbours(cells, last);
  for (int column = first; column <= last; ++column) {
    BlankCell(cells[column - 1]);
  }
}

void PutLineEnd(ScreenModel& screen) {
  NextRow(screen);
}

void WriteText(ScreenModel& screen, Utf8Decoder& decoder, std::string_view bytes,
               std::string& terminal) {
  for (char byte : bytes) {
    if (!FeedUtf8(decoder, static_cast<unsigned char>(byte))) {
      continue;
    }
    // Taken before the width test, which gives -1 for a line end and would drop it.
    if (decoder.codepoint == '\n') {
      PutLineEnd(screen);
      terminal += "\r\n";
      continue;
    }
    const int width = CharacterWidth(decoder.codepoint);
    if (width < 0) {
      continue;
    }
    const std::string_view character(decoder.bytes, decoder.length);
    const PutEffect effect = PutCharacter(screen, character, width);
    if (effect.wrapBefore) {
      terminal += "\r\n";
    }
    terminal += character;
    if (effect.wrapAfter) {
      terminal += "\r\n";
    }
  }
}

// `row` must be 1 to 25, as it is not checked here.
std::string RowText(const ScreenModel& screen, int row) {
  std::string text;
  for (const ScreenCell& cell : screen.cells[row - 1]) {
    text.append(cell.text, cell.length);
  }
  return text;
}

bool IsBlankCell(const ScreenCell& cell) {
  return cell.length == 1 && cell.text[0] == ' ';
}

// The right half of a wide character has length 0 and so counts as not blank. A `column` of 81
// gives true.
bool BlankToRowEnd(const ScreenModel& screen, int row, int column) {
  for (; column <= kLineWidth; ++column) {
    if (!IsBlankCell(screen.cells[row - 1][column - 1])) {
      return false;
    }
  }
  return true;
}
