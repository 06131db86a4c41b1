// PulseAudio as the game's sound server on Linux; see server_output.h.
//
// One connection and one playback stream are kept for the run. The sound thread runs
// PulseAudio's main loop itself, only while it waits for the server, so no thread of the
// library's own stands between a cue and the server, and between cues nothing runs at all:
// what the server says meanwhile waits in the socket until the next cue. Each cue is written
// whole, the stream is started at once (it would otherwise wait to fill its prebuffer), and a
// timing query tells how long until the last sample is heard: what is still queued in the
// server plus the sink's own latency.
//
// The stream asks for little of the sink: about 25 ms of latency, and requests for more data
// only every 200 ms. A stream that ran dry between cues plays the next one as soon as it
// arrives. A fresh stream loses its first few milliseconds, and so does one that ran dry and
// is fed again: every cue is played with a lead-in of silence, which the game's cues carry in
// their own first milliseconds.
//
// Every wait on the server has a deadline, so a server that froze costs a cue its sound,
// never the sound thread.
#include <pulse/pulseaudio.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "sound/posix/pulse_library.h"
#include "sound/posix/server_output.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kConnectWait = std::chrono::seconds(1);
constexpr auto kAnswerWait = std::chrono::seconds(1);
// A cue's lead-in; the first on a fresh stream needs more, as a server may hold a new stream
// back a while before it plays.
constexpr auto kLeadIn = std::chrono::milliseconds(15);
constexpr auto kFreshLeadIn = std::chrono::milliseconds(50);
// Latency asked for as a whole; the server gives about half of what is left after two
// requests to the sink (25 ms here) and keeps the rest as the stream's buffer.
constexpr auto kTotalLatency = std::chrono::milliseconds(450);
constexpr auto kRequest = std::chrono::milliseconds(200);

pa_sample_format_t PulseFormatOf(WavSampleFormat format) {
  switch (format) {
    case WavSampleFormat::kUnsigned8:
      return PA_SAMPLE_U8;
    case WavSampleFormat::kSigned16:
      return PA_SAMPLE_S16LE;
    case WavSampleFormat::kSigned32:
      return PA_SAMPLE_S32LE;
    case WavSampleFormat::kFloat32:
      return PA_SAMPLE_FLOAT32LE;
  }
  return PA_SAMPLE_S16LE;
}

// The bytes of whole frames that last `duration` in a stream of `spec` and `frameBytes`.
std::uint32_t BytesOf(std::chrono::milliseconds duration, const pa_sample_spec& spec,
                      int frameBytes) {
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(spec.rate) *
                                    static_cast<std::uint64_t>(duration.count()) / 1000 *
                                    static_cast<std::uint64_t>(frameBytes));
}

// How long `bytes` play in a stream of `spec` and `frameBytes`.
Clock::duration PlayTimeOf(std::uint64_t bytes, const pa_sample_spec& spec, int frameBytes) {
  const std::uint64_t frames = bytes / static_cast<std::uint64_t>(frameBytes);
  return std::chrono::duration_cast<Clock::duration>(
      std::chrono::nanoseconds(frames * 1000000000 / spec.rate));
}

// The moment on this clock of `taken`, a time of day the library gives in its answers: the
// server's clock on this machine, its own estimate otherwise.
Clock::time_point TakenAt(const timeval& taken) {
  const auto sinceTaken =
      std::chrono::system_clock::now() -
      std::chrono::system_clock::time_point(
          std::chrono::duration_cast<std::chrono::system_clock::duration>(
              std::chrono::seconds(taken.tv_sec) + std::chrono::microseconds(taken.tv_usec)));
  return Clock::now() - std::chrono::duration_cast<Clock::duration>(sinceTaken);
}

bool SameSpec(const pa_sample_spec& a, const pa_sample_spec& b) {
  return a.format == b.format && a.rate == b.rate && a.channels == b.channels;
}

// What a wait on the server found.
enum class Outcome { kPending, kDone, kFailed };

// A connection or stream on its way: done once ready, failed once no longer good.
Outcome Progress(bool ready, bool good) {
  return ready ? Outcome::kDone : good ? Outcome::kPending : Outcome::kFailed;
}

class PulseOutput final : public ServerOutput {
 public:
  PulseOutput(const PulseLibrary& pulse, pa_mainloop* mainloop)
      : pulse_(pulse), mainloop_(mainloop) {}

