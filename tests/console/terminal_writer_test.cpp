// The terminal's bytes for the game's output: the shortest cursor moves, moves made only when
// text needs them, and blanks to the end of a row sent as one erase, with the screen copy
// left exactly as the plain screen writer leaves it.
#include "console/terminal_writer.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using table::operator<<;

struct MoveCase {
  const char* what;
  TerminalCursor from;
  int column;
  int row;
  std::string bytes;
};

const MoveCase kMoveCases[] = {
    {"NowhereToGo", {7, 3}, 7, 3, ""},
    {"FromNowhereHome", {0, 0}, 1, 1, "\x1b[H"},
    {"FromNowhereToARow", {0, 0}, 1, 22, "\x1b[22H"},
    {"FromNowhereToAPlace", {0, 0}, 34, 7, "\x1b[7;34H"},
    {"FromNowhereToTheSameColumnAndRow", {0, 0}, 5, 5, "\x1b[5;5H"},
    {"StartOfTheSameRow", {40, 9}, 1, 9, "\r"},
    {"StartOfTheNextRow", {12, 9}, 1, 10, "\r\n"},
    {"StartOfTheLastRow", {12, 24}, 1, 25, "\r\n"},
    {"OneLeft", {40, 9}, 39, 9, "\b"},
    {"ThreeLeft", {40, 9}, 37, 9, "\b\b\b"},
    {"FourLeft", {40, 9}, 36, 9, "\x1b[4D"},
    {"SomeLeft", {40, 9}, 30, 9, "\x1b[10D"},
    {"OneRight", {40, 9}, 41, 9, "\x1b[C"},
    {"SomeRight", {40, 9}, 45, 9, "\x1b[5C"},
    {"Up", {40, 9}, 40, 7, "\x1b[2A"},
    {"Down", {40, 9}, 40, 10, "\x1b[B"},
    {"ElsewhereHome", {40, 9}, 1, 1, "\x1b[H"},
    {"ElsewhereShorterAbsolute", {70, 20}, 14, 12, "\x1b[12;14H"},
};

class CursorMoveFromTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(CursorMoveFromTest, IsTheShortestAndRecordsTheNewPlace) {
  TerminalCursor cursor = GetParam().from;
  std::string out;
  AppendCursorMoveFrom(out, cursor, GetParam().column, GetParam().row);
  EXPECT_EQ(out, GetParam().bytes);
  EXPECT_EQ(cursor.column, GetParam().column);
  EXPECT_EQ(cursor.row, GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(Moves, CursorMoveFromTest, ::testing::ValuesIn(kMoveCases),
                         table::CaseName<MoveCase>);

// A step of output: text written at the copy's cursor, or a move of the copy's cursor only.
struct Step {
  int column = 0;  // a move when not 0
  int row = 0;
  std::string text;
};

struct OutputCase {
  const char* what;
  std::vector<Step> steps;  // on a screen whose rows each hold a row of letters
  std::string bytes;        // what the terminal is sent for them
};

const std::string kRow(kLineWidth, ' ');

Step Move(int column, int row) {
  return Step{column, row, ""};
}

Step Text(std::string text) {
  return Step{0, 0, std::move(text)};
}

const OutputCase kOutputCases[] = {
    {"PreparedRow",
     {Move(1, 22), Text(kRow), Move(1, 22), Text("Your bet? ")},
     "\x1b[22H\x1b[KYour bet?"},
    {"RowsErasedOneAfterTheOther",
     {Move(1, 1), Text(kRow), Move(1, 2), Text(kRow), Move(1, 3), Text(kRow), Move(1, 1)},
     "\x1b[H\x1b[K\r\n\x1b[K\r\n\x1b[K"},
    {"EraseOnTheLastRowScrolls", {Move(1, 25), Text(kRow), Text("x")}, "\x1b[25H\x1b[K\r\nx"},
    {"EraseFromAColumnPastTheFirst",
     {Move(30, 12), Text(kRow), Text("x")},
     "\x1b[12;30H\x1b[K\r\n" + std::string(29, ' ') + "x"},
    {"EraseFromColumn80", {Move(80, 12), Text(kRow)}, "\x1b[12;80H\x1b[K\r\n" + kRow.substr(1)},
    {"TrailingBlanksThatReachColumn80",
     {Move(75, 4), Text("ab    cd")},
     "\x1b[4;75Hab\x1b[K\r\ncd"},
    {"BlanksShortOfColumn80StayBlanks", {Move(70, 4), Text("a    b")}, "\x1b[4;70Ha    b"},
    {"MovesThatNoTextFollowsCostNothing",
     {Move(5, 5), Move(9, 9), Move(3, 2), Text("hi")},
     "\x1b[2;3Hhi"},
    {"LineEndsMoveOnlyForText", {Move(1, 20), Text("a\n\nb")}, "\x1b[20Ha\x1b[22Hb"},
    {"LineEndOnTheLastRowScrollsAtOnce", {Move(1, 25), Text("a\n")}, "\x1b[25Ha\r\n"},
    {"TextAfterTextNeedsNoMove",
     {Move(10, 10), Text("ab"), Move(12, 10), Text("cd")},
     "\x1b[10;10Habcd"},
    {"AnEraseOfARowBlankAlreadySendsNothing",
     {Move(1, 10), Text(kRow), Move(1, 10), Text(kRow), Move(1, 11), Text("x")},
     "\x1b[10H\x1b[K\r\nx"},
    {"BlanksOverBlanksWaitForTheNextText",
     {Move(1, 10), Text(kRow), Move(1, 10), Text("ab "), Text(" c  ")},
     "\x1b[10H\x1b[Kab  c"},
    {"FullRowWrapsAtOnce",
     {Move(71, 3), Text("0123456789"), Text("x")},
     "\x1b[3;71H0123456789\r\nx"},
};

class WriteTextToTerminalTest : public ::testing::TestWithParam<OutputCase> {
 protected:
  void SetUp() override {
    for (ScreenModel* screen : {&written_, &plain_}) {
      screen->scrolls = 0;
      ClearModel(*screen);
      for (int row = 1; row <= kScreenRows; ++row) {
        PlaceCursor(*screen, 1, row);
        std::string ignored;
        Utf8Decoder decoder;
        WriteText(*screen, decoder, std::string(row < kScreenRows ? kLineWidth : 79, 'a' + row),
                  ignored);
      }
    }
  }

  ScreenModel written_;  // through WriteTextToTerminal
  ScreenModel plain_;    // through WriteText, which writes every blank
};

TEST_P(WriteTextToTerminalTest, SendsTheFewestBytesForTheSameScreen) {
  TerminalCursor cursor;
  Utf8Decoder decoder;
  Utf8Decoder plainDecoder;
  std::string bytes;
  for (const Step& step : GetParam().steps) {
    if (step.column != 0) {
      PlaceCursor(written_, step.column, step.row);
      PlaceCursor(plain_, step.column, step.row);
    } else {
      WriteTextToTerminal(written_, decoder, step.text, cursor, bytes);
      std::string ignored;
      WriteText(plain_, plainDecoder, step.text, ignored);
    }
  }
  EXPECT_EQ(bytes, GetParam().bytes);
  for (int row = 1; row <= kScreenRows; ++row) {
    EXPECT_EQ(RowText(written_, row), RowText(plain_, row)) << "row " << row;
  }
  EXPECT_EQ(written_.column, plain_.column);
  EXPECT_EQ(written_.row, plain_.row);
  EXPECT_EQ(written_.scrolls, plain_.scrolls);
}

INSTANTIATE_TEST_SUITE_P(Output, WriteTextToTerminalTest, ::testing::ValuesIn(kOutputCases),
                         table::CaseName<OutputCase>);

// Blanks written over the right half of a wide character blank the whole character, as they
// always have: the erase starts after the first of them.
TEST(WriteTextToTerminal, BlanksOverTheRightHalfOfAWideCharacterStartWithABlank) {
  ScreenModel screen;
  screen.scrolls = 0;
  ClearModel(screen);
  TerminalCursor cursor;
  Utf8Decoder decoder;
  std::string bytes;
  PlaceCursor(screen, 10, 5);
  WriteTextToTerminal(screen, decoder, "\xE6\x97\xA5", cursor, bytes);
  PlaceCursor(screen, 11, 5);
  bytes.clear();
  WriteTextToTerminal(screen, decoder, std::string(70, ' '), cursor, bytes);
  // The rest of the row is blank already: nothing to erase.
  EXPECT_EQ(bytes, "\b ");
  EXPECT_EQ(RowText(screen, 5), kRow);
  EXPECT_EQ(screen.column, 1);
  EXPECT_EQ(screen.row, 6);
}

}  // namespace
