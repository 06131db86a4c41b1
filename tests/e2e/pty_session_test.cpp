// The pseudo-terminal harness itself, against ordinary shell commands: a fault here would
// make every end-to-end test of the game meaningless.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "support/case_names.h"
#include "support/pty_session.h"

namespace {

// Runs the command through sh -c and leaves every other option at its default. Tests that need a
// pipe, a folder, a screen size or ignored signals change the returned options before they
// construct the Session, because the program starts there.
pty::SessionOptions Shell(const std::string& command) {
  pty::SessionOptions options;
  options.arguments = {"sh", "-c", command};
  return options;
}

// Each command prints one line, so rows 1 to 4 follow the order of the commands. stty size prints
// rows before columns, hence "30 100" for 100 columns and 30 rows. The exit status also depends on
// the terminal check: tty is the last command, and without a terminal it would make the shell end
// with a failure.
TEST(PtySession, RunsInTheGivenFolderSizeAndEnvironment) {
  pty::SessionOptions options = Shell("pwd; echo \"[$PROBE_WORD]\"; stty size; tty -s && echo tty");
  options.workingDirectory = "/tmp";
  options.environment = {"PROBE_WORD=ready"};
  options.columns = 100;
  options.rows = 30;
  pty::Session session(options);
  ASSERT_TRUE(session.WaitForExit()) << session.Screen();
  EXPECT_EQ(pty::Describe(session.Status()), "exit status 0");
  EXPECT_EQ(session.Row(1), "/tmp");
  EXPECT_EQ(session.Row(2), "[ready]");
  EXPECT_EQ(session.Row(3), "30 100");
  EXPECT_EQ(session.Row(4), "tty");
}

// A pipe has no echo, so the rows hold only what the shell prints: no-tty, the two lines read,
// then end. The read loop stops only at end of file, so without CloseInput the shell would go on
// waiting and WaitForExit could not succeed.
TEST(PtySession, PipeInputEndsWhenClosed) {
  pty::SessionOptions options =
      Shell("tty -s || echo no-tty; while read -r l; do echo \"<$l>\"; done; echo end");
  options.input = pty::InputKind::kPipe;
  pty::Session session(options);
  session.Send("one\ntwo\n");
  ASSERT_TRUE(session.WaitForText("<two>")) << session.Screen();
  session.CloseInput();
  ASSERT_TRUE(session.WaitForExit()) << session.Screen();
  EXPECT_EQ(session.Row(1), "no-tty");
  EXPECT_EQ(session.Row(2), "<one>");
  EXPECT_EQ(session.Row(4), "end");
}

// The text shows twice: the terminal echoes it on row 1, then the shell prints it in brackets on
// row 2. The line feed after that leaves the cursor at row 3, column 1.
TEST(PtySession, TypedBytesReachTheTerminal) {
  pty::Session session(Shell("read -r l; echo \"<$l>\""));
  session.Send("typed");
  session.SendKey(VTERM_KEY_ENTER);
  ASSERT_TRUE(session.WaitForExit()) << session.Screen();
  EXPECT_EQ(session.Row(1), "typed");  // the terminal's own echo
  EXPECT_EQ(session.Row(2), "<typed>");
  EXPECT_EQ(session.CursorAt().row, 3);
  EXPECT_EQ(session.CursorAt().column, 1);
}

TEST(PtySession, ReportsExitCodesAndSignals) {
  pty::Session exits(Shell("exit 3"));
  ASSERT_TRUE(exits.WaitForExit());
  EXPECT_EQ(pty::Describe(exits.Status()), "exit status 3");

  // This loop never ends by itself, so only the signal can end the shell. Waiting for its first
  // output makes sure the shell is already running the command when the signal is sent.
  pty::Session waits(Shell("echo waiting; while :; do sleep 1; done"));
  ASSERT_TRUE(waits.WaitForText("waiting"));
  waits.Signal(SIGTERM);
  ASSERT_TRUE(waits.WaitForExit());
  EXPECT_FALSE(waits.Status().exited);
  EXPECT_EQ(waits.Status().signal, SIGTERM);
}

// With ISIG set, the terminal turns byte 3 (Ctrl+C) into SIGINT for the foreground process. exec
// puts sleep in the shell's place, so the status read is that of the process the signal ended.
TEST(PtySession, ByteThreeRaisesSigintWhileTheTerminalHasIsig) {
  pty::Session session(Shell("echo waiting; exec sleep 30"));
  ASSERT_TRUE(session.WaitForText("waiting"));
  session.Send("\x03");
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.Status().signal, SIGINT) << pty::Describe(session.Status());
}

