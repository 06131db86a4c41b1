// The screen copy fed any bytes the game could write to std::cout, such as a player's name
// or a cue folder's path, in pieces of any size.
//
// The cursor never leaves the 80x25 screen; every cell holds one clean character of width
// 1 or 2 with only zero-width characters after it, or is the right half of a wide character
// standing to its left, never in column 80. The terminal is sent exactly the stream's
// well-formed, non-control characters in order, with line ends and wraps as "\r\n" and
// nothing else, so no text can act as a terminal command. However the stream is split, the
// screen and the terminal's bytes come out the same.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen_model.h"
#include "delivery_plans.h"
#include "fuzz_check.h"
#include "terminal_output.h"
#include "utf8_reference.h"

namespace {

struct Start {
  int column;
  int row;
};

// The top left, the middle of the right margin, and the last row, where text scrolls.
constexpr Start kStarts[] = {{1, 1}, {80, 12}, {75, 25}};

struct Written {
  ScreenModel screen;
  std::string terminal;
};

void Write(Written& written, const Start& start, std::string_view stream,
           const DeliveryPlan& plan) {
  written.screen.scrolls = 0;
  ClearModel(written.screen);
  PlaceCursor(written.screen, start.column, start.row);
  written.terminal.clear();
  Utf8Decoder decoder;
  std::size_t at = 0;
  for (const Chunk& chunk : plan) {
    // Each piece in a buffer of its own size, so a read past its end is a finding.
    const std::string_view piece = stream.substr(at, chunk.bytes);
    const std::vector<char> bytes(piece.begin(), piece.end());
    WriteText(written.screen, decoder, std::string_view(bytes.data(), bytes.size()),
              written.terminal);
    at += chunk.bytes;
    Require(written.screen.column >= 1 && written.screen.column <= kLineWidth &&
                written.screen.row >= 1 && written.screen.row <= kScreenRows,
            "the cursor stays inside the screen");
  }
}

void CheckCells(const ScreenModel& screen) {
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kLineWidth; ++column) {
      const ScreenCell& cell = screen.cells[row][column];
      if (cell.length == 1 && cell.text[0] == ' ') {
        continue;  // blank, as most are
      }
      Require(cell.length <= sizeof cell.text, "a cell holds no more than its bytes");
      const std::string_view text(cell.text, cell.length);
      if (text.empty()) {
        Require(column > 0, "a right half is never in column 1");
        const ScreenCell& left = screen.cells[row][column - 1];
        const Utf8Character base = FirstCharacter(std::string_view(left.text, left.length));
        Require(base.length > 0 && CharacterWidth(base.codepoint) == 2,
                "a right half stands next to its wide character");
        continue;
      }
      Require(IsCleanText(text), "a cell holds well-formed text without control characters");
      const Utf8Character base = FirstCharacter(text);
      const int width = CharacterWidth(base.codepoint);
      Require(width == 1 || width == 2, "a cell starts with a character that takes columns");
      for (std::string_view rest = text.substr(base.length); !rest.empty();) {
        const Utf8Character mark = FirstCharacter(rest);
        Require(CharacterWidth(mark.codepoint) == 0, "only zero-width characters join a cell");
        rest.remove_prefix(mark.length);
      }
      if (width == 2) {
        Require(column + 1 < kLineWidth && screen.cells[row][column + 1].length == 0,
                "a wide character has its right half beside it, inside the row");
      }
    }
  }
}

// The stream's characters a terminal may be shown, in order, and how many line ends.
std::string CleanCharacters(std::string_view stream, std::size_t& lineEnds) {
  std::string clean;
  lineEnds = 0;
  while (!stream.empty()) {
    const Utf8Character character = FirstCharacter(stream);
    if (character.length == 0) {
      stream.remove_prefix(1);
      continue;
    }
    if (character.codepoint == '\n') {
      ++lineEnds;
    } else if (!IsControlCharacter(character.codepoint) &&
               CharacterWidth(character.codepoint) >= 0) {
      // The invisible format controls, which the width table gives no width, are dropped too.
      clean.append(stream.substr(0, character.length));
    }
    stream.remove_prefix(character.length);
  }
  return clean;
}

void CheckTerminal(const std::string& terminal, std::string_view stream) {
  Require(FirstForeignByte(terminal, false) == std::string_view::npos,
          "the terminal is sent only text and line ends");
  std::string text;
  std::size_t breaks = 0;
  for (std::size_t at = 0; at < terminal.size();) {
    if (terminal.compare(at, 2, "\r\n") == 0) {
      ++breaks;
      at += 2;
    } else {
      text += terminal[at++];
    }
  }
  std::size_t lineEnds = 0;
  Require(text == CleanCharacters(stream, lineEnds),
          "the terminal is shown every clean character of the stream, in order");
  Require(breaks >= lineEnds, "every line end reaches the terminal");
}

// Blank cells may keep old bytes past their length: only what a cell shows counts.
bool SameWritten(const Written& a, const Written& b) {
  if (a.terminal != b.terminal || a.screen.column != b.screen.column ||
      a.screen.row != b.screen.row || a.screen.scrolls != b.screen.scrolls) {
    return false;
  }
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kLineWidth; ++column) {
      const ScreenCell& x = a.screen.cells[row][column];
      const ScreenCell& y = b.screen.cells[row][column];
      bool same = x.length == y.length;
      for (std::size_t i = 0; same && i < x.length; ++i) {
        same = x.text[i] == y.text[i];
      }
      if (!same) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view stream(reinterpret_cast<const char*>(data), size);
  static Written whole;  // two screens are too big for the stack of every run
  static Written split;
  const std::vector<DeliveryPlan> plans = SteadyPlans(stream);
  for (const Start& start : kStarts) {
    Write(whole, start, stream, plans[0]);
    CheckCells(whole.screen);
    CheckTerminal(whole.terminal, stream);
    for (std::size_t i = 1; i < plans.size(); ++i) {
      Write(split, start, stream, plans[i]);
      Require(SameWritten(split, whole), "every split of the stream gives the same screen");
    }
  }
  return 0;
}
