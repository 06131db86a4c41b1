// SDL's runtime library as the game finds it, in fresh probe processes: a system where the
// library cannot be loaded, or is no SDL, plays no sound and keeps the game's pace, each cue
// waited out for its length; with the real library, the same cue plays.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "sound/temp_cue_folder.h"
#include "sound/wav_fixtures.h"
#include "support/pty_session.h"

namespace {

constexpr double kCueSeconds = 0.4;
constexpr double kSlackMs = 300;  // a fresh process starting its audio, on a loaded machine

TEST(CueLibraryTest, WithoutAUsableAudioLibraryCuesAreWaitedOutSilently) {
  TempCueFolder folder;
  folder.Put("sig.wav", fixtures::MonoWav(fixtures::Signature(
                            static_cast<std::size_t>(kCueSeconds * fixtures::kRate), 31)));
  // A file by the library's name that the loader refuses, found before the real one.
  const std::string unloadable = folder.FilePath("unloadable");
  std::filesystem::create_directory(unloadable);
  fixtures::WriteWhole(unloadable + "/libSDL2-2.0.so.0", "");
  const struct {
    const char* name;
    std::string libraryPath;  // LD_LIBRARY_PATH; empty for the system's own library
    bool plays;
  } kCases[] = {
      {"the system's library", "", true},
      {"a library file the loader refuses", unloadable, false},
      {"a library without SDL's functions", TUMBLEBET_FAKE_SDL_FOLDER, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string played = folder.FilePath("played.raw");
    std::filesystem::remove(played);
    pty::SessionOptions options;
    options.arguments = {TUMBLEBET_CUE_PROBE, "play", "--timings", "sig.wav"};
    options.workingDirectory = folder.Path();
    options.environment = {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + played};
    options.unsetEnvironment = {"SDL_DISKAUDIODELAY"};
    if (!c.libraryPath.empty()) {
      options.environment.push_back("LD_LIBRARY_PATH=" + c.libraryPath);
    }
    pty::Session probe(options);
    ASSERT_TRUE(probe.WaitForExit()) << probe.Output();
    EXPECT_EQ(pty::Describe(probe.Status()), "exit status 0") << probe.Output();
    std::istringstream report(probe.Output().substr(probe.Output().find("played")));
    std::string word;
    double overshoot = -1;
    report >> word >> word >> overshoot;
    EXPECT_EQ(word, "overshoot") << probe.Output();
    EXPECT_GE(overshoot, 0.0);
    EXPECT_LT(overshoot, kSlackMs);
    EXPECT_EQ(std::filesystem::exists(played), c.plays) << "the device's output file";
  }
}

}  // namespace
