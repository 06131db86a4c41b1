// The screen copy: eager wrap at column 80, line ends, scrolling, wide characters and the
// filtering of control bytes.
#include <gtest/gtest.h>

#include <string>

#include "console/screen_model.h"
#include "support/case_names.h"

namespace {

using table::operator<<;

// Places the cursor in a cleared screen copy, writes text to it, and checks the bytes meant for
// the terminal, the cursor and the text of the rows touched. The tests share one path: PlaceCursor
// sets the start, Write passes text through WriteText, and Row reads the result back. The model
// and the UTF-8 decoder live as long as one test, so successive writes continue from each other.
class ScreenModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen_.scrolls = 0;
    ClearModel(screen_);
  }

  // Writes `text` and gives what the terminal was sent.
  std::string Write(std::string_view text) {
    std::string terminal;
    WriteText(screen_, decoder_, text, terminal);
    return terminal;
  }

  std::string Row(int row) const {
    std::string text = RowText(screen_, row);
    // Trailing blanks are cut so that tests can compare short strings. On a blank row the search
    // gives npos, and npos + 1 wraps to 0, so the whole string is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }

  ScreenModel screen_;
  Utf8Decoder decoder_;
};

TEST_F(ScreenModelTest, TextEndingAtColumn80WrapsAtOnce) {
  ASSERT_TRUE(PlaceCursor(screen_, 71, 3));
  EXPECT_EQ(Write("0123456789"), "0123456789\r\n");
  EXPECT_EQ(screen_.column, 1);
  EXPECT_EQ(screen_.row, 4);
  EXPECT_EQ(Row(3), std::string(70, ' ') + "0123456789");
}

TEST_F(ScreenModelTest, EraseLineFromColumn1EndsOnTheNextRow) {
  ASSERT_TRUE(PlaceCursor(screen_, 1, 5));
  Write("old text");
  ASSERT_TRUE(PlaceCursor(screen_, 1, 5));
  // Eighty blanks from column 1 fill the row, and the eager wrap then leaves the cursor on row 6,
  // not on the row just erased.
  Write(std::string(kLineWidth, ' '));
  EXPECT_EQ(screen_.column, 1);
  EXPECT_EQ(screen_.row, 6);
  Write("next");
  EXPECT_EQ(Row(5), "");
  EXPECT_EQ(Row(6), "next");
}

TEST_F(ScreenModelTest, LineEndGoesToColumn1OfTheNextRow) {
  ASSERT_TRUE(PlaceCursor(screen_, 20, 20));
  EXPECT_EQ(Write("a\nb"), "a\r\nb");
  EXPECT_EQ(Row(20), std::string(19, ' ') + "a");
  EXPECT_EQ(Row(21), "b");
}

TEST_F(ScreenModelTest, RunningPastRow25ScrollsUp) {
  ASSERT_TRUE(PlaceCursor(screen_, 1, 1));
  Write("top");
  ASSERT_TRUE(PlaceCursor(screen_, 1, 25));
  // The line end on row 25 has no row below to go to, so the rows move up by one: "bottom" lands
  // on row 24 and "top" leaves the screen.
  Write("bottom\n");
  EXPECT_EQ(screen_.scrolls, 1);
  EXPECT_EQ(screen_.row, 25);
  EXPECT_EQ(Row(24), "bottom");
  EXPECT_EQ(Row(1), "");
}

TEST_F(ScreenModelTest, WideCharacterAtTheMarginMovesToTheNextRow) {
  ASSERT_TRUE(PlaceCursor(screen_, 80, 2));
  // One column is left but the character needs two, so the line end comes before it; it then fills
  // columns 1 and 2 of row 3, leaving the cursor at 3.
  EXPECT_EQ(Write("\xE6\x97\xA5"), "\r\n\xE6\x97\xA5");  // U+65E5, two columns
  EXPECT_EQ(screen_.row, 3);
  EXPECT_EQ(screen_.column, 3);
  EXPECT_EQ(Row(3), "\xE6\x97\xA5");
}

TEST_F(ScreenModelTest, WideCharacterEndingAtColumn80Wraps) {
  ASSERT_TRUE(PlaceCursor(screen_, 79, 2));
  EXPECT_EQ(Write("\xE6\x97\xA5"), "\xE6\x97\xA5\r\n");
  EXPECT_EQ(screen_.row, 3);
  EXPECT_EQ(screen_.column, 1);
}

