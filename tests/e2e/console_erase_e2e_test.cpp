// EraseLine in a real terminal, as the console sends it (an erase-in-line and the moves
// around it instead of 80 blanks): from every start column, on a middle row and on the last
// one, where it scrolls, the terminal shows exactly the screen and cursor that 80 blanks give
// in the screen copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/screen_model.h"
#include "e2e/probe_session.h"

namespace {

// Each row full of its own letter; the last one a column short, so nothing scrolls.
std::string RowFill(int row) {
  return std::string(row < kScreenRows ? kLineWidth : kLineWidth - 1,
                     static_cast<char>('a' + row - 1));
}

std::vector<std::string> FillSteps() {
  std::vector<std::string> steps = {"clear"};
  for (int row = 1; row <= kScreenRows; ++row) {
    steps.push_back("move=1," + std::to_string(row));
    steps.push_back("text=" + RowFill(row));
  }
  return steps;
}

// The filled screen, then 80 blanks written at (column, row) and an X after them, as the
// screen copy has them.
ScreenModel Expected(int column, int row) {
  ScreenModel screen;
  screen.scrolls = 0;
  ClearModel(screen);
  Utf8Decoder decoder;
  std::string ignored;
  for (int filled = 1; filled <= kScreenRows; ++filled) {
    PlaceCursor(screen, 1, filled);
    WriteText(screen, decoder, RowFill(filled), ignored);
  }
  PlaceCursor(screen, column, row);
  WriteText(screen, decoder, std::string(kLineWidth, ' ') + "X", ignored);
  return screen;
}

std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

bool Shows(const Probe& probe, const ScreenModel& expected) {
  for (int row = 1; row <= kScreenRows; ++row) {
    if (probe.Row(row) != Trimmed(RowText(expected, row))) {
      return false;
    }
  }
  return probe.CursorAt().column == expected.column && probe.CursorAt().row == expected.row;
}

class ConsoleErase : public ::testing::TestWithParam<int> {};

// One probe erases from each column in turn, waiting for a key after each.
TEST_P(ConsoleErase, GivesWhat80BlanksGiveFromEveryColumn) {
  const int row = GetParam();
  std::vector<std::string> steps;
  for (int column = 1; column <= kLineWidth; ++column) {
    for (const std::string& step : FillSteps()) {
      steps.push_back(step);
    }
    steps.push_back("move=" + std::to_string(column) + "," + std::to_string(row));
    steps.push_back("erase");
    steps.push_back("text=X");
    steps.push_back("key");
  }
  Probe probe(steps);
  for (int column = 1; column <= kLineWidth; ++column) {
    const ScreenModel expected = Expected(column, row);
    ASSERT_TRUE(probe.WaitUntil([&] { return Shows(probe, expected); }))
        << "from column " << column << " of row " << row << "\n"
        << probe.Screen();
    probe.Send("k");
  }
  ASSERT_TRUE(probe.WaitForExit()) << probe.Screen();
  // The erase went as CSI K each time, never as the 80 blanks themselves (from column c, the
  // c - 1 blanks that land on the next row are still sent as blanks).
  EXPECT_EQ(probe.Output().find(std::string(kLineWidth, ' ')), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Rows, ConsoleErase, ::testing::Values(12, kScreenRows),
                         [](const auto& info) { return "Row" + std::to_string(info.param); });

}  // namespace
