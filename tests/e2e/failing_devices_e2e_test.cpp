// Failing devices under the real game in a pseudo-terminal: a cue folder of things that are no
// cue files, or broken ones, and an output that is closed, full, a pipe whose reader has gone,
// or a terminal that hangs up. The game keeps its pace through the first; it ends through the
// others, giving the terminal back, without spinning.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "e2e/hostile_game.h"
#include "sound/cues.h"
#include "sound/wav_fixtures.h"
#include "support/case_names.h"

namespace {

using table::operator<<;

using namespace std::chrono_literals;

// What stands in a cue's place.
enum class CueKind {
  kFifo,         // a named pipe with no writer: a plain open would block for good
  kFolder,       //
  kZeros,        // a link to /dev/zero, which never ends
  kRandom,       // a link to /dev/urandom, likewise
  kHugeFile,     // a sparse file of 8 GiB that starts as a WAV file
  kCutHeader,    // a WAV file cut inside its format chunk
  kLyingHeader,  // claims a minute of samples and holds a tenth of a second
  kUnreadable,   // a short WAV file without read permission (root reads it all the same)
  kGarbage,      // random bytes
  kLinkLoop,     // a link to itself
};

std::string ShortWav(double seconds) {
  return fixtures::MonoWav(
      fixtures::Signature(static_cast<std::size_t>(seconds * fixtures::kRate), 7u));
}

void PutCue(const std::string& path, CueKind kind) {
  namespace fs = std::filesystem;
  const std::string header =
      fixtures::Riff(fixtures::Chunk("fmt ", fixtures::FormatBody(1, 1, fixtures::kRate, 16)));
  switch (kind) {
    case CueKind::kFifo:
      ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
      break;
    case CueKind::kFolder:
      fs::create_directory(path);
      break;
    case CueKind::kZeros:
      fs::create_symlink("/dev/zero", path);
      break;
    case CueKind::kRandom:
      fs::create_symlink("/dev/urandom", path);
      break;
    case CueKind::kHugeFile:
      fixtures::WriteWhole(path, header + "data" + fixtures::Le32(0xFFFFFFF0u));
      fs::resize_file(path, std::uintmax_t{8} << 30);
      break;
    case CueKind::kCutHeader:
      fixtures::WriteWhole(path, ShortWav(0.1).substr(0, 22));
      break;
    case CueKind::kLyingHeader: {
      const std::string samples =
          fixtures::SampleBytes(fixtures::Signature(fixtures::kRate / 10, 3u));
      fixtures::WriteWhole(path,
                           header + fixtures::Chunk("data", samples, 60 * 2 * fixtures::kRate));
      break;
    }
    case CueKind::kUnreadable:
      fixtures::WriteWhole(path, ShortWav(0.2));
      chmod(path.c_str(), 0);
      break;
    case CueKind::kGarbage: {
      std::mt19937 random(11);
      std::string bytes;
      for (int i = 0; i < 1024; ++i) {
        bytes += static_cast<char>(random() & 0xFF);
      }
      fixtures::WriteWhole(path, bytes);
      break;
    }
    case CueKind::kLinkLoop:
      fs::create_symlink(path, path);
      break;
  }
}

struct CueFolderCase {
  const char* what;
  std::map<std::string, CueKind> cues;  // for the cues every quick run plays
  CueKind others;                       // for the rest
};

const CueFolderCase kCueFolderCases[] = {
    {"SpecialFiles",
     {{kIntroCue, CueKind::kFifo},
      {kShakeDiceCue, CueKind::kZeros},
      {kRollDiceCue, CueKind::kRandom},
      {kQuitCue, CueKind::kFolder},
      {kExitCue, CueKind::kHugeFile}},
     CueKind::kLinkLoop},
    {"BrokenFiles",
     {{kIntroCue, CueKind::kLyingHeader},
      {kShakeDiceCue, CueKind::kCutHeader},
      {kRollDiceCue, CueKind::kUnreadable},
      {kQuitCue, CueKind::kGarbage},
      {kExitCue, CueKind::kFifo}},
     CueKind::kCutHeader},
};

// The longest any step of the run may take: several times what its pauses and the playable
// cues' lengths add up to, so only a cue that holds the game up fails it.
constexpr auto kStepBound = 6s;

class BrokenCueFolder : public ::testing::TestWithParam<CueFolderCase> {};

// Title, name, target, one roll, 999 and the summary's Escape: every cue of the run is in the
// folder, and each step is over in good time.
TEST_P(BrokenCueFolder, TheGameGoesOnAtItsPace) {
  const TempCueFolder folder;
  for (const char* cue : kAllCues) {
    const auto chosen = GetParam().cues.find(cue);
    PutCue(folder.CuePath(cue),
           chosen != GetParam().cues.end() ? chosen->second : GetParam().others);
  }
  pty::SessionOptions options = GameOptions(folder);
  options.environment = {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + folder.FilePath("played")};
  const ChildUsage usage;
  {
    pty::Session game(options);
    ASSERT_TRUE(game.WaitForRow(22, "Do you want instructions?", kStepBound)) << game.Screen();
    game.Send("n");
    ASSERT_TRUE(game.WaitForRow(22, "What is your first name?", kStepBound)) << game.Screen();
    game.Send("Ann\r");
    ASSERT_TRUE(game.WaitForRow(22, "Enter the number of points required", kStepBound))
        << "after the intro cue\n"
        << game.Screen();
    game.Send("1000\r");
    ASSERT_TRUE(game.WaitForRow(22, "Enter a number from 2 to 12", kStepBound)) << game.Screen();
    game.Send("7\r");
    ASSERT_TRUE(game.WaitForRow(22, "Enter a bet from 10", kStepBound)) << game.Screen();
    game.Send("10\r");
    ASSERT_TRUE(game.WaitForRow(6, "You rolled", kStepBound)) << "the roll\n" << game.Screen();
    ASSERT_TRUE(game.WaitUntil(
        [&] {
          const std::string prompt = game.Row(22);
          return prompt.rfind("Enter a number from 2 to 12", 0) == 0 ||
                 prompt.rfind("Roll the", 0) == 0;
        },
        kStepBound))
        << "after the roll's cues\n"
        << game.Screen();
    if (game.Row(22).rfind("Roll the", 0) == 0) {
      game.Send("\r");  // the bonus or turnover die
      ASSERT_TRUE(game.WaitForRow(22, "Enter a number from 2 to 12", kStepBound)) << game.Screen();
    }
    game.Send("999\r");
    ASSERT_TRUE(game.WaitForRow(22, "Press escape to exit", kStepBound)) << "after the quit cue\n"
                                                                         << game.Screen();
    game.Send("\x1b");
    ASSERT_TRUE(game.WaitForExit(kStepBound)) << "after the exit cue\n" << game.Screen();
    EXPECT_EQ(pty::Describe(game.Status()), "exit status 0");
    EXPECT_TRUE(pty::SameSettings(game.Settings(), game.InitialSettings()));
  }
  // Reading a device or the huge file whole would have taken gigabytes.
  EXPECT_LT(usage.PeakMegabytes(), 512);
}

INSTANTIATE_TEST_SUITE_P(Folders, BrokenCueFolder, ::testing::ValuesIn(kCueFolderCases),
                         table::CaseName<CueFolderCase>);

// The terminal's input stays the player's while the output fails: the game must end through
// it, not go on blind waiting for keys, and say why on stderr (the terminal here) with status
// 1. A terminal that hangs up is the player gone, as at the end of input.
enum class Act { kNothing, kHangUp };

struct OutputCase {
  const char* what;
  std::string shell;  // run by bash with the game's path as $0; empty: the game alone
  std::vector<int> ignoredSignals;
  Act act;
  std::string status;
  std::string message;    // on stderr
  bool settingsReadable;  // a hung-up terminal's settings cannot be read any more
};

const std::string kCannotWrite = "tumblebet: cannot write to the terminal: ";

const OutputCase kOutputCases[] = {
    {"StdoutClosed",
     "exec \"$0\" >&-",
     {},
     Act::kNothing,
     "exit status 1",
     kCannotWrite + "Bad file descriptor",
     true},
    {"StdoutAFullDevice",
     "exec \"$0\" >/dev/full",
     {},
     Act::kNothing,
     "exit status 1",
     kCannotWrite + "No space left on device",
     true},
    // The reader leaves at once; the game's next write finds the pipe closed.
    {"StdoutAPipeWithoutReader",
     "trap '' PIPE; \"$0\" | true; exit \"${PIPESTATUS[0]}\"",
     {},
     Act::kNothing,
     "exit status 1",
     kCannotWrite + "Broken pipe",
     true},
    {"StdoutAPipeWithoutReaderBySigpipe",
     "\"$0\" | true; exit \"${PIPESTATUS[0]}\"",
     {},
     Act::kNothing,
     "exit status 141",
     "",
     true},
    // Hung up at the title, before its question: a write to the terminal fails next.
    {"TerminalHungUpUnderNohup", "", {SIGHUP}, Act::kHangUp, "exit status 0", "", false},
    {"TerminalHungUp", "", {}, Act::kHangUp, "killed by signal 1 (Hangup)", "", false},
};

class FailingOutput : public ::testing::TestWithParam<OutputCase> {};

TEST_P(FailingOutput, EndsTheRunWithoutSpinning) {
  const OutputCase& output = GetParam();
  const TempCueFolder folder;
  pty::SessionOptions options = GameOptions(folder);
  if (!output.shell.empty()) {
    options.arguments = {"bash", "-c", output.shell, TUMBLEBET_GAME_PATH};
  }
  options.ignoredSignals = output.ignoredSignals;
  const ChildUsage usage;
  {
    pty::Session game(options);
    if (output.act == Act::kHangUp) {
      ASSERT_TRUE(game.WaitForRow(7, "Tumblebet")) << game.Screen();
      game.HangUp();
    }
    ASSERT_TRUE(game.WaitForExit()) << "still running\n" << game.Screen();
    EXPECT_EQ(pty::Describe(game.Status()), output.status);
    if (!output.message.empty()) {
      EXPECT_NE(game.Output().find(output.message + "\r\n"), std::string::npos) << game.Output();
    } else if (output.settingsReadable) {
      EXPECT_EQ(game.Output().find("tumblebet:"), std::string::npos) << game.Output();
    }
    if (output.settingsReadable) {
      EXPECT_TRUE(pty::SameSettings(game.Settings(), game.InitialSettings()))
          << "after: " << pty::DescribeSettings(game.Settings());
    }
  }
  EXPECT_LT(usage.CpuSeconds(), 1.0) << "the game kept the processor busy";
}

INSTANTIATE_TEST_SUITE_P(Outputs, FailingOutput, ::testing::ValuesIn(kOutputCases),
                         table::CaseName<OutputCase>);

}  // namespace
