// The line editor: echo, Backspace over whole characters (wide ones, combining marks, across
// a wrap), Enter, ignored keys, and the bytes the terminal is sent.
#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "console/escape_codes.h"
#include "console/read_number.h"
#include "support/case_names.h"

namespace {

using table::operator<<;

class LineEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen_.scrolls = 0;
    ClearModel(screen_);
  }

  // Types `bytes` into the editor as they would arrive from the keyboard.
  void Type(std::string bytes) {
    while (!bytes.empty()) {
      const DecodedKey key = DecodeKey(bytes, true);
      EditLine(editor_, screen_, key, std::string_view(bytes).substr(0, key.length), terminal_);
      bytes.erase(0, key.length);
    }
  }

  std::string Row(int row) const {
    std::string text = RowText(screen_, row);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }

  void ExpectCursor(int column, int row) const {
    EXPECT_EQ(screen_.column, column);
    EXPECT_EQ(screen_.row, row);
  }

  ScreenModel screen_;
  LineEditor editor_;
  std::string terminal_;
};

TEST_F(LineEditorTest, EchoesAtTheCursorAndEndsWithEnter) {
  PlaceCursor(screen_, 5, 3);
  Type("Ada");
  EXPECT_EQ(Row(3), "    Ada");
  ExpectCursor(8, 3);
  EXPECT_FALSE(editor_.finished);
  Type("\r");
  EXPECT_TRUE(editor_.finished);
  EXPECT_EQ(editor_.line, "Ada");
  ExpectCursor(1, 4);
  EXPECT_EQ(terminal_, "Ada\r\n");
}

TEST_F(LineEditorTest, KeysAfterEnterAreNotTaken) {
  Type("ab\rcd");
  EXPECT_EQ(editor_.line, "ab");
  EXPECT_EQ(Row(2), "");
}

TEST_F(LineEditorTest, BackspaceTellsTheTerminalToBlankTheCell) {
  PlaceCursor(screen_, 10, 4);
  Type("x\x7f");
  EXPECT_EQ(terminal_, "x\b \b") << "back, a blank over the character, back";
  EXPECT_EQ(Row(4), "");
  ExpectCursor(10, 4);
}

struct BackspaceCase {
  const char* what;
  std::string typed;
  std::string line;  // what the editor keeps
  std::string row;   // row 1 afterwards
  int column;        // the cursor afterwards, on row 1
};

const BackspaceCase kBackspaceCases[] = {
    {"AsciiCharacter", "abc\x7f", "ab", "ab", 3},
    {"CtrlH", "abc\x08", "ab", "ab", 3},
    {"TwoByteCharacter", "Jos\xC3\xA9\x7f", "Jos", "Jos", 4},
    {"ThreeByteCharacter", "a\xE2\x82\xAC\x7f", "a", "a", 2},
    {"WideCharacterBothColumns", "a\xE6\x97\xA5\x7f", "a", "a", 2},
    {"FourByteWideCharacter", "a\xF0\x9F\x98\x80\x7f", "a", "a", 2},
    {"CharacterWithCombiningMark", "ae\xCC\x81\x7f", "a", "a", 2},
    {"SeveralInARow", "a\xC3\xA9\xE6\x97\xA5\x7f\x7f", "a", "a", 2},
    {"OnAnEmptyLine",
     "\x7f\x7f"
     "a",
     "a", "a", 2},
    {"ThenTypeAgain",
     "ab\x7f"
     "c",
     "ac", "ac", 3},
};

class LineEditorBackspaceTest : public LineEditorTest,
                                public ::testing::WithParamInterface<BackspaceCase> {};

TEST_P(LineEditorBackspaceTest, RemovesOneWholeCharacter) {
  Type(GetParam().typed);
  EXPECT_EQ(editor_.line, GetParam().line);
  EXPECT_EQ(Row(1), GetParam().row);
  ExpectCursor(GetParam().column, 1);
}

INSTANTIATE_TEST_SUITE_P(Characters, LineEditorBackspaceTest, ::testing::ValuesIn(kBackspaceCases),
                         table::CaseName<BackspaceCase>);

TEST_F(LineEditorTest, BackspaceAtTheStartOfALineTouchesNothing) {
  PlaceCursor(screen_, 1, 2);
  Type("\x7f");
  EXPECT_EQ(terminal_, "");
  ExpectCursor(1, 2);
}

