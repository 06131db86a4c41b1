// Cue playback through SDL2's audio. One sound thread of our own makes every SDL call, so the
// library is never entered from two threads, and every thread SDL and its back ends start
// inherits that thread's blocked signals. The game's thread hands it a cue and sleeps until
// the cue has been heard; nothing spins.
//
// Timing, as measured on PulseAudio: a fresh stream starts playing at once but loses its first
// few milliseconds, so a short lead-in of silence goes first. The end of a cue is heard less
// than one device buffer after the callback hands out its last sample, while closing a device
// waits two buffers more; so PlayCue returns one buffer after the last sample went out and the
// sound thread closes the device afterwards, the callback feeding it silence meanwhile.
#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include "sound/sdl/sound_device.h"
#include "sound/sdl/sound_thread.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kLeadIn = std::chrono::milliseconds(15);
// Device buffers hold the largest power of two of frames that lasts no longer than this:
// short, so the end of a cue is known soon, yet long enough to ride out a busy machine.
constexpr auto kLongestBuffer = std::chrono::milliseconds(25);
constexpr int kFewestBufferFrames = 64;
// The sound thread's answer is awaited for the cue's length, and at least this long.
constexpr auto kShortestAnswerWait = std::chrono::milliseconds(100);
// How much longer than its length a playing cue may take (a stalled server) before the game
// moves on without it.
constexpr auto kStallAllowance = std::chrono::seconds(3);
// A finished cue's device stays open this long, so a cue that follows at once need not wait
// for the close.
constexpr auto kCloseGrace = std::chrono::milliseconds(100);
constexpr auto kShutdownWait = std::chrono::seconds(1);

Clock::duration DurationOfBytes(std::size_t bytes, int bytesPerSecond) {
  return std::chrono::duration_cast<Clock::duration>(
      std::chrono::nanoseconds(static_cast<std::int64_t>(bytes) * 1000000000 / bytesPerSecond));
}

// One cue on its way from the game's thread to the sound thread.
struct Cue {
  SDL_AudioSpec spec;
  std::vector<std::uint8_t> samples;
  std::uint64_t serial;
};

// What SDL's audio callback plays from: a lead-in of silence, the samples, then silence until
// the device is closed.
struct Feed {
  std::vector<std::uint8_t> samples;
  std::uint64_t serial = 0;
  std::size_t leadBytes = 0;
  std::size_t position = 0;  // bytes handed out so far, lead-in included
  std::uint8_t silence = 0;
  int bytesPerSecond = 1;
  bool started = false;
  bool finished = false;
};

struct Device {
  SDL_AudioDeviceID id = 0;
  std::unique_ptr<Feed> feed;
};

// Shared by the game's thread, the sound thread and SDL's audio callback, under `mutex`, which
// is never held across an SDL call. Never destroyed: the detached sound thread may still use
// it while the program exits.
struct SoundState {
  std::mutex mutex;
  std::condition_variable changed;
  bool threadStarted = false;
  bool threadFailed = false;
  bool quit = false;
  bool finished = false;     // the sound thread has shut SDL down
  std::unique_ptr<Cue> cue;  // waiting for the sound thread
  std::uint64_t lastSerial = 0;
  // About the cues with these serials:
  std::uint64_t answered = 0;  // taken by the sound thread, which says:
  bool playing = false;        // whether it got a device
  Clock::duration bufferLength{};
  std::uint64_t started = 0;  // first handed to the device at startedAt
  Clock::time_point startedAt;
  std::uint64_t handedOut = 0;  // its last sample went out at handedOutAt
  Clock::time_point handedOutAt;
  std::uint64_t released = 0;  // heard out; its device may close from closeAt
  Clock::time_point closeAt;
};

SoundState& State() {
  static SoundState* const state = new SoundState;
  return *state;
}

// SDL's audio callback, on SDL's audio thread.
void FeedDevice(void* userdata, Uint8* stream, int length) {
  Feed& feed = *static_cast<Feed*>(userdata);
  const Clock::time_point now = Clock::now();
  const std::size_t end = feed.leadBytes + feed.samples.size();
  const std::size_t chunkStart = feed.position;
  std::size_t left = static_cast<std::size_t>(length);
  while (left > 0) {
    std::size_t count = left;
    if (feed.position >= feed.leadBytes && feed.position < end) {
      count = std::min(left, end - feed.position);
      std::memcpy(stream, feed.samples.data() + (feed.position - feed.leadBytes), count);
    } else {
      if (feed.position < feed.leadBytes) {
        count = std::min(left, feed.leadBytes - feed.position);
      }
      std::memset(stream, feed.silence, count);
    }
    stream += count;
    left -= count;
    feed.position += count;
  }
  if (feed.started && (feed.finished || feed.position < end)) {
    return;
  }
  SoundState& state = State();
  const std::lock_guard<std::mutex> lock(state.mutex);
  if (!feed.started) {
    feed.started = true;
    state.started = feed.serial;
    state.startedAt = now;
  }
  if (!feed.finished && feed.position >= end) {
    feed.finished = true;
    state.handedOut = feed.serial;
    // The chunk goes out as a whole; its last real sample lies this far into it.
    state.handedOutAt = now + DurationOfBytes(end - chunkStart, feed.bytesPerSecond);
  }
  state.changed.notify_all();
}

