// What the real console shows in a real terminal: prompts before a read, the eager wrap
// and EraseLine in terminals of 80 and 100 columns, the line editor's echo, and the
// alternate screen.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "e2e/probe_session.h"
#include "support/case_names.h"

namespace {

using table::operator<<;

TEST(ConsoleOutput, PromptWithoutALineEndShowsBeforeTheRead) {
  Probe probe({"move=3,2", "text=Your bet? ", "key", "key"});
  ASSERT_TRUE(probe.WaitForRow(2, "Your bet?")) << probe.Screen();
  // The cursor is hidden until the read, which shows it where the prompt leaves it.
  ASSERT_TRUE(probe.WaitUntil([&] { return probe.CursorVisible(); })) << probe.Screen();
  EXPECT_EQ(probe.Row(2), "  Your bet?");
  EXPECT_EQ(probe.CursorAt().column, 13);
  EXPECT_EQ(probe.CursorAt().row, 2);
  probe.Send("x");
  ASSERT_TRUE(probe.WaitForRow(2, "[120]")) << probe.Screen();
}

// At 100 columns the terminal does not wrap after column 80 by itself, so the same expectations at
// both widths show that the console keeps its 80-column lines whatever the terminal's width.
class ConsoleWidth : public ::testing::TestWithParam<int> {
 protected:
  pty::SessionOptions Options(const std::vector<std::string>& steps) {
    pty::SessionOptions options = ProbeOptions(steps);
    options.columns = GetParam();
    return options;
  }
};

// Erasing counts as writing 80 blanks: the cursor ends at column 1 of row 6, not back on row 5.
// The five letters of "below" then leave it at column 6.
TEST_P(ConsoleWidth, EraseLineThenTextLandsAtColumn1OfTheNextRow) {
  Probe probe(Options({"move=1,5", "text=stale text", "move=1,5", "erase", "text=below", "key"}));
  ASSERT_TRUE(probe.WaitForText("below")) << probe.Screen();
  EXPECT_EQ(probe.Row(5), "");
  EXPECT_EQ(probe.Row(6), "below");
  EXPECT_EQ(probe.CursorAt().column, 6);
  EXPECT_EQ(probe.CursorAt().row, 6);
}

TEST_P(ConsoleWidth, TextEndingAtColumn80GoesOnAtColumn1OfTheNextRow) {
  // Ten digits from column 71 fill columns 71 to 80. Were the wrap left to the terminal, the X
  // would land at column 81 of row 3 in the 100-column run.
  Probe probe(Options({"move=71,3", "text=0123456789", "text=X", "key"}));
  ASSERT_TRUE(probe.WaitForRow(4, "X")) << probe.Screen();
  EXPECT_EQ(probe.Row(3), std::string(70, ' ') + "0123456789");
  EXPECT_EQ(probe.Row(4), "X");
}

// The wrap happens as soon as column 80 is written, so the cursor is already on row 8 when the
// line end comes and moves it to row 9. Row 8 stays empty; a wrap put off until the next character
// would place "after" there.
TEST_P(ConsoleWidth, LineEndAfterAFullRowMovesOneRowOnly) {
  Probe probe(
      Options({"move=1,7", "text=" + std::string(80, '='), "newline", "text=after", "key"}));
  ASSERT_TRUE(probe.WaitForText("after")) << probe.Screen();
  EXPECT_EQ(probe.Row(7), std::string(80, '='));
  EXPECT_EQ(probe.Row(8), "");
  EXPECT_EQ(probe.Row(9), "after");
}

INSTANTIATE_TEST_SUITE_P(Columns, ConsoleWidth, ::testing::Values(80, 100),
                         [](const auto& info) { return std::to_string(info.param) + "Columns"; });

// The line end on row 25 scrolls rows 1 to 25 although the terminal has 30: "top" is pushed out,
// "bottom" moves up to row 24 and "next" takes row 25. With all 30 rows in use, "next" would
// appear on row 26 and nothing would scroll.
TEST(ConsoleOutput, ATallerTerminalScrollsOnlyTheGamesRows) {
  pty::SessionOptions options =
      ProbeOptions({"text=top", "move=1,25", "text=bottom", "newline", "text=next", "key"});
  options.rows = 30;
  Probe probe(options);
  ASSERT_TRUE(probe.WaitForText("next")) << probe.Screen();
  EXPECT_EQ(probe.Row(1), "");
  EXPECT_EQ(probe.Row(24), "bottom");
  EXPECT_EQ(probe.Row(25), "next");
  EXPECT_EQ(probe.Row(26), "");
}

TEST(ConsoleOutput, ClearScreenBlanksEverythingAndGoesHome) {
  Probe probe({"move=10,10", "text=old", "clear", "text=new", "key"});
  ASSERT_TRUE(probe.WaitForRow(1, "new")) << probe.Screen();
  EXPECT_EQ(probe.Row(10), "");
  // Three letters from column 1 leave the cursor at column 4.
  EXPECT_EQ(probe.CursorAt().column, 4);
}

TEST(ConsoleOutput, ReadLineEchoesAndBackspaceRemovesWholeCharacters) {
  Probe probe({"move=1,3", "text=Name: ", "line", "key"});
  ASSERT_TRUE(probe.WaitForRow(3, "Name:")) << probe.Screen();
  probe.Send("Jos\xC3\xA9");
  ASSERT_TRUE(probe.WaitForRow(3, "Name: Jos\xC3\xA9")) << probe.Screen();
  // The prompt takes columns 1 to 6 and the name four more, so the cursor is at 11: the last
  // letter is two bytes but one column.
  EXPECT_EQ(probe.CursorAt().column, 11);
  probe.Send("\x7f");
  // Compares the whole row, because WaitForRow is content with a part of it and "Name: Jos"
  // already stands there before the backspace takes effect.
  ASSERT_TRUE(probe.WaitUntil([&] { return probe.Row(3) == "Name: Jos"; })) << probe.Screen();
  EXPECT_EQ(probe.CursorAt().column, 10);
  probe.Send("\xE6\x97\xA5");  // a wide character: two columns
  ASSERT_TRUE(probe.WaitForRow(3, "Name: Jos\xE6\x97\xA5")) << probe.Screen();
  // Three bytes but two columns: from 10 to 12. The backspace that follows must take back both
  // columns.
  EXPECT_EQ(probe.CursorAt().column, 12);
  // Two literals, since a hex escape takes in every hex digit after it and the e would become part
  // of the \x7f.
  probe.Send(
      "\x7f"
      "e");
  ASSERT_TRUE(probe.WaitUntil([&] { return probe.Row(3) == "Name: Jose"; })) << probe.Screen();
  probe.SendKey(VTERM_KEY_LEFT);  // not inserted
  // The tab must leave no trace in the line either; the carriage return ends it.
  probe.Send("\t\r");
  ASSERT_TRUE(probe.WaitForRow(4, "<Jose>")) << probe.Screen();
  EXPECT_EQ(probe.Row(3), "Name: Jose");
}

TEST(ConsoleOutput, ReadNumberTakesTheLeadingInteger) {
  Probe probe({"number=5", "number=5", "key"});
  probe.Send("12abc\r");
  ASSERT_TRUE(probe.WaitForText("#12")) << probe.Screen();
  // With no digits at the start, the read gives the number named in its step, here 5.
  probe.Send("abc\r");
  ASSERT_TRUE(probe.WaitForText("#5")) << probe.Screen();
}

// A pause goes on to its deadline while the terminal is too small, the message standing in
// the game's place; what follows it waits for the size to come back.
TEST(ConsoleOutput, APauseKeepsItsDeadlineWhileTheTerminalIsTooSmall) {
  Probe probe({"text=ready", "timedpause=1500", "text=done", "key"});
  ASSERT_TRUE(probe.WaitForText("ready")) << probe.Screen();
  probe.Resize(60, 20);
  ASSERT_TRUE(probe.WaitForText("make it larger to go on")) << probe.Screen();
  EXPECT_FALSE(probe.CursorVisible());
  probe.Resize(80, 25);
  ASSERT_TRUE(probe.WaitForRow(1, "ready+done")) << probe.Screen();
  // "ready+done" is ten characters, so the game's cursor is back in its place as well as its text.
  EXPECT_EQ(probe.CursorAt().column, 11);
}

// After a resize of a terminal taller than the game, the game's rows alone scroll again.
TEST(ConsoleOutput, AResizedTerminalStillScrollsOnlyTheGamesRows) {
  // The first key step holds the probe between "top" and the scrolling, so the resize is sure to
  // come before the line end on row 25.
  Probe probe({"text=top", "key", "move=1,25", "text=bottom", "newline", "text=next", "key"});
  ASSERT_TRUE(probe.WaitForText("top")) << probe.Screen();
  probe.Resize(90, 30);
  ASSERT_TRUE(probe.WaitUntil([&] { return probe.CursorVisible(); })) << probe.Screen();
  probe.Send("k");
  ASSERT_TRUE(probe.WaitForText("next")) << probe.Screen();
  EXPECT_EQ(probe.Row(24), "bottom");
  EXPECT_EQ(probe.Row(25), "next");
  EXPECT_EQ(probe.Row(26), "");
}

// What makes the console draw its whole screen again.
enum class Redraw {
  kResize,    // the window resized, by a terminal that blanks itself
  kContinue,  // taken back after a stop
};

struct RepaintCase {
  const char* what;
  std::vector<std::string> steps;  // the probe shows "ready" and then waits
  Redraw redraw;
  bool reading;  // whether the console waits for a key meanwhile, and shows the cursor
};

const RepaintCase kRepaintCases[] = {
    {"AResizeDuringAPause", {"text=ready", "pause=8000"}, Redraw::kResize, false},
    {"AContinueDuringAPause", {"text=ready", "pause=8000"}, Redraw::kContinue, false},
    {"AResizeAtAKeyRead", {"text=ready", "key"}, Redraw::kResize, true},
};

class ConsoleRepaint : public ::testing::TestWithParam<RepaintCase> {};

// A repaint leaves the cursor as it was: hidden while the console is busy, shown where it
// waits for a key.
TEST_P(ConsoleRepaint, ShowsTheCursorOnlyWhileTheConsoleReads) {
  const RepaintCase& repaint = GetParam();
  Probe probe(repaint.steps);
  ASSERT_TRUE(probe.WaitForText("ready")) << probe.Screen();
  if (repaint.reading) {
    ASSERT_TRUE(probe.WaitForKeyRead()) << probe.Screen();
    ASSERT_TRUE(probe.WaitUntil([&] { return probe.CursorVisible(); })) << probe.Screen();
  }
  const std::size_t before = probe.Output().size();
  if (repaint.redraw == Redraw::kResize) {
    probe.Resize(90, 30, true);
  } else {
    probe.Signal(SIGCONT);
  }
  ASSERT_TRUE(probe.WaitUntil([&] {
    return pty::WrittenText(probe.Output().substr(before)) == "ready" && probe.Row(1) == "ready";
  })) << "no repaint\n"
      << probe.Screen();
  EXPECT_EQ(probe.CursorVisible(), repaint.reading);
  if (!repaint.reading) {
    EXPECT_EQ(probe.Output().find("\x1b[?25h", before), std::string::npos)
        << "the repaint showed the cursor";
  }
}

INSTANTIATE_TEST_SUITE_P(Redraws, ConsoleRepaint, ::testing::ValuesIn(kRepaintCases),
                         table::CaseName<RepaintCase>);

TEST(ConsoleOutput, TheAlternateScreenIsLeftAtTheEnd) {
  pty::SessionOptions options = ProbeOptions({"move=1,1", "text=the game", "key"});
  // Stands on the main screen before the game starts; the checks after the exit look for these
  // three rows again.
  options.screenBefore = "shell$ ls\r\nnotes.txt\r\nshell$ ";
  Probe probe(options);
  ASSERT_TRUE(probe.WaitForRow(1, "the game")) << probe.Screen();
  EXPECT_EQ(probe.Row(2), "");  // the shell's screen is not under the game's
  probe.Send("q");
  ASSERT_TRUE(probe.WaitForExit()) << probe.Screen();
  EXPECT_EQ(pty::Describe(probe.Status()), "exit status 0");
  EXPECT_EQ(probe.Row(1), "shell$ ls");
  EXPECT_EQ(probe.Row(2), "notes.txt");
  // The prompt's trailing blank is missing here because Row() trims it.
  EXPECT_EQ(probe.Row(3), "shell$");
}

}  // namespace
