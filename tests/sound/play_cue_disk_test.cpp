// PlayCue in this process on SDL's disk driver: the audio library is loaded, and the device
// opened, by the first cue that can be played, and not before; a muted or skipped cue never
// loads it. (What the device plays is checked in fresh probe processes, cue_delivery_test.cpp:
// the disk driver's file is complete only once its device closes, at the end of the run.)
//
// The audio library, once loaded, stays for the rest of the process (its threads run its code
// until the end), so everything before the first cue that plays is one history of the
// process, checked by one test in its order: were the played cues in a test of their own, a
// test of the muted ones run after it in the same process would find the library loaded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "sound/cue_cases.h"
#include "sound/sound.h"

namespace {

using Seconds = std::chrono::duration<double>;

constexpr double kSlack = 0.2;  // beyond a cue's length; generous for a loaded machine
constexpr double kAtOnce = 0.1;

// Whether SDL's runtime library is mapped into this process, as /proc tells.
bool AudioLibraryMapped() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    if (line.find("libSDL2") != std::string::npos) {
      return true;
    }
  }
  return false;
}

double PlayTimed(const std::string& file) {
  const auto start = std::chrono::steady_clock::now();
  PlayCue(file.c_str());
  return Seconds(std::chrono::steady_clock::now() - start).count();
}

// Points SDL at its disk driver, writing to a file of this process's own, and gives its path.
std::string UseDiskDriver() {
  const std::string output =
      (std::filesystem::temp_directory_path() / ("tumblebet-disk-" + std::to_string(getpid())))
          .string();
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
  return output;
}

// The cues of every case muted, then skipped, then played: each muted cue that can be read is
// waited out for its own length, every other cue returns at once, and the library stays
// unloaded and the device closed (its file unwritten) until the first cue that plays.
TEST(PlayCueDiskTest, OnlyACueThatPlaysLoadsTheAudioLibraryAndOpensTheDevice) {
  if (!std::filesystem::exists("/proc/self/maps")) {
    GTEST_SKIP() << "no /proc to read this process's mappings from";
  }
  ASSERT_FALSE(AudioLibraryMapped()) << "loaded before any cue";
  const std::string output = UseDiskDriver();
  for (const CueMode mode : {CueMode::kWaitedOut, CueMode::kSkipped}) {
    SetCueMode(mode);
    ForEachCueCase(
        CueCases(), [&](const CueCase& c, const TempCueFolder&, const std::string& file) {
          SCOPED_TRACE(std::string(c.name) + (mode == CueMode::kSkipped ? ", skipped" : ", muted"));
          const double took = PlayTimed(file);
          if (mode == CueMode::kWaitedOut && !c.playedBytes.empty()) {
            EXPECT_GE(took, c.Seconds());
            EXPECT_LT(took, c.Seconds() + kSlack);
          } else {
            EXPECT_LT(took, kAtOnce);
          }
          EXPECT_FALSE(AudioLibraryMapped());
          EXPECT_FALSE(std::filesystem::exists(output)) << "the device was opened";
        });
  }
  SetCueMode(CueMode::kPlayed);
  // The cases that cannot be played come before the first that can: each returns at once and
  // leaves the library unloaded and the device closed.
  std::vector<CueCase> cases = CueCases();
  std::stable_partition(cases.begin(), cases.end(),
                        [](const CueCase& c) { return c.playedBytes.empty(); });
  bool loaded = false;
  ForEachCueCase(cases, [&](const CueCase& c, const TempCueFolder&, const std::string& file) {
    SCOPED_TRACE(c.name);
    const double took = PlayTimed(file);
    if (c.playedBytes.empty()) {
      EXPECT_LT(took, kAtOnce);
      EXPECT_EQ(AudioLibraryMapped(), loaded);
    } else {
      EXPECT_GE(took, c.Seconds());
      EXPECT_LT(took, c.Seconds() + kSlack);
      EXPECT_TRUE(AudioLibraryMapped());
      loaded = true;
    }
    EXPECT_EQ(std::filesystem::exists(output), loaded) << "the device's output file";
  });
  EXPECT_TRUE(loaded);
  std::filesystem::remove(output);
}

}  // namespace

int main(int argc, char** argv) {
  // SDL_DISKAUDIODELAY stays unset: the driver then keeps real time (0 would make it spin).
  unsetenv("SDL_DISKAUDIODELAY");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
