// What a sound server's monitor source hears, recorded while the cue benchmark runs, with the
// moment on the steady clock at which each sample reached the monitor: so the moment a cue's
// first sound reached the server's sink can be set against the moment PlayCue was called.
#pragma once

#include <cstdint>
#include <vector>

struct MonitorRecording {
  std::vector<std::int16_t> samples;  // mono 16-bit
  int rate = 0;
  std::int64_t firstSampleNs = 0;  // steady clock, nanoseconds, of samples[0]
  std::int64_t spreadNs = 0;       // how far the estimates of that moment lay apart
};

// Starts recording mono 16-bit samples at `rate` from the server's source `source` (such as
// "cue.monitor"); false when it cannot, or where the benchmark was built without a recorder.
bool StartMonitorRecording(const char* source, int rate);

// Stops the recording and gives it; empty when none was started.
MonitorRecording StopMonitorRecording();
