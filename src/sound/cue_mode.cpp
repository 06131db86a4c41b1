// The run's cue mode, the same for every back end.
#include "sound/sound.h"

namespace {

CueMode gCueMode = CueMode::kPlayed;

}  // namespace

void SetCueMode(CueMode mode) {
  gCueMode = mode;
}

CueMode CurrentCueMode() {
  return gCueMode;
}
