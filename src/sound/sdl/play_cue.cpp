// PlayCue on POSIX systems: the cue file is read and checked here, then played on the sound
// server or through SDL2 (sound_device.cpp). A cue that cannot be read returns at once; one that
// can be read but has no device to play on, or is muted, is waited out for its length, so the game
// keeps its pace.
#include <chrono>
#include <thread>

#include "sound/sdl/cue_file.h"
#include "sound/sdl/sound_device.h"
#include "sound/sound.h"
#include "sound/wav_file.h"

void PlayCue(const char* file) {
  const CueMode mode = CurrentCueMode();
  if (mode == CueMode::kSkipped) {
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  const auto bytes = ReadCueFile(CuePath(file));
  if (!bytes) {
    return;
  }
  const auto sound = ParseWav(bytes->data(), bytes->size());
  if (!sound || sound->frameCount == 0) {
    return;
  }
  const auto first = bytes->begin() + static_cast<std::ptrdiff_t>(sound->dataOffset);
  const auto count = static_cast<std::ptrdiff_t>(sound->frameCount) * sound->bytesPerFrame;
  // Waited out, the cue never reaches the device, nor the audio library.
  if (mode == CueMode::kWaitedOut ||
      !PlayOnDevice(*sound, std::vector<std::uint8_t>(first, first + count), start)) {
    std::this_thread::sleep_until(start + DurationOf(*sound));
  }
}
