// The sound thread, which makes every call into the audio libraries, and the one place where
// the game's thread meets it (sound_thread.cpp).
#pragma once

#include <cstdint>
#include <vector>

#include "sound/cue_backend.h"
#include "sound/wav_file.h"

// Plays `samples` (the data of `sound`, in its own format) on the run's output and returns
// once they have been heard; the game's thread sleeps meanwhile, and nothing spins. False,
// at once or at the latest after the sound's length from `start`, when they cannot be heard
// (no output, or one that does not answer in time); the caller then waits out the rest of the
// sound's length itself.
bool PlayOnSoundThread(const WavSound& sound, std::vector<std::uint8_t> samples,
                       CueClock::time_point start);