  ~PulseOutput() override {
    Disconnect();
    pulse_.MainloopFree(mainloop_);
  }

  PulseOutput(const PulseOutput&) = delete;
  PulseOutput& operator=(const PulseOutput&) = delete;

  // Connects the context; false when no server answers in time.
  bool Connect() {
    Disconnect();
    context_ = pulse_.ContextNew(pulse_.MainloopGetApi(mainloop_), "Tumblebet");
    bool started = false;
    if (context_ != nullptr) {
      started = pulse_.ContextConnect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0;
    }
    return started && WaitFor(Clock::now() + kConnectWait, [&] {
                        return Progress(ContextReady(), ContextGood());
                      }) == Outcome::kDone;
  }

  std::optional<Clock::time_point> Play(const WavSound& sound,
                                        const std::vector<std::uint8_t>& samples) override {
    pa_sample_spec spec{};
    spec.format = PulseFormatOf(sound.format);
    spec.rate = static_cast<std::uint32_t>(sound.rate);
    spec.channels = static_cast<std::uint8_t>(sound.channels);
    if (broken_ || !ContextReady()) {
      broken_ = false;
      if (!Connect()) {
        return std::nullopt;
      }
    }
    if ((!StreamReady() || !SameSpec(spec, spec_)) && !OpenStream(spec, sound.bytesPerFrame)) {
      return std::nullopt;
    }
    // After a stream runs dry the sink has already rendered ahead, and a new cue's first
    // milliseconds go where that was (a sink's monitor never shows them): every cue starts
    // with at least a lead-in of silence, its own first, and what it lacks written before it.
    const auto frameBytes = static_cast<std::size_t>(sound.bytesPerFrame);
    const std::size_t wanted =
        BytesOf(fresh_ ? kFreshLeadIn : kLeadIn, spec, sound.bytesPerFrame) / frameBytes;
    fresh_ = false;
    const std::size_t silent =
        LeadingSilentFrames(sound, samples.data(), std::min(samples.size() / frameBytes, wanted));
    const std::vector<std::uint8_t> lead((wanted - silent) * frameBytes, SilentByte(sound.format));
    const bool written = (lead.empty() || pulse_.StreamWrite(stream_, lead.data(), lead.size(),
                                                             nullptr, 0, PA_SEEK_RELATIVE) >= 0) &&
                         pulse_.StreamWrite(stream_, samples.data(), samples.size(), nullptr, 0,
                                            PA_SEEK_RELATIVE) >= 0;
    pa_operation* answer = nullptr;
    if (written) {
      // Starts the stream even though its prebuffer is not full; the answer to the timing
      // query comes after the server has taken both.
      Release(pulse_.StreamTrigger(stream_, nullptr, nullptr));
      answer = pulse_.StreamUpdateTimingInfo(stream_, nullptr, nullptr);
    }
    if (answer == nullptr) {
      broken_ = true;
      return std::nullopt;
    }
    std::optional<Clock::time_point> heard;
    const Outcome outcome = WaitFor(Clock::now() + kAnswerWait, [&] {
      if (!ContextGood() || !StreamGood()) {
        return Outcome::kFailed;
      }
      const pa_operation_state_t state = pulse_.OperationGetState(answer);
      if (state == PA_OPERATION_RUNNING) {
        return Outcome::kPending;
      }
      const pa_timing_info* const timing = pulse_.StreamGetTimingInfo(stream_);
      if (state != PA_OPERATION_DONE || timing == nullptr) {
        return Outcome::kFailed;
      }
      // The server's own figures, as it took them on answering: what it still holds of the
      // stream, and how long what it has handed to the sink takes to be heard. Only they
      // count: the client library's estimate between answers drifts once a stream ran dry.
      // They are counted from the moment the server took them, which the answer carries, not
      // from now: on a busy machine this thread may read the answer well after it came.
      const std::int64_t queued =
          std::max<std::int64_t>(timing->write_index - timing->read_index, 0);
      heard = TakenAt(timing->timestamp) +
              PlayTimeOf(static_cast<std::uint64_t>(queued), spec, sound.bytesPerFrame) +
              std::chrono::microseconds(timing->sink_usec);
      return Outcome::kDone;
    });
    if (outcome != Outcome::kDone) {
      pulse_.OperationCancel(answer);
    }
    Release(answer);
    broken_ = outcome != Outcome::kDone;
    return outcome == Outcome::kDone ? heard : std::nullopt;
  }

