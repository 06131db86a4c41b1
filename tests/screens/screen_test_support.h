// Views of the scripted console's journal that the screens' scenarios share.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <initializer_list>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "support/scripted_console.h"

namespace screens_test {

using Strings = std::vector<std::string>;

// The kinds of the journal's events in order, as short words: "pause 1000", "cue exit.wav",
// "clear", "key 27", "line Ann", "end 0".
inline std::vector<std::string> Steps() {
  std::vector<std::string> steps;
  for (const scripted::Event& event : scripted::Journal()) {
    using Kind = scripted::Event::Kind;
    switch (event.kind) {
      case Kind::kPause:
        steps.push_back("pause " + std::to_string(event.value));
        break;
      case Kind::kCue:
        steps.push_back("cue " + event.text);
        break;
      case Kind::kClear:
        steps.push_back("clear");
        break;
      case Kind::kKey:
        steps.push_back("key " + std::to_string(event.value));
        break;
      case Kind::kLine:
        steps.push_back("line " + event.text);
        break;
      case Kind::kDraw:
        steps.push_back("draw " + event.text);
        break;
      case Kind::kEnd:
        steps.push_back("end " + std::to_string(event.value));
        break;
    }
  }
  return steps;
}

// The screen's rows (80 columns each) at every key read, in order.
inline std::vector<std::vector<std::string>> ScreensAtKeys() {
  std::vector<std::vector<std::string>> screens;
  for (const scripted::Event& event : scripted::Journal()) {
    if (event.kind == scripted::Event::Kind::kKey) {
      screens.push_back(event.screen);
    }
  }
  return screens;
}

// The screen's rows (80 columns each) as they stand now.
inline Strings CurrentScreen() {
  Strings screen;
  for (int row = 1; row <= kScreenRows; ++row) {
    screen.push_back(scripted::RawRow(row));
  }
  return screen;
}

// A row of a journal snapshot (1-based) without its trailing blanks.
inline std::string Trimmed(const std::vector<std::string>& screen, int row) {
  std::string text = screen.at(static_cast<std::size_t>(row - 1));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// A text padded with blanks to a whole row, to compare with RawRow where trailing blanks count.
inline std::string Padded(const std::string& text) {
  return text + std::string(static_cast<std::size_t>(kLineWidth) - text.size(), ' ');
}

// Fills every row with marks, so a test sees what a screen clears, erases or leaves.
inline void FillScreen(char mark) {
  for (int row = 1; row <= kScreenRows; ++row) {
    MoveCursor(1, row);
    std::cout << std::string(row == kScreenRows ? kLineWidth - 1 : kLineWidth, mark);
  }
}

// The screen FillScreen leaves: the last row stops a column short, so nothing scrolls.
inline Strings FilledScreen(char mark) {
  Strings screen(kScreenRows, std::string(kLineWidth, mark));
  screen.back() = Padded(std::string(kLineWidth - 1, mark));
  return screen;
}

// A whole screen, 80 columns a row: blank but for the given rows (1-based), each holding
// its text from column `column`.
struct PlacedText {
  int column;
  int row;
  std::string text;
};
inline Strings ScreenWith(std::initializer_list<PlacedText> texts) {
  Strings screen(kScreenRows, "");
  for (const PlacedText& placed : texts) {
    screen.at(static_cast<std::size_t>(placed.row - 1)) =
        std::string(static_cast<std::size_t>(placed.column - 1), ' ') + placed.text;
  }
  for (std::string& row : screen) {
    row = Padded(row);
  }
  return screen;
}

// The farewell as it stands while it waits for Escape.
inline Strings FarewellScreen() {
  return ScreenWith({{14, 12, "So sorry you must leave so soon, come on back for fun"},
                     {34, 22, "Press ESCAPE to exit "}});
}

// A table's case as failure messages name it: by its `what`, the text that says what the
// case guards. A test file brings it in with `using screens_test::operator<<;` in the
// namespace of its cases, where the test framework's printer looks for it.
template <class Case, class = decltype(std::declval<const Case&>().what)>
std::ostream& operator<<(std::ostream& out, const Case& named) {
  return out << named.what;
}

// A test name made of a case's `what`, for parameterised tables.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name;
  for (const char* c = info.param.what; *c != '\0'; ++c) {
    name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  }
  return name;
}

}  // namespace screens_test
