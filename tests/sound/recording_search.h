// Finding a cue's samples in a recording of what an audio device played: how many times they
// are there whole, and what was lost where they are not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct RecordingSearch {
  std::size_t whole = 0;           // occurrences with every sample in place
  std::vector<std::size_t> where;  // the recording index of each whole occurrence
  std::vector<std::string> notes;  // one line for each damaged occurrence
};

// Looks for `cue` in `recording`. An occurrence is recognised by a short run of loud samples
// from any third of the cue, so one missing its start or its end is still found and described.
RecordingSearch SearchRecording(const std::vector<std::int16_t>& recording,
                                const std::vector<std::int16_t>& cue);
