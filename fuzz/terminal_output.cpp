// The bytes a terminal may be sent for text and line editing.
#include "terminal_output.h"

#include "console/console.h"
#include "utf8_reference.h"

namespace {

// The decimal number at `at`, at most four digits, advancing `at`; -1 when there is none.
int ReadNumber(std::string_view bytes, std::size_t& at) {
  int value = -1;
  std::size_t digits = 0;
  while (at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9' && digits < 4) {
    value = (value < 0 ? 0 : value * 10) + (bytes[at] - '0');
    ++at;
    ++digits;
  }
  return value;
}

// The length of the cursor move at the front of `bytes`, or 0: a carriage return, a
// backspace, CSI row ; column H inside the 80x25 screen with what is 1 by default left out
// (CSI row H, CSI H), or CSI n A/B/C/D by at most the screen's width (n left out for 1).
std::size_t CursorMoveLength(std::string_view bytes) {
  if (!bytes.empty() && (bytes[0] == '\r' || bytes[0] == '\b')) {
    return 1;
  }
  if (bytes.size() < 2 || bytes[0] != '\x1b' || bytes[1] != '[') {
    return 0;
  }
  std::size_t at = 2;
  const int first = ReadNumber(bytes, at);
  if (at < bytes.size() && bytes[at] >= 'A' && bytes[at] <= 'D') {
    return first == -1 || (first >= 1 && first <= kLineWidth) ? at + 1 : 0;
  }
  int row = first == -1 ? 1 : first;
  int column = 1;
  if (first != -1 && at < bytes.size() && bytes[at] == ';') {
    ++at;
    column = ReadNumber(bytes, at);
  }
  if (at >= bytes.size() || bytes[at] != 'H') {
    return 0;
  }
  const bool inside = row >= 1 && row <= kScreenRows && column >= 1 && column <= kLineWidth;
  return inside ? at + 1 : 0;
}

}  // namespace

std::size_t FirstForeignByte(std::string_view output, bool cursorMoves) {
  std::size_t at = 0;
  while (at < output.size()) {
    const std::string_view rest = output.substr(at);
    if (rest.substr(0, 2) == "\r\n") {
      at += 2;
      continue;
    }
    if (cursorMoves) {
      if (const std::size_t length = CursorMoveLength(rest)) {
        at += length;
        continue;
      }
    }
    const Utf8Character character = FirstCharacter(rest);
    if (character.length == 0 || IsControlCharacter(character.codepoint)) {
      return at;
    }
    at += character.length;
  }
  return std::string_view::npos;
}
