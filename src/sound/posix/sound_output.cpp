// The sound thread and SDL's audio callback. At the first cue the sound thread connects to
// the system's sound server (server_output.h) and, when none answers, loads SDL: the run's
// cues then all go the same way. The sound thread makes every call into either library, so
// neither is entered from two threads, and every thread they start inherits its blocked
// signals. Through SDL it opens one device, kept for the run; a cue in another format, or a
// device that was lost or got stuck, has the device opened afresh.
//
// Between cues the callback waits for the next cue, holding SDL's audio thread: the device's
// stream runs dry and nothing of the audio machinery runs. A device fed silence instead costs
// its wake-ups all along (about 1% of a core on PulseAudio, as much when SDL pauses it), and a
// stream kept full of silence holds each new cue back behind it.
//
// Measured on PulseAudio: a fresh stream loses its first few milliseconds, so the first cue
// after a device opens gets a lead-in of silence; a stream that ran dry and is fed again
// plays at once, so later cues need none.
#include <algorithm>
#include <cstring>

#include "sound/posix/sdl_library.h"
#include "sound/posix/server_output.h"
#include "sound/posix/sound_state.h"
#include "sound/posix/sound_thread.h"

namespace {

constexpr auto kLeadIn = std::chrono::milliseconds(15);
// What a sound server's own buffer adds to the moment the callback hands out a cue's last
// sample: PulseAudio's null sink reports 0 to 5 ms.
constexpr auto kServerLatency = std::chrono::milliseconds(3);

SoundClock::duration DurationOfBytes(std::uint64_t bytes, int bytesPerSecond) {
  const auto perSecond = static_cast<std::uint64_t>(bytesPerSecond);
  return std::chrono::duration_cast<SoundClock::duration>(
      std::chrono::seconds(bytes / perSecond) +
      std::chrono::nanoseconds((bytes % perSecond) * 1000000000 / perSecond));
}

// Copies the feed's next `length` bytes into `stream`: lead-in, samples, then silence.
void Fill(Feed& feed, Uint8* stream, std::size_t length) {
  const std::size_t end = feed.leadBytes + feed.samples.size();
  while (length > 0) {
    std::size_t count = length;
    if (feed.position >= feed.leadBytes && feed.position < end) {
      count = std::min(length, end - feed.position);
      std::memcpy(stream, feed.samples.data() + (feed.position - feed.leadBytes), count);
    } else {
      if (feed.position < feed.leadBytes) {
        count = std::min(length, feed.leadBytes - feed.position);
      }
      std::memset(stream, feed.silence, count);
    }
    stream += count;
    length -= count;
    feed.position += count;
  }
}

// SDL's audio callback, on SDL's audio thread.
void FeedDevice(void*, Uint8* stream, int length) {
  SoundState& state = State();
  std::unique_lock<std::mutex> lock(state.mutex);
  Feed& feed = state.feed;
  state.changed.wait(lock, [&] { return feed.closing || feed.serial != 0; });
  if (feed.serial != 0 && feed.serial == state.abandoned) {
    feed.serial = 0;
    feed.samples.clear();
  }
  const SoundClock::time_point now = SoundClock::now();
  if (!feed.streaming ||
      feed.streamStart + DurationOfBytes(feed.streamBytes, feed.bytesPerSecond) < now) {
    feed.streaming = true;
    feed.streamStart = now - DurationOfBytes(feed.streamBytes, feed.bytesPerSecond);
  }
  const std::uint64_t chunkInStream = feed.streamBytes;
  const std::size_t chunkStart = feed.position;
  const std::size_t end = feed.leadBytes + feed.samples.size();
  Fill(feed, stream, static_cast<std::size_t>(length));
  feed.streamBytes += static_cast<std::uint64_t>(length);
  if (feed.serial == 0 || feed.position < end) {
    return;
  }
  state.handedOut = feed.serial;
  state.heardAt = feed.streamStart +
                  DurationOfBytes(chunkInStream + (end - chunkStart), feed.bytesPerSecond) +
                  kServerLatency;
  feed.serial = 0;
  feed.samples = {};
  state.changed.notify_all();
}

void IgnoreLog(void*, int, SDL_LogPriority, const char*) {}

// Starts SDL's audio; false when there is no device to play on.
bool StartAudio(const SdlLibrary& sdl) {
  sdl.LogSetOutputFunction(IgnoreLog, nullptr);
  // Without this, SDL's event system takes over SIGINT and SIGTERM from the console.
  sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  sdl.SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Tumblebet");
  sdl.SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, "cue");
  if (sdl.InitSubSystem(SDL_INIT_AUDIO) != 0) {
    sdl.Quit();
    return false;
  }
  // ALSA without a card starts "successfully" with no devices, and every open then prints.
  if (sdl.GetNumAudioDevices(0) == 0) {
    sdl.Quit();
    return false;
  }
  return true;
}

// The sound thread's own: the sound server it plays on, or else SDL and the device it keeps
// open.
struct Output {
  bool loaded = false;  // the server and SDL were looked for (once a run)
  std::unique_ptr<ServerOutput> server;
  const SdlLibrary* sdl = nullptr;  // null when it cannot play
  SDL_AudioDeviceID device = 0;
  SDL_AudioSpec spec{};  // the open device's
  bool fresh = false;    // opened for the cue at hand
};

