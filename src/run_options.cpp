// The options applied to the run.
#include "run_options.h"

#include <ctime>

#include "console/console.h"
#include "match/draws.h"
#include "sound/sound.h"

void ApplyRunOptions(const RunOptions& options) {
  SetPace(options.fast ? Pace::kFast : Pace::kNormal);
  if (options.fast) {
    SetCueMode(CueMode::kSkipped);
  } else {
    SetCueMode(options.mute ? CueMode::kWaitedOut : CueMode::kPlayed);
  }
  // Without a seed, the low 32 bits of the calendar time in seconds.
  SeedDraws(options.seed ? *options.seed : static_cast<unsigned>(std::time(nullptr)));
}
