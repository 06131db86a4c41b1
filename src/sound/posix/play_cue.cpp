// The POSIX back end beneath PlayCue: the cue file is found and read here (cue_file.cpp), then
// played on the sound server or through SDL2 (sound_device.cpp); a wait is a plain sleep.
#include <thread>
#include <utility>

#include "sound/cue_backend.h"
#include "sound/posix/cue_file.h"
#include "sound/posix/sound_device.h"

std::optional<LoadedCue> LoadCue(const char* file) {
  std::string path = CuePath(file);
  const auto bytes = ReadCueFile(path);
  if (!bytes) {
    return std::nullopt;
  }
  const auto sound = ParseWav(bytes->data(), bytes->size());
  if (!sound || sound->frameCount == 0) {
    return std::nullopt;
  }
  const auto first = bytes->begin() + static_cast<std::ptrdiff_t>(sound->dataOffset);
  const auto count = static_cast<std::ptrdiff_t>(sound->frameCount) * sound->bytesPerFrame;
  return LoadedCue{std::move(path), *sound, std::vector<std::uint8_t>(first, first + count)};
}

bool PlayLoadedCue(LoadedCue cue, CueClock::time_point start) {
  return PlayOnDevice(cue.sound, std::move(cue.samples), start);
}

void WaitOutCue(const char*, CueClock::time_point end) {
  std::this_thread::sleep_until(end);
}
