// Where the benchmark is built without PulseAudio's client library: no monitor recording.
#include "cue_recorder.h"

bool StartMonitorRecording(const char*, int) {
  return false;
}

MonitorRecording StopMonitorRecording() {
  return {};
}