 private:
  void Release(pa_operation* operation) {
    if (operation != nullptr) {
      pulse_.OperationUnref(operation);
    }
  }

  bool ContextGood() {
    return context_ != nullptr && PA_CONTEXT_IS_GOOD(pulse_.ContextGetState(context_));
  }
  bool StreamGood() {
    return stream_ != nullptr && PA_STREAM_IS_GOOD(pulse_.StreamGetState(stream_));
  }

  bool ContextReady() {
    return context_ != nullptr && pulse_.ContextGetState(context_) == PA_CONTEXT_READY;
  }
  bool StreamReady() {
    return stream_ != nullptr && pulse_.StreamGetState(stream_) == PA_STREAM_READY;
  }

  // A playback stream in `spec`, in place of any other; false when the server refuses it.
  bool OpenStream(const pa_sample_spec& spec, int frameBytes) {
    DropStream();
    fresh_ = true;
    pa_channel_map map{};
    bool started = false;
    if (pulse_.ChannelMapInitExtend(&map, spec.channels, PA_CHANNEL_MAP_DEFAULT) != nullptr) {
      stream_ = pulse_.StreamNew(context_, "cue", &spec, &map);
    }
    if (stream_ != nullptr) {
      spec_ = spec;
      pa_buffer_attr attributes{};
      attributes.maxlength = static_cast<std::uint32_t>(-1);
      attributes.tlength = BytesOf(kTotalLatency, spec, frameBytes);
      attributes.prebuf = static_cast<std::uint32_t>(-1);
      attributes.minreq = BytesOf(kRequest, spec, frameBytes);
      attributes.fragsize = static_cast<std::uint32_t>(-1);
      const auto flags =
          static_cast<pa_stream_flags_t>(PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_ADJUST_LATENCY);
      started =
          pulse_.StreamConnectPlayback(stream_, nullptr, &attributes, flags, nullptr, nullptr) >= 0;
    }
    return started && WaitFor(Clock::now() + kConnectWait, [&] {
                        return Progress(StreamReady(), StreamGood());
                      }) == Outcome::kDone;
  }

  void DropStream() {
    if (stream_ != nullptr) {
      pulse_.StreamDisconnect(stream_);
      pulse_.StreamUnref(stream_);
      stream_ = nullptr;
    }
  }

  void Disconnect() {
    DropStream();
    if (context_ != nullptr) {
      pulse_.ContextDisconnect(context_);
      pulse_.ContextUnref(context_);
      context_ = nullptr;
    }
  }

  // Runs the main loop until `look`, asked again after each of its turns, finds the wait done
  // or failed; failed when `deadline` passes first.
  template <typename Look>
  Outcome WaitFor(Clock::time_point deadline, Look look) {
    for (;;) {
      const Outcome outcome = look();
      if (outcome != Outcome::kPending) {
        return outcome;
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
      if (left.count() <= 0 ||
          pulse_.MainloopPrepare(mainloop_, static_cast<int>(left.count())) < 0 ||
          pulse_.MainloopPoll(mainloop_) < 0 || pulse_.MainloopDispatch(mainloop_) < 0) {
        return Outcome::kFailed;
      }
    }
  }

  const PulseLibrary& pulse_;
  pa_mainloop* const mainloop_;
  pa_context* context_ = nullptr;
  pa_stream* stream_ = nullptr;
  pa_sample_spec spec_{};
  bool fresh_ = false;   // no cue played on the stream yet
  bool broken_ = false;  // the last cue went unanswered: connect afresh
};

}  // namespace

std::unique_ptr<ServerOutput> ConnectToServer() {
  const PulseLibrary* const pulse =
      ServerChosen(std::getenv("SDL_AUDIODRIVER")) ? LoadPulseLibrary() : nullptr;
  if (pulse == nullptr) {
    return nullptr;
  }
  pa_mainloop* const mainloop = pulse->MainloopNew();
  if (mainloop == nullptr) {
    return nullptr;
  }
  auto output = std::make_unique<PulseOutput>(*pulse, mainloop);
  if (!output->Connect()) {
    return nullptr;
  }
  return output;
}