TEST_F(ScreenModelTest, OverwritingHalfAWideCharacterBlanksTheOtherHalf) {
  ASSERT_TRUE(PlaceCursor(screen_, 1, 1));
  Write(
      "\xE6\x97\xA5"
      "b");
  ASSERT_TRUE(PlaceCursor(screen_, 2, 1));
  // The wide character holds columns 1 and 2. Replacing its right half leaves no valid left half,
  // so column 1 becomes a blank and "b" stays in column 3.
  Write("x");
  EXPECT_EQ(Row(1), " xb");
}

TEST_F(ScreenModelTest, MultiByteCharactersTakeOneColumn) {
  ASSERT_TRUE(PlaceCursor(screen_, 1, 1));
  Write("Jos\xC3\xA9!");
  EXPECT_EQ(screen_.column, 6);
  EXPECT_EQ(Row(1), "Jos\xC3\xA9!");
}

TEST_F(ScreenModelTest, CombiningMarkJoinsThePreviousCharacter) {
  ASSERT_TRUE(PlaceCursor(screen_, 1, 1));
  Write("e\xCC\x81x");  // e, combining acute accent, x
  EXPECT_EQ(screen_.column, 3);
  EXPECT_EQ(Row(1), "e\xCC\x81x");
}

TEST_F(ScreenModelTest, CharacterSplitBetweenTwoWritesIsKept) {
  ASSERT_TRUE(PlaceCursor(screen_, 1, 1));
  // The lead byte alone is not a character yet; decoder_ must carry it over to the next call,
  // which completes it.
  std::string terminal = Write("\xC3");
  terminal += Write("\xA9");
  EXPECT_EQ(terminal, "\xC3\xA9");
  EXPECT_EQ(Row(1), "\xC3\xA9");
}

struct DroppedCase {
  const char* what;
  std::string text;
  // Expected both on the screen and in the terminal's bytes. Only the control byte itself goes:
  // after a dropped escape, "[2J" stays as plain text.
  std::string shown;
};

// One case a row: each byte sequence closes its literal before the "b", which would otherwise
// read as one more hex digit of it.
// clang-format off
const DroppedCase kDroppedCases[] = {
    {"EscapeSequence", "a\x1b[2Jb", "a[2Jb"},
    {"CarriageReturnAndTab", "a\r\tb", "ab"},
    {"Bell",
     "a\x07"
     "b",
     "ab"},
    {"Delete",
     "a\x7f"
     "b",
     "ab"},
    {"C1ControlAsUtf8",
     "a\xC2\x9B"
     "b",
     "ab"},
    {"StrayContinuationByte",
     "a\x80"
     "b",
     "ab"},
    {"OverlongSlash",
     "a\xC0\xAF"
     "b",
     "ab"},
    {"Surrogate",
     "a\xED\xA0\x80"
     "b",
     "ab"},
    {"SequenceCutShort",
     "a\xE6\x97"
     "b",
     "ab"},
};
// clang-format on

class DroppedBytesTest : public ScreenModelTest,
                         public ::testing::WithParamInterface<DroppedCase> {};

TEST_P(DroppedBytesTest, NeverReachTheScreenOrTheTerminal) {
  ASSERT_TRUE(PlaceCursor(screen_, 1, 1));
  EXPECT_EQ(Write(GetParam().text), GetParam().shown);
  EXPECT_EQ(Row(1), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Bytes, DroppedBytesTest, ::testing::ValuesIn(kDroppedCases),
                         table::CaseName<DroppedCase>);

TEST_F(ScreenModelTest, PositionOutsideTheScreenLeavesTheCursor) {
  ASSERT_TRUE(PlaceCursor(screen_, 10, 10));
  // Columns run from 1 to 80 and rows from 1 to 25; a refused position changes neither coordinate.
  EXPECT_FALSE(PlaceCursor(screen_, 81, 1));
  EXPECT_FALSE(PlaceCursor(screen_, 1, 26));
  EXPECT_FALSE(PlaceCursor(screen_, 0, 5));
  EXPECT_EQ(screen_.column, 10);
  EXPECT_EQ(screen_.row, 10);
}

}  // namespace
