// Playing decoded cue samples on the system's audio device.
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "sound/wav_file.h"

// Plays `samples` (the data of `sound`, in its own format) and returns once they have been
// heard. False, at once or at the latest after the sound's length from `start`, when there is
// no usable device; the caller then waits out the rest of the sound's length itself.
bool PlayOnDevice(const WavSound& sound, std::vector<std::uint8_t> samples,
                  std::chrono::steady_clock::time_point start);
