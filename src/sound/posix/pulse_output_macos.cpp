// macOS has no sound server the game speaks to: no PulseAudio output opens, so cues go
// through SDL, to Core Audio, and the rest of the PulseAudio part is never called.
#include "sound/posix/cue_output.h"

PulseOutput* OpenPulseOutput() {
  return nullptr;
}

bool StartCue(PulseOutput&, OutputCue) {
  return false;
}

std::optional<CueClock::time_point> LastSampleHeard(PulseOutput&, CueClock::time_point) {
  return std::nullopt;
}

void CloseOutput(PulseOutput*) {}