TEST_F(LineEditorTest, BackspaceReturnsOverTheWrapAtColumn80) {
  PlaceCursor(screen_, 79, 6);
  Type("ab");
  ExpectCursor(1, 7);
  Type("\x7f");
  ExpectCursor(80, 6);
  EXPECT_EQ(Row(6), std::string(78, ' ') + "a");
  Type("\x7f");
  ExpectCursor(79, 6);
  EXPECT_EQ(Row(6), "");
  EXPECT_EQ(editor_.line, "");
}

TEST_F(LineEditorTest, BackspaceOverAWideCharacterMovedPastTheMargin) {
  PlaceCursor(screen_, 80, 6);
  Type("\xE6\x97\xA5");
  ExpectCursor(3, 7);
  EXPECT_EQ(Row(7), "\xE6\x97\xA5");
  Type("\x7f");
  ExpectCursor(80, 6);
  EXPECT_EQ(Row(7), "");
}

// Found by fuzzing: a combining mark typed after a character in column 80 was kept in the
// line, but the cursor had already wrapped to the next row, so the screen showed it nowhere.
TEST_F(LineEditorTest, CombiningMarkAfterACharacterInColumn80IsRefused) {
  const std::string mark = "\xCC\x81";
  PlaceCursor(screen_, 77, 3);
  Type("abcd" + mark);
  EXPECT_EQ(editor_.line, "abcd");
  EXPECT_EQ(Row(3), std::string(76, ' ') + "abcd");
  EXPECT_EQ(Row(4), "");
  ExpectCursor(1, 4);
  Type(mark + "e" + mark);  // refused at the start of the row, taken once e stands there
  EXPECT_EQ(editor_.line, "abcde" + mark);
  EXPECT_EQ(Row(4), "e" + mark);
}

// Found by fuzzing: combining marks beyond the bytes a screen cell holds were kept in the
// line while the screen dropped them, so the line and the screen disagreed.
TEST_F(LineEditorTest, CombiningMarksBeyondWhatACellHoldsAreRefused) {
  const std::string mark = "\xCC\x81";  // two bytes each: e and five marks fill a cell
  Type("e" + mark + mark + mark + mark + mark + mark + mark);
  EXPECT_EQ(editor_.line, "e" + mark + mark + mark + mark + mark);
  EXPECT_EQ(Row(1), editor_.line);
  ExpectCursor(2, 1);
  Type("\x7f");
  EXPECT_EQ(editor_.line, "");
  EXPECT_EQ(Row(1), "");
}

// The echo stops where it would pass the last cell of row 25, so it never scrolls the screen;
// what comes after is kept in the line all the same, and Backspace takes it out unseen.
TEST_F(LineEditorTest, EchoStopsAtTheLastCellOfTheScreen) {
  PlaceCursor(screen_, 79, 25);
  Type("ab\xE6\x97\xA5");
  EXPECT_EQ(editor_.line, "ab\xE6\x97\xA5");
  EXPECT_EQ(screen_.scrolls, 0);
  EXPECT_EQ(Row(25), std::string(78, ' ') + "a");
  ExpectCursor(80, 25);
  const std::string sent = terminal_;
  Type("\x7f\x7f");
  EXPECT_EQ(editor_.line, "a");
  EXPECT_EQ(terminal_, sent) << "nothing shown, nothing to blank";
  Type("\x7f");
  EXPECT_EQ(Row(25), "");
  ExpectCursor(79, 25);
  Type("x");
  EXPECT_EQ(Row(25), std::string(78, ' ') + "x");
}

// Nor does Enter on row 25: the line ends at the start of that row, where a line feed would
// have scrolled every row up.
TEST_F(LineEditorTest, EnterOnTheLastRowScrollsNothing) {
  PlaceCursor(screen_, 1, 24);
  Type(std::string(100, 'z'));
  ExpectCursor(21, 25);
  const std::string sent = terminal_;
  Type("\r");
  EXPECT_TRUE(editor_.finished);
  EXPECT_EQ(screen_.scrolls, 0);
  EXPECT_EQ(Row(24), std::string(80, 'z'));
  EXPECT_EQ(Row(25), std::string(20, 'z'));
  ExpectCursor(1, 25);
  EXPECT_EQ(terminal_, sent + "\r");
}

// A wide character shows only where both its columns fit before the last cell.
TEST_F(LineEditorTest, WideCharacterThatWouldFillTheLastCellIsNotShown) {
  PlaceCursor(screen_, 78, 25);
  Type("\xE6\x97\xA5\xE6\x97\xA5");
  EXPECT_EQ(editor_.line, "\xE6\x97\xA5\xE6\x97\xA5");
  EXPECT_EQ(Row(25), std::string(77, ' ') + "\xE6\x97\xA5");
  ExpectCursor(80, 25);
  EXPECT_EQ(screen_.scrolls, 0);
}