// stty changes the terminal, not the shell, so the new settings outlast the process and can be
// compared with those found at the start.
TEST(PtySession, SettingsAreReadableAfterTheExit) {
  pty::Session session(Shell("stty -echo -icanon"));
  ASSERT_TRUE(session.WaitForExit());
  const termios after = session.Settings();
  EXPECT_FALSE(pty::SameSettings(after, session.InitialSettings()));
  // The masked value is 0 only when both flags are off; either one left on fails the check.
  EXPECT_EQ(after.c_lflag & (ECHO | ICANON), 0u) << pty::DescribeSettings(after);
  EXPECT_NE(session.InitialSettings().c_lflag & ECHO, 0u);
}

// An ignored signal stays ignored across fork and exec, so the child would inherit SIG_IGN if the
// session did not reset it, and sleep would run on for its 30 seconds.
TEST(PtySession, ChildStartsWithDefaultSignalsEvenWhenTheTestIgnoresThem) {
  std::signal(SIGINT, SIG_IGN);
  pty::Session session(Shell("echo waiting; exec sleep 30"));
  // Restored before the first assertion, since a failed one returns at once and would leave SIGINT
  // ignored for later tests.
  std::signal(SIGINT, SIG_DFL);
  ASSERT_TRUE(session.WaitForText("waiting"));
  session.Signal(SIGINT);
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.Status().signal, SIGINT);
}

// The sleep is short because it has to end by itself: status 0 shows that SIGHUP did not stop it.
TEST(PtySession, IgnoredSignalsStayIgnoredInTheChild) {
  pty::SessionOptions options = Shell("echo waiting; exec sleep 1");
  options.ignoredSignals = {SIGHUP};
  pty::Session session(options);
  ASSERT_TRUE(session.WaitForText("waiting"));
  session.Signal(SIGHUP);
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(pty::Describe(session.Status()), "exit status 0");
}

TEST(PtySession, ScreenBeforeIsShownUntilOverwritten) {
  pty::SessionOptions options = Shell("printf 'X'");
  options.screenBefore = "$ prompt\r\n";
  pty::Session session(options);
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.Row(1), "$ prompt");
  EXPECT_EQ(session.Row(2), "X");
}

// The first character takes two columns and the other two take one each, so 2 + 1 + 1 = 4 columns
// are filled and the cursor stands at 5.
TEST(PtySession, WideCharactersAreReadAsOneCharacter) {
  pty::Session session(Shell("printf '\\346\\227\\245x\\303\\251'"));
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.Row(1), "\xE6\x97\xA5x\xC3\xA9");
  EXPECT_EQ(session.CursorAt().column, 5);
}

// A character the program writes in two parts is shown whole, however the reads cut it.
TEST(PtySession, ACharacterWrittenInTwoPartsIsShownWhole) {
  // The pauses separate the writes inside a character: first after one byte of two, then after two
  // bytes of three. Six columns are filled in the end, which puts the cursor at 7.
  pty::Session session(
      Shell("printf 'Zo\\303'; sleep 0.3; printf '\\253 \\342\\202'; sleep 0.3; "
            "printf '\\254!'"));
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.Row(1), "Zo\xC3\xAB \xE2\x82\xAC!");
  EXPECT_EQ(session.CursorAt().column, 7);
}

using table::operator<<;

// `from` is the offset of the first byte not yet fed to the screen, and `end` is the expected
// offset up to which bytes may be fed now.
struct CutCase {
  const char* what;
  std::string bytes;
  std::size_t from;
  std::size_t end;
};

