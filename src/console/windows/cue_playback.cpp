// Cue playback on Windows: the named WAV file, played to its end before the call returns.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <mmsystem.h>

#include <string>

#include "console/console.h"
#include "console/cues.h"

// SND_FILENAME alone: the sound is a file, played synchronously, and a missing file gives
// the system's default sound. The result is ignored: a cue that cannot play stops nothing.
void PlayCue(const char* file) {
  const std::string path = std::string(kCueFolder) + "\\" + file;
  PlaySoundA(path.c_str(), nullptr, SND_FILENAME);
}
