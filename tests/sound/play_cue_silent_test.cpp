// PlayCue with no usable audio device: a cue that can be read is waited out silently for its
// own length, so the game keeps its pace; one that cannot be read returns at once.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "sound/cue_cases.h"
#include "sound/sound.h"

namespace {

using Seconds = std::chrono::duration<double>;

// Slack on top of a cue's length: generous, for a loaded machine; only a hang exceeds it.
constexpr double kSlack = 0.25;
constexpr double kAtOnce = 0.1;

TEST(PlayCueSilentTest, ReadableCuesAreWaitedOutAndOthersReturnAtOnce) {
  ForEachCueCase([](const CueCase& c, const TempCueFolder&, const std::string& file) {
    SCOPED_TRACE(c.name);
    const auto start = std::chrono::steady_clock::now();
    PlayCue(file.c_str());
    const double took = Seconds(std::chrono::steady_clock::now() - start).count();
    if (c.playedBytes.empty()) {
      EXPECT_LT(took, kAtOnce);
    } else {
      EXPECT_GE(took, c.Seconds());
      EXPECT_LT(took, c.Seconds() + kSlack);
    }
  });
}

}  // namespace

int main(int argc, char** argv) {
  // No such driver: SDL's audio cannot start, as on a machine without any sound system.
  setenv("SDL_AUDIODRIVER", "tumblebet-no-such-driver", 1);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
