// The run's cue mode and PlayCue, the same for every back end: the mode is applied here alone,
// as Pause applies the pace, and so is the rule that a cue which cannot be heard is waited
// out, so the game's pace never depends on the machine's sound.
#include <optional>
#include <utility>

#include "sound/cue_backend.h"
#include "sound/sound.h"

namespace {

CueMode gCueMode = CueMode::kPlayed;

}  // namespace

void SetCueMode(CueMode mode) {
  gCueMode = mode;
}

void PlayCue(const char* file) {
  if (gCueMode == CueMode::kSkipped) {
    return;
  }
  const CueClock::time_point start = CueClock::now();
  std::optional<LoadedCue> cue = LoadCue(file);
  if (!cue) {
    return;
  }
  const CueClock::time_point end = start + DurationOf(cue->sound);
  // Waited out, the cue never reaches the device, nor the audio library.
  if (gCueMode == CueMode::kPlayed && PlayLoadedCue(std::move(*cue), start)) {
    return;
  }
  WaitOutCue(file, end);
}
