// The recording search; see recording_search.h.
#include "recording_search.h"

#include <algorithm>
#include <set>

namespace {

// Samples that must match in a row to recognise a place in the cue.
constexpr std::size_t kWindow = 8;

}  // namespace

RecordingSearch SearchRecording(const std::vector<std::int16_t>& recording,
                                const std::vector<std::int16_t>& cue) {
  RecordingSearch result;
  if (cue.size() < kWindow || recording.size() < kWindow) {
    return result;
  }
  // Where cue[0] lies, or would lie, in the recording; negative for an occurrence cut off at
  // the recording's start.
  std::set<std::ptrdiff_t> alignments;
  const std::size_t probes[] = {0, cue.size() / 2 - kWindow / 2, cue.size() - kWindow};
  for (std::size_t at = 0; at + kWindow <= recording.size(); ++at) {
    for (const std::size_t probe : probes) {
      if (std::equal(cue.begin() + probe, cue.begin() + probe + kWindow, recording.begin() + at)) {
        alignments.insert(static_cast<std::ptrdiff_t>(at) - static_cast<std::ptrdiff_t>(probe));
      }
    }
  }
  const auto recorded = static_cast<std::ptrdiff_t>(recording.size());
  for (const std::ptrdiff_t alignment : alignments) {
    const auto matches = [&](std::size_t index) {
      const std::ptrdiff_t at = alignment + static_cast<std::ptrdiff_t>(index);
      return at >= 0 && at < recorded && recording[static_cast<std::size_t>(at)] == cue[index];
    };
    std::size_t lostHead = 0;
    while (lostHead < cue.size() && !matches(lostHead)) {
      ++lostHead;
    }
    std::size_t lostTail = 0;
    while (lostTail < cue.size() && !matches(cue.size() - 1 - lostTail)) {
      ++lostTail;
    }
    std::size_t wrong = 0;
    for (std::size_t index = 0; index < cue.size(); ++index) {
      wrong += matches(index) ? 0 : 1;
    }
    if (wrong == 0) {
      ++result.whole;
      result.where.push_back(static_cast<std::size_t>(alignment));
    } else {
      result.notes.push_back("damaged occurrence at sample " + std::to_string(alignment) +
                             ": first " + std::to_string(lostHead) + " and last " +
                             std::to_string(lostTail) + " samples lost, " + std::to_string(wrong) +
                             " wrong in all");
    }
  }
  return result;
}