void IgnoreLog(void*, int, SDL_LogPriority, const char*) {}

// Starts SDL's audio; false when there is no device to play on.
bool StartAudio() {
  SDL_LogSetOutputFunction(IgnoreLog, nullptr);
  // Without this, SDL's event system takes over SIGINT and SIGTERM from the console.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Tumblebet");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, "cue");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    SDL_Quit();
    return false;
  }
  // ALSA without a card starts "successfully" with no devices, and every open then prints.
  if (SDL_GetNumAudioDevices(0) == 0) {
    SDL_Quit();
    return false;
  }
  return true;
}

Device OpenDevice(Cue& cue) {
  auto feed = std::make_unique<Feed>();
  SDL_AudioSpec wanted = cue.spec;
  wanted.callback = FeedDevice;
  wanted.userdata = feed.get();
  SDL_AudioSpec obtained{};
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (id == 0) {
    return {};
  }
  // The device starts paused, so the callback reads none of this before it is unpaused.
  const int bytesPerFrame = SDL_AUDIO_BITSIZE(obtained.format) / 8 * obtained.channels;
  feed->samples = std::move(cue.samples);
  feed->serial = cue.serial;
  feed->leadBytes = static_cast<std::size_t>(obtained.freq * kLeadIn.count() / 1000) *
                    static_cast<std::size_t>(bytesPerFrame);
  feed->silence = obtained.silence;
  feed->bytesPerSecond = obtained.freq * bytesPerFrame;
  SDL_PauseAudioDevice(id, 0);
  return {id, std::move(feed)};
}

void CloseDevice(Device& device) {
  if (device.id != 0) {
    SDL_CloseAudioDevice(device.id);
  }
  device = {};
}

Clock::duration BufferLengthOf(const SDL_AudioSpec& spec) {
  return std::chrono::duration_cast<Clock::duration>(
      std::chrono::nanoseconds(static_cast<std::int64_t>(spec.samples) * 1000000000 / spec.freq));
}

void RunSoundThread() {
  const bool usable = StartAudio();
  if (!usable) {
    // No audio library is left running that could print.
    RestoreStderr();
  }
  SoundState& state = State();
  Device current;
  std::unique_lock<std::mutex> lock(state.mutex);
  while (!state.quit) {
    if (state.cue) {
      const std::unique_ptr<Cue> cue = std::move(state.cue);
      lock.unlock();
      Device next = usable ? OpenDevice(*cue) : Device{};
      if (usable && next.id == 0 && current.id != 0) {
        // Some devices play one stream at a time (the dummy driver, ALSA without dmix).
        CloseDevice(current);
        next = OpenDevice(*cue);
      }
      lock.lock();
      state.answered = cue->serial;
      state.playing = next.id != 0;
      state.bufferLength = BufferLengthOf(cue->spec);
      state.changed.notify_all();
      lock.unlock();
      // The previous cue has been heard; its close now overlaps the new cue.
      CloseDevice(current);
      current = std::move(next);
      lock.lock();
    } else if (current.id != 0 && state.released == current.feed->serial) {
      if (Clock::now() < state.closeAt) {
        state.changed.wait_until(lock, state.closeAt);
      } else {
        lock.unlock();
        CloseDevice(current);
        lock.lock();
      }
    } else {
      state.changed.wait(lock);
    }
  }
  lock.unlock();
  CloseDevice(current);
  if (usable) {
    SDL_Quit();
  }
  lock.lock();
  state.finished = true;
  state.changed.notify_all();
}

// At exit: the last cue's device is closed properly, so its end is not cut off, and stderr is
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

bool PlayOnDevice(const WavSound& sound, std::vector<std::uint8_t> samples,
                  Clock::time_point start) {
  SoundState& state = State();
  std::unique_lock<std::mutex> lock(state.mutex);
  if (!EnsureSoundThread(state)) {
    return false;
  }
  const Clock::duration length = DurationOf(sound);
  const std::uint64_t serial = ++state.lastSerial;
  state.cue = std::make_unique<Cue>(Cue{SpecOf(sound), std::move(samples), serial});
  state.changed.notify_all();
  const auto answerBy = start + std::max<Clock::duration>(length, kShortestAnswerWait);
  if (!state.changed.wait_until(lock, answerBy, [&] { return state.answered == serial; })) {
    state.cue.reset();  // too late to be of use
    return false;
  }
  if (!state.playing) {
    return false;
  }
  const bool handedOut =
      state.changed.wait_until(lock, Clock::now() + kLeadIn + length + kStallAllowance,
                               [&] { return state.handedOut == serial; });
  Clock::time_point heard = Clock::now();
  if (handedOut) {
    // Never sooner than the cue's length after it started, whatever pace the device keeps.
    heard = std::max(state.handedOutAt + state.bufferLength, state.startedAt + kLeadIn + length);
  }
  lock.unlock();
  std::this_thread::sleep_until(heard);
  lock.lock();
  state.released = serial;
  state.closeAt = Clock::now() + kCloseGrace;
  state.changed.notify_all();
  return true;
}
