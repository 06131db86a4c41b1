// PlayCue seen from outside, in a fresh probe process whose stdout and stderr are a
// pseudo-terminal, as the game's are: nothing the audio libraries print reaches the
// terminal, while the program's own output does; the threads of the audio machinery leave
// every signal the console handles to the game's thread; Ctrl+C during a cue ends the
// program through its own handler.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "sound/temp_cue_folder.h"
#include "sound/wav_fixtures.h"
#include "support/pty_session.h"

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr double kCueSeconds = 0.4;
constexpr double kSlack = 0.5;  // a fresh process starting its audio, on a loaded machine

// A folder with data/sig.wav, a signature cue of `seconds`.
void PutSignature(const TempCueFolder& folder, double seconds) {
  const auto frames = static_cast<std::size_t>(seconds * fixtures::kRate);
  folder.Put("sig.wav", fixtures::MonoWav(fixtures::Signature(frames, 21)));
}

pty::SessionOptions ProbePlaying(const TempCueFolder& folder, std::vector<std::string> environment,
                                 std::vector<std::string> flags = {}) {
  pty::SessionOptions options;
  options.arguments = {TUMBLEBET_CUE_PROBE, "play"};
  options.arguments.insert(options.arguments.end(), flags.begin(), flags.end());
  options.arguments.push_back("sig.wav");
  options.workingDirectory = folder.Path();
  options.environment = std::move(environment);
  // Whatever server the test's own session may have must not be found.
  options.unsetEnvironment = {"PULSE_SERVER", "XDG_RUNTIME_DIR", "SDL_DISKAUDIODELAY"};
  return options;
}

TEST(CueIsolationTest, NothingTheAudioLibrariesPrintReachesTheTerminal) {
  TempCueFolder folder;
  PutSignature(folder, kCueSeconds);
  const std::string disk = "SDL_DISKAUDIOFILE=" + folder.FilePath("out.raw");
  // Each of these prints to stderr when left alone: ALSA about its configuration as SDL's
  // audio starts, SDL itself about the disk driver as the device opens.
  const struct {
    const char* name;
    std::vector<std::string> environment;
  } kCases[] = {
      {"ALSA without its configuration",
       {"SDL_AUDIODRIVER=alsa", "ALSA_CONFIG_PATH=/nonexistent/asound.conf"}},
      {"no PulseAudio server, then ALSA without its configuration",
       {"SDL_AUDIODRIVER=pulseaudio,alsa", "PULSE_SERVER=unix:/nonexistent/native",
        "ALSA_CONFIG_PATH=/nonexistent/asound.conf"}},
      {"SDL's disk driver", {"SDL_AUDIODRIVER=disk", disk}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto start = Clock::now();
    pty::Session probe(ProbePlaying(folder, c.environment));
    ASSERT_TRUE(probe.WaitForExit()) << probe.Output();
    const double took = Seconds(Clock::now() - start).count();
    EXPECT_EQ(pty::Describe(probe.Status()), "exit status 0");
    EXPECT_EQ(probe.Output(), "playing\r\nplayed\r\n");
    EXPECT_GE(took, kCueSeconds);
    EXPECT_LT(took, kCueSeconds + kSlack);
  }
}

// The signals a thread blocks, from /proc (SigBlk, a hexadecimal mask).
unsigned long long BlockedSignals(pid_t pid, const std::string& thread) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/task/" + thread + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("SigBlk:", 0) == 0) {
      return std::stoull(line.substr(7), nullptr, 16);
    }
  }
  return 0;
}

std::vector<std::string> ThreadsOf(pid_t pid) {
  std::vector<std::string> threads;
  std::error_code error;
  for (const auto& entry :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    threads.push_back(entry.path().filename().string());
  }
  return threads;
}

bool HaveProc() {
  return std::filesystem::exists("/proc/self/task");
}

// Waits until the probe says it plays and, where /proc shows threads, until the sound
// thread and SDL's audio thread (at least) are there.
bool WaitUntilPlaying(pty::Session& probe) {
  return probe.WaitForText("playing") &&
         (!HaveProc() || probe.WaitUntil([&] { return ThreadsOf(probe.Pid()).size() >= 3; }));
}

TEST(CueIsolationTest, OnlyTheGamesThreadTakesTheConsolesSignals) {
  if (!HaveProc()) {
    GTEST_SKIP() << "no /proc to read the threads' signal masks from";
  }
  TempCueFolder folder;
  PutSignature(folder, 3.0);
  pty::Session probe(
      ProbePlaying(folder, {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + folder.FilePath("o")}));
  ASSERT_TRUE(WaitUntilPlaying(probe)) << probe.Output() << ThreadsOf(probe.Pid()).size();
  const int kConsoleSignals[] = {SIGINT,  SIGTERM, SIGHUP,   SIGQUIT, SIGPIPE,
                                 SIGTSTP, SIGCONT, SIGWINCH, SIGALRM};
  for (const std::string& thread : ThreadsOf(probe.Pid())) {
    const bool gameThread = thread == std::to_string(probe.Pid());
    const unsigned long long blocked = BlockedSignals(probe.Pid(), thread);
    for (const int signal : kConsoleSignals) {
      const bool isBlocked = (blocked >> (signal - 1)) & 1u;
      EXPECT_EQ(isBlocked, !gameThread)
          << "thread " << thread << (gameThread ? " (the game's)" : "") << ", signal "
          << strsignal(signal);
    }
  }
}

TEST(CueIsolationTest, CtrlCDuringACueEndsTheProgram) {
  // With the program's own handler, as the console installs one, and with none at all: the
  // audio library takes SIGINT over in neither case.
  const struct {
    const char* name;
    std::vector<std::string> flags;
    const char* report;  // what the handler says, if there is one
  } kCases[] = {
      {"through the program's handler", {"--sigint-report"}, "interrupted on the game's thread"},
      {"by the default action", {}, nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TempCueFolder folder;
    PutSignature(folder, 3.0);
    pty::Session probe(ProbePlaying(
        folder, {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + folder.FilePath("o")}, c.flags));
    ASSERT_TRUE(WaitUntilPlaying(probe)) << probe.Output();
    const auto pressed = Clock::now();
    probe.Send("\x03");
    ASSERT_TRUE(probe.WaitForExit()) << probe.Output();
    EXPECT_LT(Seconds(Clock::now() - pressed).count(), 1.0) << "the cue was not interrupted";
    EXPECT_EQ(pty::Describe(probe.Status()), pty::Describe({false, 0, SIGINT}));
    EXPECT_EQ(probe.Output().find("played"), std::string::npos) << probe.Output();
    if (c.report != nullptr) {
      EXPECT_NE(probe.Output().find(c.report), std::string::npos) << probe.Output();
    }
  }
}

}  // namespace
