// The browser back end beneath PlayCue, through the Web Audio API (cue_library.js). The page
// fetches and decodes every cue in the background from the start, and knows each cue's
// length from the module itself (the cue list written at build time from the cue files), so
// a cue is found and measured at once, whether its sound has arrived or not. A cue that
// cannot be heard yet (not arrived, sound not yet allowed or switched off in the page) is
// waited out silently by PlayCue. Every wait also ends at the console's break: Ctrl+C during a
// cue ends the run.
#include <chrono>
#include <string>
#include <utility>

#include "sound/cue_backend.h"
#include "sound/cues.h"

// The cues' page side (cue_library.js).
extern "C" {
int page_cue_length(const char* path, int* rate, int* frames);
int page_play_cue(const char* path);
void page_wait_out_cue(double milliseconds);
}

std::optional<LoadedCue> LoadCue(const char* file) {
  std::string path = std::string(kCueFolder) + "/" + file;
  int rate = 0;
  int frames = 0;
  if (page_cue_length(path.c_str(), &rate, &frames) == 0 || rate <= 0 || frames < 0) {
    return std::nullopt;
  }
  // Only the length counts here: the page plays its own decoded copy of the sound.
  WavSound sound{};
  sound.rate = rate;
  sound.frameCount = static_cast<std::size_t>(frames);
  return LoadedCue{std::move(path), sound, {}};
}

bool PlayLoadedCue(LoadedCue cue, CueClock::time_point) {
  return page_play_cue(cue.path.c_str()) != 0;
}

void WaitOutCue(const char*, CueClock::time_point end) {
  const auto left = std::chrono::duration<double, std::milli>(end - CueClock::now()).count();
  if (left > 0) {
    page_wait_out_cue(left);
  }
}
