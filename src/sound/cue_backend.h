// Beneath PlayCue: what each platform's sound back end defines. PlayCue alone knows the cue
// mode and the rule that a cue which cannot be heard is still waited out, so a back end only
// finds and reads a cue, plays it, and waits.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sound/wav_file.h"

// The clock a cue's length is measured on.
using CueClock = std::chrono::steady_clock;

// A cue file found and read.
struct LoadedCue {
  std::string path;                   // where it was found
  WavSound sound;                     // its format and length
  std::vector<std::uint8_t> samples;  // what the back end plays from memory: the sound's data
                                      // in that format, or the whole file where the system
                                      // takes a file's image (Windows' PlaySound)
};

// Finds cue `file` (a name of cues.h) and reads it; nothing when it is found nowhere or holds
// no sound this game can play, which then costs no time.
std::optional<LoadedCue> LoadCue(const char* file);

// Plays the cue and returns once it has been heard. False, at once or at the latest after
// the cue's length from `start`, when it could not be heard; PlayCue then waits out the rest.
bool PlayLoadedCue(LoadedCue cue, CueClock::time_point start);

// Returns at `end`: the silent wait of cue `file`, found but not heard. Where the platform can
// end the run meanwhile (Ctrl+C in a browser page), the wait ends with it.
void WaitOutCue(const char* file, CueClock::time_point end);
