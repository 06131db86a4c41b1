// Cue playback on Windows: the named WAV file, played to its end before the call returns.
// Each cue is looked for in data\ under the working directory, then in data\ beside the
// executable (a Windows game is kept in a folder of its own, and is often started from
// another, such as the home folder a terminal opens in), then in the cue folder of an
// installed game.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <mmsystem.h>

#include <string>

#include "sound/cue_folder.h"
#include "sound/cues.h"
#include "sound/sound.h"

namespace {

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The executable's path, however long: the buffer grows until the whole path fits (a path
// that fills the buffer exactly may have been cut). Empty when the system does not tell.
std::string ExecutablePath() {
  constexpr DWORD kLongestPath = 1 << 16;  // beyond the longest path Windows allows
  std::string path(MAX_PATH, '\0');
  while (path.size() <= kLongestPath) {
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) {
      return {};
    }
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
  return {};
}

}  // namespace

// SND_FILENAME: the sound is a file, played synchronously; SND_NODEFAULT: a file that cannot
// be played stays silent instead of giving the system's default sound. A cue found nowhere
// is not asked for at all. The result is ignored: a cue that cannot play stops nothing.
void PlayCue(const char* file) {
  // The executable does not move during a run.
  static const CueSearch search{ExecutablePath(), '\\', true};
  const std::string path = FindCue(file, search, Exists);
  if (!path.empty()) {
    PlaySoundA(path.c_str(), nullptr, SND_FILENAME | SND_NODEFAULT);
  }
}
