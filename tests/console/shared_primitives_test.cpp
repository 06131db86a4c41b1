// ReadNumber, EraseLine and the pace of Pause against the scripted console.
#include <iostream>

#include "console/console.h"
#include "support/scenario.h"

namespace {

using SharedPrimitivesTest = ScenarioTest;

// Runs the console functions inside Play, with typed input queued beforehand through
// scripted::Line, and checks the rows, cursor, waits and variables afterwards. Input goes through
// line editing before ReadNumber parses it, and output is judged by where it lands on the scripted
// screen. FoldKey is tested directly, as it needs no console.
TEST_F(SharedPrimitivesTest, ReadNumberWithoutANumberKeepsTheField) {
  std::int32_t field = 1234;
  scripted::Line("abc");
  scripted::Line("");
  scripted::Line("- 5");
  Play([&] {
    for (int line = 0; line < 3; ++line) {
      ReadNumber(field);
      EXPECT_EQ(field, 1234);
    }
  });
}

TEST_F(SharedPrimitivesTest, ReadNumberTakesTheLeadingInteger) {
  std::int32_t field = 1234;
  scripted::Line(" 42 apples");
  Play([&] { ReadNumber(field); });
  EXPECT_EQ(field, 42);
}

TEST_F(SharedPrimitivesTest, EraseLineThenTextLandsAtColumn1OfTheNextRow) {
  Play([] {
    MoveCursor(1, 7);
    std::cout << "stale text";
    MoveCursor(1, 7);
    EraseLine();
    std::cout << "below";
  });
  EXPECT_EQ(scripted::Row(7), "");
  EXPECT_EQ(scripted::Row(8), "below");
}

TEST_F(SharedPrimitivesTest, ScriptedLineIsEditedAsTyped) {
  // The delete byte removes the x, and the control byte and the whole arrow sequence add nothing,
  // which leaves "Bob". The literal is split because the b would otherwise be read as a hex digit
  // of \x01.
  scripted::Line(
      "Bx\x7fo\x01"
      "b\x1b[A");
  std::string line;
  Play([&] {
    MoveCursor(10, 4);
    line = ReadLine();
    std::cout << "next";
  });
  EXPECT_EQ(line, "Bob");
  EXPECT_EQ(scripted::Row(4), "         Bob");
  EXPECT_EQ(scripted::Row(5), "next");
}

TEST_F(SharedPrimitivesTest, ReadNumberSeesTheEditedLine) {
  std::int32_t field = 0;
  scripted::Line(
      "19\x7f"
      "2");
  // The delete byte takes away the 9 before parsing, so the digits left are 1 and 2.
  Play([&] { ReadNumber(field); });
  EXPECT_EQ(field, 12);
}

}  // namespace

namespace {

TEST_F(SharedPrimitivesTest, PrepareRowLeavesAnEmptyRowWithTheCursorAtItsStart) {
  Play([] {
    MoveCursor(1, 12);
    std::cout << "an old line that is long enough";
    MoveCursor(1, 13);
    std::cout << "the row below";
    // Unlike EraseLine, this leaves the cursor on the erased row: "new" fills columns 1 to 3 of
    // row 12, and row 13 is untouched.
    PrepareRow(12);
    std::cout << "new";
  });
  EXPECT_EQ(scripted::Row(12), "new");
  EXPECT_EQ(scripted::Row(13), "the row below");
  EXPECT_EQ(scripted::CursorColumn(), 4);
  EXPECT_EQ(scripted::CursorRow(), 12);
}

TEST(FoldKeyTest, FoldsOnlyTheCapitalLetters) {
  // '@' and '[' are the neighbours of 'A' and 'Z' in ASCII, so they catch a range that is one too
  // wide at either end.
  const struct {
    int code;
    int folded;
  } kCases[] = {
      {'A', 'a'},
      {'Y', 'y'},
      {'Z', 'z'},
      {'a', 'a'},
      {'n', 'n'},
      {'@', '@'},
      {'[', '['},
      {'1', '1'},
      {kEnterKey, kEnterKey},
      {kEscapeKey, kEscapeKey},
      {0, 0},
      {224, 224},
      {0xC0, 0xC0},  // an accented capital in Latin-1 stays as it is
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(FoldKey(c.code), c.folded) << "code " << c.code;
  }
}

// The platform is asked to wait what the game asked for, or a quarter of it at the fast pace;
// the pace holds until it is set again.
TEST_F(SharedPrimitivesTest, PauseAsksThePlatformForTheWaitAtThePace) {
  Play([] {
    Pause(1000);
    SetPace(Pace::kFast);
    for (int milliseconds : {200, 500, 1000, 3000, 4000, 0}) {
      Pause(milliseconds);
    }
    SetPace(Pace::kNormal);
    Pause(500);
  });
  EXPECT_EQ(scripted::Pauses(), (std::vector<int>{1000, 50, 125, 250, 750, 1000, 0, 500}));
  // The fast waits add up to 50 + 125 + 250 + 750 + 1000 + 0 = 2175, so the clock moves by the
  // shortened waits, not by those asked for.
  EXPECT_EQ(scripted::Now(), 1000 + 2175 + 500);
}

}  // namespace
