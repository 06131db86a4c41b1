// What the sound cues cost the player, measured with the game's PlayCue on whatever sound
// server the environment offers: over the twenty cues played one after another, how long
// after each cue's own length the call returns, and the processor time the whole process
// (audio threads included) uses while a cue plays. Run by hand, or on a private PulseAudio
// null sink with `scripts/test.d/40-sound-server.sh bench`, which also checks that every
// cue reached the server whole:
//
//   cue_bench [folder holding data/, default the build tree]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

#include "sound/cues.h"
#include "sound/sdl/cue_file.h"
#include "sound/sound.h"
#include "sound/wav_file.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

// Processor time of the process, all threads, in milliseconds.
double ProcessorTime() {
  return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

Clock::duration LengthOf(const char* cue) {
  const auto bytes = ReadCueFile(CuePath(cue));
  const auto sound = bytes ? ParseWav(bytes->data(), bytes->size()) : std::nullopt;
  return sound ? std::chrono::duration_cast<Clock::duration>(DurationOf(*sound))
               : Clock::duration::zero();
}

struct Spread {
  double median;
  double max;
};

Spread SpreadOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  const double median =
      values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
  return {median, values.back()};
}

}  // namespace

int main(int argc, char** argv) {
  const char* folder = argc > 1 ? argv[1] : TUMBLEBET_BUILD_DIR;
  if (chdir(folder) != 0) {
    std::fprintf(stderr, "cue_bench: cannot enter %s\n", folder);
    return 2;
  }
  // Not counted: the audio system starts with the first cue, and a fresh server may hold
  // its first stream back.
  PlayCue(kRepeatCue);

  std::vector<double> overshoots;
  std::vector<double> processor;
  double totalLength = 0.0;
  double totalProcessor = 0.0;
  for (const char* cue : kAllCues) {
    const Clock::duration length = LengthOf(cue);
    const double processorBefore = ProcessorTime();
    const Clock::time_point start = Clock::now();
    PlayCue(cue);
    const Clock::duration took = Clock::now() - start;
    const double used = ProcessorTime() - processorBefore;
    overshoots.push_back(Milliseconds(took - length));
    processor.push_back(used);
    totalLength += Milliseconds(length);
    totalProcessor += used;
    std::printf("%-10s length %7.1f ms, returned %6.1f ms after it, processor %6.2f ms\n", cue,
                Milliseconds(length), overshoots.back(), used);
  }
  const Spread overshoot = SpreadOf(overshoots);
  const Spread perCue = SpreadOf(processor);
  std::printf("\n%zu cues, %.1f s of sound\n", overshoots.size(), totalLength / 1000.0);
  std::printf("%-40s median %6.1f ms, max %6.1f ms\n", "returned after the cue's length",
              overshoot.median, overshoot.max);
  std::printf("%-40s median %6.2f ms, max %6.2f ms (%.2f%% of a core)\n",
              "processor time while a cue plays", perCue.median, perCue.max,
              100.0 * totalProcessor / totalLength);
  return 0;
}