// Only a valid start that more bytes could complete is held back. Bytes that can never become a
// character count as whole, or they would be held for good.
const CutCase kCutCases[] = {
    {"plain text ends at the end", "abc", 0, 3},
    {"a whole two byte character", "a\xC3\xAB", 0, 3},
    {"a two byte character cut after its lead", "a\xC3", 0, 1},
    {"a three byte character cut after two", "a\xE2\x82", 0, 1},
    {"a whole three byte character", "\xE2\x82\xAC", 0, 3},
    {"a four byte character cut after three", "ab\xF0\x9F\x98", 0, 2},
    {"a whole four byte character", "\xF0\x9F\x98\x80", 0, 4},
    {"a stray continuation byte is no cut", "a\x82", 0, 2},
    {"more continuation bytes than any character holds are no cut", "\xE2\x82\x82\x82", 0, 4},
    {"a cut past what was fed already", "abc\xC3", 3, 3},
    {"a byte that starts nothing is no cut", "a\xFF", 0, 2},
};

class WholeCharacters : public ::testing::TestWithParam<CutCase> {};

TEST_P(WholeCharacters, EndBeforeALastCharacterCutShort) {
  const CutCase& cut = GetParam();
  EXPECT_EQ(pty::WholeCharactersEnd(cut.bytes, cut.from), cut.end);
}

INSTANTIATE_TEST_SUITE_P(Cuts, WholeCharacters, ::testing::ValuesIn(kCutCases),
                         table::CaseName<CutCase>);

struct TextCase {
  const char* what;
  std::string output;
  std::string text;
};

// In the case with one character after the escape, the literal is split after \x1b because a hex
// escape takes in every hex digit that follows, and 7 and b would both join it.
const TextCase kTextCases[] = {
    {"text alone is kept", "[97][13]\r\n", "[97][13]\r\n"},
    {"the cursor shown and hidden between two keys", "[224][134]\x1b[?25h\x1b[?25l[224][72]",
     "[224][134][224][72]"},
    {"a move and an erase with parameters", "a\x1b[12;1H\x1b[Kb", "ab"},
    {"a sequence with an intermediate byte", "a\x1b[0 qb", "ab"},
    {"an escape with one character",
     "a\x1b"
     "7b\x1b=c",
     "abc"},
    {"a sequence cut short at the end", "ab\x1b[1;2", "ab"},
    {"a lone escape at the end", "ab\x1b", "ab"},
};

class TextWritten : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextWritten, LeavesOutEscapeSequencesOnly) {
  EXPECT_EQ(pty::WrittenText(GetParam().output), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Outputs, TextWritten, ::testing::ValuesIn(kTextCases),
                         table::CaseName<TextCase>);

// The script is named relative to the test's folder while the child is to run in /. The printed
// line proves both: the script was found, and pwd gives / as its folder.
TEST(PtySession, RelativeProgramPathIsTheTestsNotTheChilds) {
  char folder[] = "/tmp/pty-session-test-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string script = std::string(folder) + "/hello.sh";
  FILE* file = std::fopen(script.c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fputs("#!/bin/sh\necho hello from $(pwd)\n", file);
  // Closing writes out the buffered text, which must be in the file before the child runs it.
  std::fclose(file);
  chmod(script.c_str(), 0755);
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  ASSERT_EQ(chdir(folder), 0);
  pty::SessionOptions options;
  options.arguments = {"./hello.sh"};
  options.workingDirectory = "/";
  pty::Session session(options);
  // The session has started by now, so the test process goes back to its own folder before any
  // check on the session can end the test early.
  ASSERT_EQ(chdir(here), 0);
  ASSERT_TRUE(session.WaitForExit()) << session.Screen();
  EXPECT_EQ(session.Row(1), "hello from /");
  // rmdir removes only an empty folder, so the script has to go first.
  std::remove(script.c_str());
  rmdir(folder);
}

// The failure must come from the constructor itself, so a program that never ran cannot be
// mistaken for one that ran and exited with an error.
TEST(PtySession, AProgramThatCannotStartThrows) {
  pty::SessionOptions options;
  options.arguments = {"/nonexistent/program"};
  EXPECT_THROW(pty::Session session(options), std::runtime_error);
}

}  // namespace
