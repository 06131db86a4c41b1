// SDL2 as the run's output; see cue_output.h. One device is opened at the first cue and kept
// for the run; a cue in another format, or a device that was lost or got stuck, has it
// opened afresh. SDL pulls the samples through its audio callback, on an audio thread of its
// own: the feed below is all the sound thread and that callback share, under this part's own
// lock, which is never held across a call into SDL.
//
// Between cues the callback waits for the next cue, holding SDL's audio thread: the device's
// stream runs dry and nothing of the audio machinery runs. A device fed silence instead costs
// its wake-ups all along (about 1% of a core on PulseAudio, as much when SDL pauses it), and a
// stream kept full of silence holds each new cue back behind it.
//
// Measured on PulseAudio: a fresh stream loses its first few milliseconds, so the first cue
// after a device opens gets a lead-in of silence; a stream that ran dry and is fed again
// plays at once, so later cues need none.
#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>

#include "sound/posix/cue_output.h"
#include "sound/posix/sdl_library.h"

namespace {

constexpr auto kLeadIn = std::chrono::milliseconds(15);
// What a sound server's own buffer adds to the moment the callback hands out a cue's last
// sample: PulseAudio's null sink reports 0 to 5 ms.
constexpr auto kServerLatency = std::chrono::milliseconds(3);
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

}  // namespace

// What the open device plays: the cue under way, after a lead-in of silence when the device
// has just been opened. Between cues it has none, and the callback waits for the next.
struct Feed {
  std::vector<std::uint8_t> samples;
  bool playing = false;  // a cue is under way
  std::size_t leadBytes = 0;
  std::size_t position = 0;  // bytes of lead-in and samples handed out so far
  bool closing = false;      // the device is closing: the callback must not wait any more
  std::uint8_t silence = 0;
  int bytesPerSecond = 1;
  // The device's stream as the callbacks see it: it plays the bytes handed to it at the
  // device's rate, from streamStart on, and runs dry when a callback comes later than the
  // bytes handed out before it last; it then plays the new chunk at once.
  bool streaming = false;
  std::uint64_t streamBytes = 0;  // handed out since the device opened
  CueClock::time_point streamStart;
  // Once the cue's last sample has been handed out: when it will have been heard.
  std::optional<CueClock::time_point> heardAt;
};

struct SdlOutput {
  explicit SdlOutput(const SdlLibrary& library) : sdl(library) {}

  const SdlLibrary& sdl;
  SDL_AudioDeviceID device = 0;
  SDL_AudioSpec spec{};  // the open device's
  bool stuck = false;    // a cue was never played out: the device is opened afresh
  std::mutex mutex;      // guards the feed
  std::condition_variable changed;
  Feed feed;
};

