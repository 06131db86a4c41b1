// What the console may send a terminal on behalf of text it was given: nothing that a
// terminal would take as a command.
#pragma once

#include <cstddef>
#include <string_view>

// The offset of the first byte of `output` that is neither clean text (well-formed UTF-8,
// no control character) nor a line end "\r\n" nor, when `cursorMoves` allows them, a
// cursor move: a carriage return, a backspace, CSI row ; column H inside the 80x25 screen
// (the defaults left out) or CSI n A/B/C/D; npos when there is none.
std::size_t FirstForeignByte(std::string_view output, bool cursorMoves);
