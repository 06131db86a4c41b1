// The POSIX back end beneath PlayCue: each cue is looked for in data/ under the working
// directory, then in the installed game's cue folder (sound/cue_folder.h), and read with plain
// system calls (cue_file.cpp); it is played on the sound thread (sound_thread.cpp), and a wait
// is a plain sleep.
#include <thread>
#include <utility>

#include "sound/cue_backend.h"
#include "sound/cue_folder.h"
#include "sound/posix/cue_file.h"
#include "sound/posix/executable_path.h"
#include "sound/posix/sound_thread.h"

std::optional<LoadedCue> LoadCue(const char* file) {
  // The executable does not move during a run.
  static const CueSearch search{ExecutablePath(), '/'};
  std::optional<FoundCue> found = FindCue(file, search, ReadCueFile);
  if (!found) {
    return std::nullopt;
  }
  return LoadedCue{std::move(found->path), found->sound, SamplesOf(*found)};
}

bool PlayLoadedCue(LoadedCue cue, CueClock::time_point start) {
  return PlayOnSoundThread(cue.sound, std::move(cue.samples), start);
}

void WaitOutCue(const char*, CueClock::time_point end) {
  std::this_thread::sleep_until(end);
}
