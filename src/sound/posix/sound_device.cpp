// PlayOnDevice, on the game's thread: the cue goes to the sound thread (sound_output.cpp),
// started with the first cue, and the game's thread sleeps until the cue has been heard;
// nothing spins.
//
// The sound thread tells when the cue's last sample will have been heard (sound_state.h).
#include <algorithm>
#include <cstdlib>
#include <thread>

#include "sound/posix/sound_device.h"
#include "sound/posix/sound_state.h"
#include "sound/posix/sound_thread.h"

namespace {

// Device buffers hold the largest power of two of frames that lasts no longer than this
// (1024 frames at the cues' 22050 Hz). A cue's last buffer is filled up with silence, which
// plays before a cue that follows at once, so shorter buffers keep back-to-back cues closer;
// each buffer costs the audio threads wake-ups, so longer ones cost less processor time and
// ride out a busy machine better. Measured on PulseAudio, idle and with every core busy:
// 512 frames cost 1.2 to 1.3% of a core while a cue plays, and a busy machine broke a cue
// now and then; 1024 frames 0.5 to 0.9%, none broken in 820; 2048 frames 0.45 to 0.6%, with
// back-to-back cues twice as far apart (median 33 ms, against 20 ms).
constexpr auto kLongestBuffer = std::chrono::milliseconds(50);
constexpr int kFewestBufferFrames = 64;
// The sound thread's answer is awaited for the cue's length, and at least this long.
constexpr auto kShortestAnswerWait = std::chrono::milliseconds(100);
// How much longer than its length a playing cue may take (a stalled server) before the game
// moves on without it.
constexpr auto kStallAllowance = std::chrono::seconds(3);
constexpr auto kShutdownWait = std::chrono::seconds(1);

// At exit: the device is closed properly, so the last cue's end is not cut off, and stderr is
// given back. A sound thread stuck in the audio library is not waited for long.
void StopSoundThread() {
  SoundState& state = State();
  std::unique_lock<std::mutex> lock(state.mutex);
  state.quit = true;
  state.changed.notify_all();
  state.changed.wait_for(lock, kShutdownWait, [&] { return state.finished; });
  lock.unlock();
  RestoreStderr();
}

// Starts the sound thread with the first cue; false when it cannot run. Called with the
// state's mutex held.
bool EnsureSoundThread(SoundState& state) {
  if (!state.threadStarted) {
    state.threadStarted = true;
    SilenceStderr();
    if (StartSoundThread(RunSoundThread)) {
      std::atexit(StopSoundThread);
    } else {
      state.threadFailed = true;
      RestoreStderr();
    }
  }
  return !state.threadFailed;
}

SDL_AudioFormat SdlFormatOf(WavSampleFormat format) {
  switch (format) {
    case WavSampleFormat::kUnsigned8:
      return AUDIO_U8;
    case WavSampleFormat::kSigned16:
      return AUDIO_S16LSB;
    case WavSampleFormat::kSigned32:
      return AUDIO_S32LSB;
    case WavSampleFormat::kFloat32:
      return AUDIO_F32LSB;
  }
  return AUDIO_S16LSB;
}

SDL_AudioSpec SpecOf(const WavSound& sound) {
  SDL_AudioSpec spec{};
  spec.freq = sound.rate;
  spec.format = SdlFormatOf(sound.format);
  spec.channels = static_cast<Uint8>(sound.channels);
  int frames = kFewestBufferFrames;
  while (static_cast<std::int64_t>(frames) * 2 * 1000 <=
         static_cast<std::int64_t>(sound.rate) * kLongestBuffer.count()) {
    frames *= 2;
  }
  spec.samples = static_cast<Uint16>(frames);
  return spec;
}

}  // namespace

SoundState& State() {
  static SoundState* const state = new SoundState;
  return *state;
}

bool PlayOnDevice(const WavSound& sound, std::vector<std::uint8_t> samples,
                  SoundClock::time_point start) {
  SoundState& state = State();
  std::unique_lock<std::mutex> lock(state.mutex);
  if (!EnsureSoundThread(state)) {
    return false;
  }
  const SoundClock::duration length = DurationOf(sound);
  const std::uint64_t serial = ++state.lastSerial;
  state.cue = std::make_unique<Cue>(Cue{sound, SpecOf(sound), std::move(samples), serial});
  state.changed.notify_all();
  const auto answerBy = start + std::max<SoundClock::duration>(length, kShortestAnswerWait);
  if (!state.changed.wait_until(lock, answerBy, [&] { return state.answered == serial; })) {
    // Too late to be of use: the sound thread is busy, perhaps stuck in a frozen server.
    state.cue.reset();
    state.abandoned = serial;
    return false;
  }
  if (!state.playing) {
    return false;
  }
  const bool handedOut =
      state.changed.wait_until(lock, SoundClock::now() + state.leadIn + length + kStallAllowance,
                               [&] { return state.handedOut == serial; });
  SoundClock::time_point heard = SoundClock::now();
  if (handedOut) {
    heard = state.heardAt;
  } else {
    // The device is stuck; the sound thread replaces it at the next cue.
    state.abandoned = serial;
  }
  lock.unlock();
  std::this_thread::sleep_until(heard);
  return true;
}
