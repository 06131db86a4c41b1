// The recording search; see recording_search.h.
#include "recording_search.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

// Samples that must match in a row to recognise a place in the cue.
constexpr std::size_t kWindow = 8;

// The start of the loudest window of samples starting in [from, to): a place in the cue
// unlikely to match quiet stretches elsewhere by chance.
std::size_t LoudestWindow(const std::vector<std::int16_t>& cue, std::size_t from, std::size_t to) {
  to = std::max(from + 1, std::min(to, cue.size() - kWindow + 1));
  std::size_t best = from;
  long bestLoudness = -1;
  for (std::size_t at = from; at < to; ++at) {
    long loudness = 0;
    for (std::size_t i = at; i < at + kWindow; ++i) {
      loudness += std::abs(static_cast<long>(cue[i]));
    }
    if (loudness > bestLoudness) {
      best = at;
      bestLoudness = loudness;
    }
  }
  return best;
}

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
  // One place in each third of the cue, so an occurrence missing its start or its end is
  // still found.
  const std::size_t third = cue.size() / 3;
  const std::size_t probes[] = {LoudestWindow(cue, 0, third), LoudestWindow(cue, third, 2 * third),
                                LoudestWindow(cue, 2 * third, cue.size())};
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
