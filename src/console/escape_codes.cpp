// Cursor moves, formatted without allocating.
#include "console/escape_codes.h"

namespace {

// Writes the decimal digits of `value`, kept within 1..9999, at `out`.
std::size_t FormatNumber(char* out, int value) {
  // The clamp is what keeps the digits within the four bytes of the buffer below.
  value = value < 1 ? 1 : (value > 9999 ? 9999 : value);
  char digits[4];
  std::size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  // The loop above yields the lowest digit first, 25 as '5' then '2', so they are copied out
  // backwards.
  for (std::size_t i = 0; i < count; ++i) {
    out[i] = digits[count - 1 - i];
  }
  return count;
}

}  // namespace

std::size_t FormatCursorMove(char* out, int column, int row) {
  std::size_t length = 0;
  out[length++] = '\x1b';
  out[length++] = '[';
  // A column past 1 needs the row in front of it even when that is 1: column 5 of row 1 gives CSI
  // 1;5H.
  if (row > 1 || column > 1) {
    length += FormatNumber(out + length, row);
  }
  if (column > 1) {
    out[length++] = ';';
    length += FormatNumber(out + length, column);
  }
  out[length++] = 'H';
  return length;
}

std::size_t FormatRelativeMove(char* out, int count, char direction) {
  std::size_t length = 0;
  out[length++] = '\x1b';
  out[length++] = '[';
  // A count of 0 or less also goes out without a number, which a terminal reads as 1.
  if (count > 1) {
    length += FormatNumber(out + length, count);
  }
  out[length++] = direction;
  return length;
}

std::size_t FormatWindowSizeRequest(char* out, int columns, int rows) {
  std::size_t length = 0;
  for (const char byte : {'\x1b', '[', '8', ';'}) {
    out[length++] = byte;
  }
  // Rows go first, the reverse of the parameters; the longest request takes 14 bytes.
  length += FormatNumber(out + length, rows);
  out[length++] = ';';
  length += FormatNumber(out + length, columns);
  out[length++] = 't';
  return length;
}

void AppendCursorMove(std::string& out, int column, int row) {
  char move[kMaxCursorMove];
  // The move is formatted before append reads the buffer, and carries no terminating null, so the
  // length bounds the copy.
  out.append(move, FormatCursorMove(move, column, row));
}

void AppendRelativeMove(std::string& out, int count, char direction) {
  char move[kMaxCursorMove];
  out.append(move, FormatRelativeMove(move, count, direction));
}