bool SameFormat(const SDL_AudioSpec& a, const SDL_AudioSpec& b) {
  return a.freq == b.freq && a.format == b.format && a.channels == b.channels &&
         a.samples == b.samples;
}

void Open(Output& output, const SDL_AudioSpec& spec) {
  SoundState& state = State();
  const int bytesPerFrame = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
  {
    const std::lock_guard<std::mutex> lock(state.mutex);
    state.feed = Feed{};
    state.feed.silence = spec.format == AUDIO_U8 ? 0x80 : 0;
    state.feed.bytesPerSecond = spec.freq * bytesPerFrame;
  }
  SDL_AudioSpec wanted = spec;
  wanted.callback = FeedDevice;
  SDL_AudioSpec obtained{};
  // No changes allowed: SDL converts to whatever the system plays, and the callback is fed in
  // the cue's own format.
  output.device = output.sdl->OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (output.device != 0) {
    output.spec = spec;
    // The callback waits for the first cue as soon as the device runs.
    output.sdl->PauseAudioDevice(output.device, 0);
  }
}

// Closes the device. A device stuck in a frozen server may hold the sound thread here until
// the server goes on; the game's thread does not wait for it meanwhile.
void Close(Output& output) {
  if (output.device == 0) {
    return;
  }
  SoundState& state = State();
  {
    const std::lock_guard<std::mutex> lock(state.mutex);
    state.feed.closing = true;
    state.changed.notify_all();
  }
  output.sdl->CloseAudioDevice(output.device);
  output.device = 0;
}

// Makes the device ready for a cue of `spec`; false when there is none to play on. `stuck`
// says the device never finished the cue before.
bool Prepare(Output& output, const SDL_AudioSpec& spec, bool stuck) {
  output.fresh = false;
  if (output.sdl == nullptr) {
    return false;
  }
  // A lost device (its server gone) is reported stopped; a new server may answer meanwhile.
  if (output.device != 0 &&
      (stuck || !SameFormat(output.spec, spec) ||
       output.sdl->GetAudioDeviceStatus(output.device) == SDL_AUDIO_STOPPED)) {
    Close(output);
  }
  if (output.device == 0) {
    Open(output, spec);
    output.fresh = output.device != 0;
  }
  return output.device != 0;
}

// Finds what the run's cues play on: the system's sound server when one answers, else SDL.
void Load(Output& output) {
  output.loaded = true;
  output.server = ConnectToServer();
  if (output.server != nullptr) {
    return;
  }
  output.sdl = LoadSdlLibrary();
  if (output.sdl == nullptr || !StartAudio(*output.sdl)) {
    output.sdl = nullptr;
    // No audio library is left running that could print.
    RestoreStderr();
  }
}

// Plays `cue` on the sound server, telling the game's thread when it will have been heard.
void PlayOnServer(ServerOutput& server, const Cue& cue) {
  const std::optional<SoundClock::time_point> heard = server.Play(cue.sound, cue.samples);
  SoundState& state = State();
  const std::lock_guard<std::mutex> lock(state.mutex);
  state.answered = cue.serial;
  state.playing = heard.has_value() && state.abandoned != cue.serial;
  if (state.playing) {
    state.leadIn = SoundClock::duration::zero();
    state.handedOut = cue.serial;
    state.heardAt = *heard;
  }
  state.changed.notify_all();
}

// Hands `cue` to the device's feed, with the lead-in a fresh device needs.
void HandOver(Cue& cue, bool fresh) {
  SoundState& state = State();
  Feed& feed = state.feed;
  feed.samples = std::move(cue.samples);
  feed.serial = cue.serial;
  feed.position = 0;
  feed.leadBytes = 0;
  if (fresh) {
    const auto frames = static_cast<std::size_t>(cue.spec.freq * kLeadIn.count() / 1000);
    feed.leadBytes = frames * static_cast<std::size_t>(SDL_AUDIO_BITSIZE(cue.spec.format) / 8 *
                                                       cue.spec.channels);
  }
  state.leadIn = fresh ? SoundClock::duration(kLeadIn) : SoundClock::duration::zero();
}

}  // namespace

void RunSoundThread() {
  SoundState& state = State();
  Output output;
  std::unique_lock<std::mutex> lock(state.mutex);
  while (!state.quit) {
    if (!state.cue) {
      state.changed.wait(lock);
      continue;
    }
    const std::unique_ptr<Cue> cue = std::move(state.cue);
    const bool stuck = state.feed.serial != 0;
    lock.unlock();
    if (!output.loaded) {
      Load(output);
    }
    if (output.server != nullptr) {
      PlayOnServer(*output.server, *cue);
      lock.lock();
      continue;
    }
    const bool playing = Prepare(output, cue->spec, stuck);
    lock.lock();
    state.answered = cue->serial;
    state.playing = playing && state.abandoned != cue->serial;
    if (state.playing) {
      HandOver(*cue, output.fresh);
    }
    state.changed.notify_all();
  }
  lock.unlock();
  output.server.reset();
  Close(output);
  if (output.sdl != nullptr) {
    output.sdl->Quit();
  }
  lock.lock();
  state.finished = true;
  state.changed.notify_all();
}
