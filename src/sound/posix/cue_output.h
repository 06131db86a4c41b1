// The two ways a run's cues reach the speakers, behind one small interface that only the
// sound thread calls (sound_thread.cpp): straight to a PulseAudio server, which PipeWire
// answers too (pulse_output_<system>.cpp), or through SDL2, which reaches ALSA or Core Audio
// (sdl_output.cpp). The sound thread opens one of them at the first cue and keeps it for the
// run. Each part keeps its connection or device to itself, and so does SDL's part with what
// it shares with SDL's audio thread.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "sound/cue_backend.h"
#include "sound/wav_file.h"

// A cue as the sound thread hands it to an output.
struct OutputCue {
  WavSound sound;                     // its format and length
  std::vector<std::uint8_t> samples;  // its sound's data, in that format
  CueClock::time_point startBy;       // the game waits no longer for it to start
};

// Each part's own record of its connection or device; only the part sees inside.
struct PulseOutput;
struct SdlOutput;

// Whether cues go straight to the sound server rather than through SDL, given SDL's own
// choice of drivers (SDL_AUDIODRIVER, first choice first; null when unset): when the player
// left the choice to the game, or put PulseAudio's driver first.
bool PulseChosen(const char* sdlDrivers);

// The part, ready for the run's cues; null where it cannot play them: no PulseAudio server
// answers (none is spoken to on macOS); SDL2 is missing, or has no device to play on.
PulseOutput* OpenPulseOutput();
SdlOutput* OpenSdlOutput();

// Starts `cue`, after whatever the output still plays; false when it cannot be played (the
// server is gone, stuck or refuses the format, no device opens) or would start after
// `cue.startBy`. The next cue tries afresh: a lost server or device is replaced.
bool StartCue(PulseOutput& output, OutputCue cue);
bool StartCue(SdlOutput& output, OutputCue cue);

// After a cue has started: the moment its last sample will have been heard, as soon as that
// is known; nothing when the output has not played it out by `deadline` (a stalled device).
std::optional<CueClock::time_point> LastSampleHeard(PulseOutput& output,
                                                    CueClock::time_point deadline);
std::optional<CueClock::time_point> LastSampleHeard(SdlOutput& output,
                                                    CueClock::time_point deadline);

// Ends the part at the end of the run, once the last cue has been heard, and frees it.
void CloseOutput(PulseOutput* output);
void CloseOutput(SdlOutput* output);
