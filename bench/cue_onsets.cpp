// Finding the benchmark's cues in the monitor recording; see cue_onsets.h.
#include "cue_onsets.h"

#include <algorithm>
#include <map>

#include "sound/cue_backend.h"
#include "sound/recording_search.h"

namespace {

// A cue's sound is looked for from a little before its call (the recording's moments are
// estimates) to this long after its own length: the null sink may hold a fresh stream back.
constexpr std::int64_t kBeforeCallNs = 20'000'000;
constexpr std::int64_t kAfterLengthNs = 3'000'000'000;

// The cue's samples from its first that is not 0 to its last: silence at either end cannot
// be told from the recording's own.
std::vector<std::int16_t> SoundOf(const std::string& cue) {
  const std::optional<LoadedCue> loaded = LoadCue(cue.c_str());
  std::vector<std::int16_t> samples;
  if (!loaded || loaded->sound.format != WavSampleFormat::kSigned16 ||
      loaded->sound.channels != 1) {
    return samples;
  }
  for (std::size_t at = 0; at + 1 < loaded->samples.size(); at += 2) {
    samples.push_back(
        static_cast<std::int16_t>(loaded->samples[at] | (loaded->samples[at + 1] << 8)));
  }
  const auto audible = [](std::int16_t sample) { return sample != 0; };
  samples.erase(std::find_if(samples.rbegin(), samples.rend(), audible).base(), samples.end());
  samples.erase(samples.begin(), std::find_if(samples.begin(), samples.end(), audible));
  return samples;
}

}  // namespace

std::vector<CueOnset> FindOnsets(const MonitorRecording& recording,
                                 const std::vector<PlayedCue>& played) {
  std::map<std::string, std::vector<std::int16_t>> sounds;
  std::vector<CueOnset> onsets;
  if (recording.nsPerSample <= 0) {
    return std::vector<CueOnset>(played.size());
  }
  const auto indexAt = [&](std::int64_t ns) {
    const auto index = static_cast<std::int64_t>(static_cast<double>(ns - recording.firstSampleNs) /
                                                 recording.nsPerSample);
    return static_cast<std::size_t>(
        std::clamp<std::int64_t>(index, 0, static_cast<std::int64_t>(recording.samples.size())));
  };
  for (const PlayedCue& cue : played) {
    auto known = sounds.find(cue.cue);
    if (known == sounds.end()) {
      known = sounds.emplace(cue.cue, SoundOf(cue.cue)).first;
    }
    const std::vector<std::int16_t>& sound = known->second;
    CueOnset onset;
    const std::size_t from = indexAt(cue.calledNs - kBeforeCallNs);
    const auto lengthNs =
        static_cast<std::int64_t>(sound.size()) * 1000000000 / std::max(recording.rate, 1);
    const std::size_t to = indexAt(cue.calledNs + lengthNs + kAfterLengthNs);
    if (!sound.empty() && to > from) {
      const std::vector<std::int16_t> window(recording.samples.begin() + static_cast<long>(from),
                                             recording.samples.begin() + static_cast<long>(to));
      const RecordingSearch search = SearchRecording(window, sound);
      if (!search.where.empty()) {
        const std::size_t first =
            from + *std::min_element(search.where.begin(), search.where.end());
        onset.found = true;
        const auto momentOf = [&](std::size_t sample) {
          return static_cast<double>(recording.firstSampleNs) +
                 static_cast<double>(sample) * recording.nsPerSample;
        };
        onset.onsetMs = (momentOf(first) - static_cast<double>(cue.calledNs)) / 1e6;
        onset.endMs =
            (static_cast<double>(cue.returnedNs) - momentOf(first + sound.size() - 1)) / 1e6;
      }
    }
    onsets.push_back(onset);
  }
  return onsets;
}