struct IgnoredCase {
  const char* what;
  std::string typed;
  std::string line;
};

const IgnoredCase kIgnoredCases[] = {
    {"Tab", "a\tb", "ab"},
    {"ControlBytes",
     "a\x01\x02\x1a"
     "b",
     "ab"},
    {"CtrlC",
     "a\x03"
     "b",
     "ab"},
    {"CursorKeys", "a\x1b[A\x1b[D\x1bOPb", "ab"},
    {"PageDownIsNotQ",
     "a\x1b[6~"
     "b",
     "ab"},
    {"LoneEscape", "a\x1b", "a"},
    {"EscapeBeforeALetter",
     "a\x1b"
     "b",
     "ab"},
    {"UnknownSequence", "a\x1b[200~b", "ab"},
    {"MalformedUtf8",
     "a\xC3"
     "b\x80"
     "c",
     "abc"},
    {"C1ControlCharacter",
     "a\xC2\x85"
     "b",
     "ab"},
    {"CombiningMarkFirst",
     "\xCC\x81"
     "a",
     "a"},
};

class LineEditorIgnoredTest : public LineEditorTest,
                              public ::testing::WithParamInterface<IgnoredCase> {};

TEST_P(LineEditorIgnoredTest, NeverInsertsControlsOrSequences) {
  Type(GetParam().typed + "\r");
  EXPECT_EQ(editor_.line, GetParam().line);
  EXPECT_EQ(Row(1), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Keys, LineEditorIgnoredTest, ::testing::ValuesIn(kIgnoredCases),
                         table::CaseName<IgnoredCase>);

struct LongLineCase {
  const char* what;
  std::string typed;  // then Enter
  std::string line;
  std::string watched;      // a piece of the typed text
  std::size_t timesEchoed;  // how often the terminal is sent it
};

const std::string kFullLine(kLongestLine, 'a');
const std::string kAcute = "\xCC\x81";  // a combining mark of two bytes

const LongLineCase kLongLineCases[] = {
    {"RestOfAFloodDropped", kFullLine + std::string(10000, 'b'), kFullLine, "b", 0},
    {"CharacterThatWouldNotFitDropped", kFullLine.substr(1) + "\xC3\xA9" + "z",
     kFullLine.substr(1) + "z", "\xC3\xA9", 0},
    // Far past the last cell of the screen: kept, not shown.
    {"CombiningMarkThatWouldNotFitDropped", kFullLine.substr(2) + kAcute + kAcute,
     kFullLine.substr(2) + kAcute, kAcute, 0},
    // Found by fuzzing while the leading zeros were being kept out of the count: a mark on
    // an ordinary character counted a byte less than it has.
    {"MarksCountAllTheirBytes", kFullLine.substr(6) + "e" + kAcute + kAcute + kAcute,
     kFullLine.substr(6) + "e" + kAcute + kAcute, kAcute, 0},
    {"BackspaceMakesRoomAgain",
     kFullLine + "b\x7f"
                 "c",
     kFullLine.substr(1) + "c", "b", 0},
};

class LineEditorLongLineTest : public LineEditorTest,
                               public ::testing::WithParamInterface<LongLineCase> {};

// The line and its echo both stop at the longest line; what follows is read up to Enter and
// dropped, so it never turns into a line of its own.
TEST_P(LineEditorLongLineTest, KeepsTheLongestLineAndDropsTheRest) {
  Type(GetParam().typed + "\r" + "next");
  EXPECT_TRUE(editor_.finished);
  EXPECT_EQ(editor_.line, GetParam().line);
  std::size_t echoed = 0;
  for (auto at = terminal_.find(GetParam().watched); at != std::string::npos;
       at = terminal_.find(GetParam().watched, at + 1)) {
    ++echoed;
  }
  EXPECT_EQ(echoed, GetParam().timesEchoed);
}

INSTANTIATE_TEST_SUITE_P(Lines, LineEditorLongLineTest, ::testing::ValuesIn(kLongLineCases),
                         table::CaseName<LongLineCase>);

struct LongNumberCase {
  const char* what;
  std::string typed;  // then Enter
  std::size_t kept;   // the bytes of the line kept
  std::optional<std::int32_t> number;
};

const std::string kZeros(10000, '0');
const std::string kBlanks(10000, ' ');

const LongNumberCase kLongNumberCases[] = {
    {"ZerosBeforeTheDigitsAreNotCounted", kZeros + "1500", kLongestLine + 4, 1500},
    {"NorBlanksAndTheSign", kBlanks + "-" + kZeros + "42abc", 2 * kLongestLine + 6, -42},
    {"NorForAPlusSign", "+" + kZeros + "7", kLongestLine + 2, 7},
    {"ZerosAloneAreZero", kZeros, kLongestLine, 0},
    {"ZerosThenALetterAreZero", kZeros + "x", kLongestLine + 1, 0},
    {"BlanksAloneAreNoNumber", kBlanks, kLongestLine, std::nullopt},
    {"DigitsAfterTheZerosCount", "00" + std::string(5000, '1'), 2 + kLongestLine, std::nullopt},
    {"ZerosAfterADigitCount", "1" + kZeros, kLongestLine, std::nullopt},
    {"ASecondSignCounts", "-" + std::string(5000, '-') + "5", kLongestLine + 1, std::nullopt},
    {"ZerosAfterBlanksAfterASignCount", "- " + kZeros + "5", kLongestLine + 1, std::nullopt},
};

class LineEditorLongNumberTest : public LineEditorTest,
                                 public ::testing::WithParamInterface<LongNumberCase> {};

// However long the line, the number at its start is the one typed, from a line kept short.
TEST_P(LineEditorLongNumberTest, KeepsTheNumberOfALineOfAnyLength) {
  Type(GetParam().typed);
  EXPECT_EQ(screen_.scrolls, 0) << "the echo scrolled the screen";
  Type("\r");
  EXPECT_EQ(editor_.line.size(), GetParam().kept);
  EXPECT_EQ(ParseLeadingInteger(editor_.line), GetParam().number);
  EXPECT_EQ(ParseLeadingInteger(editor_.line), ParseLeadingInteger(GetParam().typed));
}

INSTANTIATE_TEST_SUITE_P(Lines, LineEditorLongNumberTest, ::testing::ValuesIn(kLongNumberCases),
                         table::CaseName<LongNumberCase>);

// A combining mark ends the number where it stands: the zero it joins counts from then on,
// and the next zero is no leading one.
TEST_F(LineEditorTest, CombiningMarkOnALeadingZeroEndsTheLead) {
  Type("00" + kAcute + kZeros + "1\r");
  EXPECT_EQ(editor_.line.size(), kLongestLine + 1) << "the first zero alone uncounted";
  EXPECT_EQ(editor_.line.substr(0, 5), "00" + kAcute + "0");
  EXPECT_EQ(ParseLeadingInteger(editor_.line), 0);
}

TEST_F(LineEditorTest, LineFeedEndsALineToo) {
  Type("ab\ncd");
  EXPECT_TRUE(editor_.finished);
  EXPECT_EQ(editor_.line, "ab");
}

TEST_F(LineEditorTest, WithoutATerminalOnlyALineFeedEndsTheLine) {
  editor_.lineFeedOnly = true;
  Type("ab\r");
  EXPECT_FALSE(editor_.finished);
  Type("c\r\n");
  EXPECT_TRUE(editor_.finished);
  EXPECT_EQ(editor_.line, "abc");
}

TEST_F(LineEditorTest, TypedLineIsEditedAndEnded) {
  PlaceCursor(screen_, 3, 9);
  std::string terminal;
  EXPECT_EQ(EditTypedLine(screen_, "Bo\x7fob\x1b[A", terminal), "Bob");
  EXPECT_EQ(Row(9), "  Bob");
  ExpectCursor(1, 10);
}

struct CursorMoveCase {
  int column;
  int row;
  const char* bytes;
};

TEST(CursorMove, FormatsOneBasedPositionsWithoutTheDefaults) {
  const CursorMoveCase cases[] = {
      {1, 1, "\x1b[H"},
      {1, 22, "\x1b[22H"},
      {5, 1, "\x1b[1;5H"},
      {80, 25, "\x1b[25;80H"},
      {14, 7, "\x1b[7;14H"},
      {0, -3, "\x1b[H"},
      {123456, 10000, "\x1b[9999;9999H"},
  };
  for (const CursorMoveCase& move : cases) {
    std::string out;
    AppendCursorMove(out, move.column, move.row);
    EXPECT_EQ(out, move.bytes) << move.column << "," << move.row;
  }
}

}  // namespace
