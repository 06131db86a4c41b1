// What a sound server's sink plays, recorded from its monitor source while the cue benchmark
// runs, with the moment on the steady clock at which the server has each sample heard (it
// plays it): so the moment a cue's first sound is heard can be set against the moment PlayCue
// was called, and against the latency the server reports for its sink.
#pragma once

#include <cstdint>
#include <vector>

struct MonitorRecording {
  std::vector<std::int16_t> samples;  // mono 16-bit
  int rate = 0;
  std::int64_t firstSampleNs = 0;  // steady clock, nanoseconds: samples[0] is heard
  double nsPerSample = 0;          // from one sample's moment to the next's
  std::int64_t spreadNs = 0;       // how far the server's figures lay from those moments
  std::int64_t sinkLatencyNs = 0;  // the sink's latency, as the server reported it
};

// Starts recording mono 16-bit samples at `rate` from the server's source `source` (such as
// "cue.monitor"); false when it cannot, or where the benchmark was built without a recorder.
bool StartMonitorRecording(const char* source, int rate);

// Stops the recording and gives it; empty when none was started.
MonitorRecording StopMonitorRecording();
