// The line editing of ReadLine, pure: keys in; the stored line, its echo on the screen copy
// and the bytes a terminal needs to show the same out. Every console feeds it the keys it
// reads (the scripted one the lines of its script), so all of them edit alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/key_decoder.h"
#include "console/screen_model.h"

// The most bytes a line keeps, as many as a terminal's own line editing takes. What is typed
// beyond is read and dropped, neither kept nor echoed, until the line ends, so a flood of
// input costs neither memory nor an echo that goes on for minutes. The blanks, the sign and
// the zeros that lead a line are not counted: a number keeps its value however many of them
// come before its digits. Of the blanks and of the zeros at most kLongestLine each are kept,
// which changes neither the number nor the first few thousand bytes of the line.
constexpr std::size_t kLongestLine = 4096;

// What a character is to the number at the start of the line: one of its leading blanks, its
// sign, one of its leading zeros, or any other.
enum class LeadKind : std::uint8_t { kBlank, kSign, kZero, kOther };

// A character kept but not shown: its echo would have gone past the last cell of row 25.
constexpr std::int64_t kNotShown = -1;

struct PlacedCharacter {
  std::size_t length;  // its bytes in the line, combining marks after it included
  std::int64_t start;  // where its echo began, counted in cells from the top left of the
                       // screen as it was before any scrolling; kNotShown when it is not shown
  LeadKind kind;       // kOther too for a leading one once a combining mark joined it
};

struct LineEditor {
  std::string line;
  std::vector<PlacedCharacter> placed;  // one for each character of `line`
  std::size_t counted = 0;              // the bytes of `line` counted against kLongestLine
  std::size_t leadingBlanks = 0;        // kept, leading the line
  std::size_t leadingZeros = 0;
  std::size_t notShown = 0;  // characters kept at the end of the line without an echo
  bool finished = false;
  // Without a terminal, only a line feed ends a line and carriage returns are dropped.
  bool lineFeedOnly = false;
};

// Applies one decoded key whose bytes are `bytes`. A printable character is inserted while
// the line has room for it (kLongestLine), and echoed at the cursor unless that would pass the
// last cell of row 25 (so the echo never scrolls the screen) or a character before it was not
// shown either; Backspace (8) removes the last whole character from the line and the screen
// (both columns of a wide one); Enter (13) or a line feed (10) ends the line with a line end on
// screen, which on row 25 goes back to the row's start instead of scrolling. Every other key
// (controls, Escape, extended keys) is ignored. The bytes appended to `terminal` are for a
// terminal whose cursor stands where the copy's does.
void EditLine(LineEditor& editor, ScreenModel& screen, const DecodedKey& key,
              std::string_view bytes, std::string& terminal);

// Edits `typed` as if it were typed and then Enter pressed; gives the line.
std::string EditTypedLine(ScreenModel& screen, std::string_view typed, std::string& terminal);
