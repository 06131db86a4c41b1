// What the command line's options change for a run, and where main applies them: the pace of
// the pauses, the cue mode and the seed of the draws.
#pragma once

#include <cstdint>
#include <optional>

// All off when no option is given: the game as it always is.
struct RunOptions {
  bool fast = false;                  // pauses a quarter as long, and no cues at all
  bool mute = false;                  // cues not played, but each waited out for its length
  std::optional<std::uint32_t> seed;  // the draws' seed instead of the time of day
};

// Sets the pace and the cue mode for the whole run and seeds the draws once, with the seed
// given or else the calendar time in seconds. With fast, mute changes nothing: no cue is
// played or waited for.
void ApplyRunOptions(const RunOptions& options);