namespace {

CueClock::duration DurationOfBytes(std::uint64_t bytes, int bytesPerSecond) {
  const auto perSecond = static_cast<std::uint64_t>(bytesPerSecond);
  return std::chrono::duration_cast<CueClock::duration>(
      std::chrono::seconds(bytes / perSecond) +
      std::chrono::nanoseconds((bytes % perSecond) * 1000000000 / perSecond));
}

int BytesPerFrame(const SDL_AudioSpec& spec) {
  return SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
}

// Copies the feed's next `length` bytes into `stream`: lead-in, samples, then silence.
void CopyFromFeed(Feed& feed, Uint8* stream, std::size_t length) {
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

// Where the device's stream stands as a callback asks for more at `now`: a stream that ran
// dry starts again with this chunk.
void FollowStream(Feed& feed, CueClock::time_point now) {
  const CueClock::duration handedOut = DurationOfBytes(feed.streamBytes, feed.bytesPerSecond);
  if (!feed.streaming || feed.streamStart + handedOut < now) {
    feed.streaming = true;
    feed.streamStart = now - handedOut;
  }
}

// SDL's audio callback, on SDL's audio thread: hands out the feed's next bytes, and once the
// cue's last sample is among them, tells when it will have been heard.
void FeedDevice(void* userdata, Uint8* stream, int length) {
  SdlOutput& output = *static_cast<SdlOutput*>(userdata);
  std::unique_lock<std::mutex> lock(output.mutex);
  Feed& feed = output.feed;
  output.changed.wait(lock, [&] { return feed.closing || feed.playing; });
  FollowStream(feed, CueClock::now());
  const std::uint64_t chunkInStream = feed.streamBytes;
  const std::size_t chunkStart = feed.position;
  const std::size_t end = feed.leadBytes + feed.samples.size();
  CopyFromFeed(feed, stream, static_cast<std::size_t>(length));
  feed.streamBytes += static_cast<std::uint64_t>(length);
  if (!feed.playing || feed.position < end) {
    return;
  }
  feed.heardAt = feed.streamStart +
                 DurationOfBytes(chunkInStream + (end - chunkStart), feed.bytesPerSecond) +
                 kServerLatency;
  feed.playing = false;
  feed.samples = {};
  output.changed.notify_all();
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

// The device a cue of `sound` is played with: its own format, and buffers of kLongestBuffer.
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

bool SameFormat(const SDL_AudioSpec& a, const SDL_AudioSpec& b) {
  return a.freq == b.freq && a.format == b.format && a.channels == b.channels &&
         a.samples == b.samples;
}

void OpenDevice(SdlOutput& output, const SDL_AudioSpec& spec) {
  {
    const std::lock_guard<std::mutex> lock(output.mutex);
    output.feed = Feed{};
    output.feed.silence = spec.format == AUDIO_U8 ? 0x80 : 0;
    output.feed.bytesPerSecond = spec.freq * BytesPerFrame(spec);
  }
  SDL_AudioSpec wanted = spec;
  wanted.callback = FeedDevice;
  wanted.userdata = &output;
  SDL_AudioSpec obtained{};
  // No changes allowed: SDL converts to whatever the system plays, and the callback is fed in
  // the cue's own format.
  output.device = output.sdl.OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  output.stuck = false;
  if (output.device != 0) {
    output.spec = spec;
    // The callback waits for the first cue as soon as the device runs.
    output.sdl.PauseAudioDevice(output.device, 0);
  }
}

// Closes the device. A device stuck in a frozen server may hold the sound thread here until
// the server goes on; the game's thread does not wait for it meanwhile.
void CloseDevice(SdlOutput& output) {
  if (output.device == 0) {
    return;
  }
  {
    const std::lock_guard<std::mutex> lock(output.mutex);
    output.feed.closing = true;
    output.changed.notify_all();
  }
  output.sdl.CloseAudioDevice(output.device);
  output.device = 0;
}

// Makes the device ready for a cue of `spec`, opening it afresh where the format differs or
// the device was lost (its server gone: SDL reports it stopped) or got stuck; true when it
// has just been opened.
bool ReadyFor(SdlOutput& output, const SDL_AudioSpec& spec) {
  if (output.device != 0 && (output.stuck || !SameFormat(output.spec, spec) ||
                             output.sdl.GetAudioDeviceStatus(output.device) == SDL_AUDIO_STOPPED)) {
    CloseDevice(output);
  }
  if (output.device != 0) {
    return false;
  }
  OpenDevice(output, spec);
  return output.device != 0;
}

}  // namespace

SdlOutput* OpenSdlOutput() {
  const SdlLibrary* const sdl = LoadSdlLibrary();
  return sdl != nullptr && StartAudio(*sdl) ? new SdlOutput(*sdl) : nullptr;
}

bool StartCue(SdlOutput& output, OutputCue cue) {
  const SDL_AudioSpec spec = SpecOf(cue.sound);
  const bool fresh = ReadyFor(output, spec);
  if (output.device == 0 || CueClock::now() > cue.startBy) {
    return false;
  }
  const std::lock_guard<std::mutex> lock(output.mutex);
  Feed& feed = output.feed;
  feed.samples = std::move(cue.samples);
  feed.playing = true;
  feed.position = 0;
  feed.leadBytes = fresh ? static_cast<std::size_t>(spec.freq * kLeadIn.count() / 1000) *
                               static_cast<std::size_t>(BytesPerFrame(spec))
                         : 0;
  feed.heardAt.reset();
  output.changed.notify_all();
  return true;
}

std::optional<CueClock::time_point> LastSampleHeard(SdlOutput& output,
                                                    CueClock::time_point deadline) {
  std::unique_lock<std::mutex> lock(output.mutex);
  Feed& feed = output.feed;
  if (!output.changed.wait_until(lock, deadline, [&] { return feed.heardAt.has_value(); })) {
    // The device is stuck: the cue is never to be played on, and the next cue opens it afresh.
    feed.playing = false;
    feed.samples = {};
    output.stuck = true;
  }
  return feed.heardAt;
}

void CloseOutput(SdlOutput* output) {
  CloseDevice(*output);
  output->sdl.Quit();
  delete output;
}
