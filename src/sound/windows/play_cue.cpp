// Cue playback on Windows: the named WAV file, played to its end before the call returns.
// Cues are looked for in data\ under the working directory, or else in the cue folder of an
// installed game beside the executable.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <mmsystem.h>

#include <string>

#include "sound/cue_folder.h"
#include "sound/cues.h"
#include "sound/sound.h"

namespace {

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string ExecutablePath() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  return length > 0 && length < MAX_PATH ? std::string(path, length) : std::string();
}

// Chosen once, at the first cue: the working directory does not change during a run.
const std::string& CueFolder() {
  static const std::string folder = ChooseCueFolder(ExecutablePath(), '\\', IsFolder);
  return folder;
}

}  // namespace

// SND_FILENAME alone: the sound is a file, played synchronously, and a missing file gives
// the system's default sound. The result is ignored: a cue that cannot play stops nothing.
void PlayCue(const char* file) {
  const std::string path = CueFolder() + "\\" + file;
  PlaySoundA(path.c_str(), nullptr, SND_FILENAME);
}
