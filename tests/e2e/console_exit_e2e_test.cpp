// Every way the real console's process ends, in a real terminal: the end it chose, Ctrl+C
// outside ReadKey, signals from elsewhere, crashes, end of input and a hung-up terminal.
// Each must leave the terminal's settings exactly as they were found.
#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <string>

#include "e2e/probe_session.h"
#include "support/case_names.h"

namespace {

using table::operator<<;

enum class Act { kType, kSignal };

struct EndCase {
  const char* what;
  std::vector<std::string> steps;  // the probe shows "ready" and then waits
  Act act;
  std::string typed;  // for kType
  int signal;         // for kSignal
  std::string status;
};

const EndCase kEndCases[] = {
    {"EndProgramAfterAKey", {"text=ready", "key"}, Act::kType, "q", 0, "exit status 0"},
    {"CtrlCDuringAPause",
     {"text=ready", "pause=8000"},
     Act::kType,
     "\x03",
     0,
     "killed by signal 2 (Interrupt)"},
    {"CtrlCAtReadLine",
     {"text=ready", "line"},
     Act::kType,
     "ab\x03",
     0,
     "killed by signal 2 (Interrupt)"},
    {"CtrlBackslashDuringAPause",
     {"text=ready", "pause=8000"},
     Act::kType,
     "\x1c",
     0,
     "killed by signal 3 (Quit)"},
    {"SigtermDuringAPause",
     {"text=ready", "pause=8000"},
     Act::kSignal,
     "",
     SIGTERM,
     "killed by signal 15 (Terminated)"},
    {"SigtermAtReadKey",
     {"text=ready", "key"},
     Act::kSignal,
     "",
     SIGTERM,
     "killed by signal 15 (Terminated)"},
    {"SighupAtReadKey",
     {"text=ready", "key"},
     Act::kSignal,
     "",
     SIGHUP,
     "killed by signal 1 (Hangup)"},
    {"SighupAtReadLine",
     {"text=ready", "line"},
     Act::kSignal,
     "",
     SIGHUP,
     "killed by signal 1 (Hangup)"},
    {"SigpipeDuringAPause",
     {"text=ready", "pause=8000"},
     Act::kSignal,
     "",
     SIGPIPE,
     "killed by signal 13 (Broken pipe)"},
    // A crash signal the sanitizers leave alone, so the case holds in their builds too.
    {"Crash",
     {"text=ready", "key", "raise=4"},
     Act::kType,
     "x",
     0,
     "killed by signal 4 (Illegal instruction)"},
    {"Abort", {"text=ready", "key", "raise=6"}, Act::kType, "x", 0, "killed by signal 6 (Aborted)"},
};

class ConsoleEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(ConsoleEnd, LeavesTheTerminalAsItWasFound) {
  const EndCase& end = GetParam();
  Probe probe(end.steps);
  ASSERT_TRUE(probe.WaitForText("ready")) << probe.Screen();
  // The game's mode is in force while it runs.
  EXPECT_FALSE(pty::SameSettings(probe.Settings(), probe.InitialSettings()));
  if (end.act == Act::kType) {
    probe.Send(end.typed);
  } else {
    probe.Signal(end.signal);
  }
  ASSERT_TRUE(probe.WaitForExit()) << probe.Screen();
  EXPECT_EQ(pty::Describe(probe.Status()), end.status);
  EXPECT_TRUE(pty::SameSettings(probe.Settings(), probe.InitialSettings()))
      << "after: " << pty::DescribeSettings(probe.Settings())
      << "\nbefore: " << pty::DescribeSettings(probe.InitialSettings());
  // The main screen is back: nothing the probe wrote is left on it, and the cursor shows.
  EXPECT_EQ(probe.Row(1), "");
  EXPECT_TRUE(pty::EndsShowingTheCursor(probe.Output())) << probe.Output();
}

INSTANTIATE_TEST_SUITE_P(Ways, ConsoleEnd, ::testing::ValuesIn(kEndCases),
                         table::CaseName<EndCase>);

TEST(ConsoleEnd, ModeIsTheGamesForTheWholeRun) {
  Probe probe({"text=ready", "pause=3000"});
  ASSERT_TRUE(probe.WaitForText("ready")) << probe.Screen();
  const termios mode = probe.Settings();
  EXPECT_EQ(mode.c_lflag & (ICANON | ECHO | IEXTEN), 0u) << pty::DescribeSettings(mode);
  EXPECT_NE(mode.c_lflag & ISIG, 0u) << pty::DescribeSettings(mode);
  EXPECT_EQ(mode.c_iflag & (IXON | ICRNL), 0u) << pty::DescribeSettings(mode);
  EXPECT_NE(mode.c_oflag & ONLCR, 0u) << pty::DescribeSettings(mode);
  EXPECT_EQ(mode.c_cc[VMIN], 1);
  EXPECT_EQ(mode.c_cc[VTIME], 0);
}

struct InputEndCase {
  const char* what;
  std::vector<std::string> steps;
  std::string typed;  // before the end of input
  std::string shown;  // in the transcript before the end
};

const InputEndCase kInputEndCases[] = {
    {"AtAKeyRead", {"key", "key"}, "a", "[97]"},
    {"AtALineRead", {"line", "line"}, "first\n", "<first>"},
    {"InAPartLine", {"line", "text=never"}, "unfinished", ""},
    {"AtANumberRead", {"number=4", "number=4"}, "12\n", "#12"},
    {"AfterAnUnfinishedSequence", {"key", "key"}, "\x1b[1;", ""},
};

class ConsoleInputEnd : public ::testing::TestWithParam<InputEndCase> {};

TEST_P(ConsoleInputEnd, EndsTheRunAtOnceWithStatus0) {
  Probe probe(GetParam().steps, pty::InputKind::kPipe);
  probe.Send(GetParam().typed);
  probe.CloseInput();
  ASSERT_TRUE(probe.WaitForExit()) << probe.Screen();
  EXPECT_EQ(pty::Describe(probe.Status()), "exit status 0");
  EXPECT_NE(probe.Output().find(GetParam().shown), std::string::npos) << probe.Output();
  EXPECT_EQ(probe.Output().find("never"), std::string::npos) << probe.Output();
  EXPECT_TRUE(pty::SameSettings(probe.Settings(), probe.InitialSettings()));
  EXPECT_TRUE(pty::EndsShowingTheCursor(probe.Output())) << probe.Output();
}

INSTANTIATE_TEST_SUITE_P(Reads, ConsoleInputEnd, ::testing::ValuesIn(kInputEndCases),
                         table::CaseName<InputEndCase>);

TEST(ConsoleInputEnd, NoInputAtAllEndsTheRun) {
  Probe probe({"text=ready", "key"}, pty::InputKind::kPipe);
  probe.CloseInput();
  ASSERT_TRUE(probe.WaitForExit()) << probe.Screen();
  EXPECT_EQ(pty::Describe(probe.Status()), "exit status 0");
}

// Who hears of the hang-up from the kernel: the session's leader only.
enum class Leader {
  kTheProbe,
  kAShell,  // one that keeps the signal to itself
};

struct HangUpCase {
  const char* what;
  std::vector<std::string> steps;  // the probe shows "ready" and then waits
  Leader leader;
  bool sighupIgnored;  // as under nohup
  const char* status;
};

constexpr char kByTheSignal[] = "killed by signal 1 (Hangup)";
constexpr char kShellSawTheSignal[] = "exit status 129";

const HangUpCase kHangUpCases[] = {
    {"LineRead", {"text=ready", "line"}, Leader::kTheProbe, false, kByTheSignal},
    {"KeyRead", {"text=ready", "key"}, Leader::kTheProbe, false, kByTheSignal},
    {"LineReadUnderAShell", {"text=ready", "line"}, Leader::kAShell, false, kShellSawTheSignal},
    {"KeyReadUnderAShell", {"text=ready", "key"}, Leader::kAShell, false, kShellSawTheSignal},
    // Hung up during the pause: the write after it is what fails.
    {"WriteAfterAPauseUnderAShell",
     {"text=ready", "pause=500", "text=more", "key"},
     Leader::kAShell,
     false,
     kShellSawTheSignal},
    // Under nohup the read error is the end of input.
    {"KeyReadUnderNohup", {"text=ready", "key"}, Leader::kTheProbe, true, "exit status 0"},
};

class ConsoleHangUp : public ::testing::TestWithParam<HangUpCase> {};

TEST_P(ConsoleHangUp, EndsTheRunBySighupUnlessItIsIgnored) {
  const HangUpCase& hangUp = GetParam();
  pty::SessionOptions options = ProbeOptions(hangUp.steps);
  if (hangUp.leader == Leader::kAShell) {
    options.arguments = pty::UnderAShellKeepingSighup(options.arguments);
  }
  if (hangUp.sighupIgnored) {
    options.ignoredSignals = {SIGHUP};
  }
  Probe probe(options);
  ASSERT_TRUE(probe.WaitForText("ready")) << probe.Screen();
  probe.HangUp();
  ASSERT_TRUE(probe.WaitForExit()) << "still running after the hang-up";
  EXPECT_EQ(pty::Describe(probe.Status()), hangUp.status);
}

INSTANTIATE_TEST_SUITE_P(Waits, ConsoleHangUp, ::testing::ValuesIn(kHangUpCases),
                         table::CaseName<HangUpCase>);

struct IgnoredCase {
  const char* what;
  int signal;
};

// Signals a program is started with ignored: SIGINT and SIGQUIT for a job started in the
// background by a shell without job control, SIGHUP under nohup, any of them under trap ''.
const IgnoredCase kIgnoredCases[] = {
    {"InterruptInTheBackground", SIGINT},
    {"QuitInTheBackground", SIGQUIT},
    {"HangUpUnderNohup", SIGHUP},
    {"TerminateUnderTrap", SIGTERM},
};

class ConsoleIgnoredSignal : public ::testing::TestWithParam<IgnoredCase> {};

// A signal ignored at the start stays ignored: it neither ends the run nor gives the terminal
// back under a run that goes on.
TEST_P(ConsoleIgnoredSignal, StaysIgnoredAndTheRunKeepsItsScreen) {
  pty::SessionOptions options = ProbeOptions({"text=ready", "key", "text=+after", "key"});
  options.ignoredSignals = {GetParam().signal};
  Probe probe(options);
  ASSERT_TRUE(probe.WaitForText("ready")) << probe.Screen();
  ASSERT_TRUE(probe.WaitForKeyRead()) << probe.Screen();
  const std::size_t before = probe.Output().size();
  // A signal caught instead would be handled before the key is read.
  probe.Signal(GetParam().signal);
  probe.Send("a");
  ASSERT_TRUE(probe.WaitForText("after")) << probe.Screen();
  EXPECT_EQ(probe.Row(1), "ready[97]+after");
  EXPECT_EQ(probe.Output().find("\x1b[?1049l", before), std::string::npos)
      << "the alternate screen was left under the running game";
  EXPECT_FALSE(pty::SameSettings(probe.Settings(), probe.InitialSettings()))
      << "the terminal's settings were given back under the running game";

  probe.Send("q");
  ASSERT_TRUE(probe.WaitForExit()) << probe.Screen();
  EXPECT_EQ(pty::Describe(probe.Status()), "exit status 0");
  EXPECT_TRUE(pty::SameSettings(probe.Settings(), probe.InitialSettings()));
}

INSTANTIATE_TEST_SUITE_P(Signals, ConsoleIgnoredSignal, ::testing::ValuesIn(kIgnoredCases),
                         table::CaseName<IgnoredCase>);

}  // namespace
