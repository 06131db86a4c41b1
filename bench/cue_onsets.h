// Where each cue the benchmark played lies in the monitor recording: how long after its
// PlayCue call its first sound is heard, how long after its last sound the call returned,
// and whether it is there whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cue_recorder.h"

// A cue as the benchmark played it.
struct PlayedCue {
  std::string kind;  // "first", "cue" or "paused"
  std::string cue;   // its file name in data/
  std::int64_t calledNs = 0;
  std::int64_t returnedNs = 0;
};

struct CueOnset {
  bool found = false;  // found whole in the recording, after its call
  double onsetMs = 0;  // its first sound heard after the call
  double endMs = 0;    // the call returned after its last sound was heard
};

// Looks for each of `played`, in order, in `recording`; its sound is the part of the cue file
// from its first sample that is not 0 to its last.
std::vector<CueOnset> FindOnsets(const MonitorRecording& recording,
                                 const std::vector<PlayedCue>& played);
