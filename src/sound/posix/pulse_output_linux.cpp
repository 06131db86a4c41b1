// PulseAudio as the run's output on Linux; see cue_output.h.
//
// One connection and one playback stream are kept for the run. The sound thread runs
// PulseAudio's main loop itself, only while it waits for the server, so no thread of the
// library's own stands between a cue and the server, and between cues nothing runs at all:
// what the server says meanwhile waits in the socket until the next cue. Each cue is written
// whole after as much silence as the server last said its sink renders ahead, the stream is
// started at once (it would otherwise wait to fill its prebuffer), and a query tells how long
// until the last sample is heard (what is still queued in the server plus the sink's own
// latency) and how far the sink renders ahead now, for the next cue. The server streams the
// cue from its own buffer, so the game's side wakes a few times a cue.
//
// The stream asks for little of the sink: about 25 ms of latency, and requests for more data
// only every 200 ms. A stream that ran dry between cues, and a fresh one, plays the next cue
// as soon as it arrives, but loses what of it falls into what the sink has already rendered:
// the silence before each cue (LeadInFrames) takes that place, and the sound starts right
// after it, as soon as the sink allows. The game's cues carry no silence of their own.
//
// Every wait on the server has a deadline, so a server that froze costs a cue its sound,
// never the sound thread.
#include <pulse/pulseaudio.h>

#include <algorithm>
#include <chrono>
#include <iterator>

#include "sound/posix/cue_output.h"
#include "sound/posix/pulse_library.h"

struct PulseOutput {
  PulseOutput(const PulseLibrary& library, pa_mainloop* loop) : pulse(library), mainloop(loop) {}

  const PulseLibrary& pulse;
  pa_mainloop* const mainloop;
  pa_context* context = nullptr;
  pa_stream* stream = nullptr;
  pa_sample_spec spec{};                      // the stream's
  bool broken = false;                        // the last cue went unanswered: connect afresh
  std::optional<CueClock::time_point> heard;  // the last sample of the cue started last
  // The latency the stream's sink is configured to, as the server last said: when the stream
  // opened, and after each cue.
  CueClock::duration sinkLatency{};
};

namespace {

constexpr auto kConnectWait = std::chrono::seconds(1);
constexpr auto kAnswerWait = std::chrono::seconds(1);
// Beyond the sink's latency, the silence written before a cue to a stream that ran dry.
constexpr auto kLeadInMargin = std::chrono::milliseconds(1);
// Latency asked for as a whole; the server gives about half of what is left after two
// requests to the sink (25 ms here) and keeps the rest as the stream's buffer.
constexpr auto kTotalLatency = std::chrono::milliseconds(450);
constexpr auto kRequest = std::chrono::milliseconds(200);

pa_sample_spec SpecOf(const WavSound& sound) {
  pa_sample_spec spec{};
  switch (sound.format) {
    case WavSampleFormat::kUnsigned8:
      spec.format = PA_SAMPLE_U8;
      break;
    case WavSampleFormat::kSigned16:
      spec.format = PA_SAMPLE_S16LE;
      break;
    case WavSampleFormat::kSigned32:
      spec.format = PA_SAMPLE_S32LE;
      break;
    case WavSampleFormat::kFloat32:
      spec.format = PA_SAMPLE_FLOAT32LE;
      break;
  }
  spec.rate = static_cast<std::uint32_t>(sound.rate);
  spec.channels = static_cast<std::uint8_t>(sound.channels);
  return spec;
}

bool SameSpec(const pa_sample_spec& a, const pa_sample_spec& b) {
  return a.format == b.format && a.rate == b.rate && a.channels == b.channels;
}

// The whole frames that last `duration` at `rate`.
std::size_t FramesOf(std::chrono::milliseconds duration, std::uint32_t rate) {
  return static_cast<std::size_t>(static_cast<std::uint64_t>(rate) *
                                  static_cast<std::uint64_t>(duration.count()) / 1000);
}

// How long `bytes` play in a stream of `spec`, with frames of `frameBytes`.
CueClock::duration PlayTimeOf(std::uint64_t bytes, const pa_sample_spec& spec, int frameBytes) {
  const std::uint64_t frames = bytes / static_cast<std::uint64_t>(frameBytes);
  return std::chrono::duration_cast<CueClock::duration>(
      std::chrono::nanoseconds(frames * 1000000000 / spec.rate));
}

// The moment on this clock of `taken`, a time of day the library gives in its answers: the
// server's clock on this machine, its own estimate otherwise.
CueClock::time_point TakenAt(const timeval& taken) {
  const auto sinceTaken =
      std::chrono::system_clock::now() -
      std::chrono::system_clock::time_point(
          std::chrono::duration_cast<std::chrono::system_clock::duration>(
              std::chrono::seconds(taken.tv_sec) + std::chrono::microseconds(taken.tv_usec)));
  return CueClock::now() - std::chrono::duration_cast<CueClock::duration>(sinceTaken);
}

// What a wait on the server found.
enum class Outcome { kPending, kDone, kFailed };

// A connection or stream on its way: done once ready, failed once no longer good.
Outcome Progress(bool ready, bool good) {
  return ready ? Outcome::kDone : good ? Outcome::kPending : Outcome::kFailed;
}

bool ContextGood(const PulseOutput& output) {
  return output.context != nullptr &&
         PA_CONTEXT_IS_GOOD(output.pulse.ContextGetState(output.context));
}
bool StreamGood(const PulseOutput& output) {
  return output.stream != nullptr && PA_STREAM_IS_GOOD(output.pulse.StreamGetState(output.stream));
}
bool ContextReady(const PulseOutput& output) {
  return output.context != nullptr &&
         output.pulse.ContextGetState(output.context) == PA_CONTEXT_READY;
}
bool StreamReady(const PulseOutput& output) {
  return output.stream != nullptr && output.pulse.StreamGetState(output.stream) == PA_STREAM_READY;
}

void Release(const PulseOutput& output, pa_operation* operation) {
  if (operation != nullptr) {
    output.pulse.OperationUnref(operation);
  }
}

// Runs the main loop until `look`, asked again after each of its turns, finds the wait done
// or failed; failed when `deadline` passes first.
template <typename Look>
Outcome WaitFor(PulseOutput& output, CueClock::time_point deadline, Look look) {
  for (;;) {
    const Outcome outcome = look();
    if (outcome != Outcome::kPending) {
      return outcome;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::microseconds>(deadline - CueClock::now());
    if (left.count() <= 0 ||
        output.pulse.MainloopPrepare(output.mainloop, static_cast<int>(left.count())) < 0 ||
        output.pulse.MainloopPoll(output.mainloop) < 0 ||
        output.pulse.MainloopDispatch(output.mainloop) < 0) {
      return Outcome::kFailed;
    }
  }
}

void DropStream(PulseOutput& output) {
  if (output.stream != nullptr) {
    output.pulse.StreamDisconnect(output.stream);
    output.pulse.StreamUnref(output.stream);
    output.stream = nullptr;
  }
}

void Disconnect(PulseOutput& output) {
  DropStream(output);
  if (output.context != nullptr) {
    output.pulse.ContextDisconnect(output.context);
    output.pulse.ContextUnref(output.context);
    output.context = nullptr;
  }
}

// Connects the context afresh; false when no server answers in time.
bool Connect(PulseOutput& output) {
  Disconnect(output);
  const PulseLibrary& pulse = output.pulse;
  output.context = pulse.ContextNew(pulse.MainloopGetApi(output.mainloop), "Tumblebet");
  const bool started =
      output.context != nullptr &&
      pulse.ContextConnect(output.context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0;
  return started && WaitFor(output, CueClock::now() + kConnectWait, [&] {
                      return Progress(ContextReady(output), ContextGood(output));
                    }) == Outcome::kDone;
}

// A playback stream in `spec`, in place of any other; false when the server refuses it.
bool OpenStream(PulseOutput& output, const pa_sample_spec& spec, int frameBytes) {
  DropStream(output);
  const PulseLibrary& pulse = output.pulse;
  output.spec = spec;
  pa_channel_map map{};
  if (pulse.ChannelMapInitExtend(&map, spec.channels, PA_CHANNEL_MAP_DEFAULT) != nullptr) {
    output.stream = pulse.StreamNew(output.context, "cue", &spec, &map);
  }
  if (output.stream == nullptr) {
    return false;
  }
  const auto bytesOf = [&](std::chrono::milliseconds duration) {
    return static_cast<std::uint32_t>(FramesOf(duration, spec.rate) *
                                      static_cast<std::size_t>(frameBytes));
  };
  pa_buffer_attr attributes{};
  attributes.maxlength = static_cast<std::uint32_t>(-1);
  attributes.tlength = bytesOf(kTotalLatency);
  attributes.prebuf = static_cast<std::uint32_t>(-1);
  attributes.minreq = bytesOf(kRequest);
  attributes.fragsize = static_cast<std::uint32_t>(-1);
  const auto flags =
      static_cast<pa_stream_flags_t>(PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_ADJUST_LATENCY);
  return pulse.StreamConnectPlayback(output.stream, nullptr, &attributes, flags, nullptr,
                                     nullptr) >= 0 &&
         WaitFor(output, CueClock::now() + kConnectWait, [&] {
           return Progress(StreamReady(output), StreamGood(output));
         }) == Outcome::kDone;
}

// The server's figures for the stream, as it took them on answering a query, and the latency
// its sink is configured to: the most it renders ahead of what is heard. The answers come
// after the server has taken what was written before the query.
struct ServerFigures {
  pa_timing_info timing;
  CueClock::duration sinkLatency;
};

void TakeSinkLatency(pa_context*, const pa_sink_info* sink, int, void* latency) {
  if (sink != nullptr) {
    *static_cast<pa_usec_t*>(latency) = sink->configured_latency;
  }
}

// Runs the main loop until every one of `answers` is in; false when one fails or none comes in
// time, and every one is then cancelled, so that none calls back later.
template <std::size_t kCount>
bool AwaitAnswers(PulseOutput& output, pa_operation* const (&answers)[kCount]) {
  const PulseLibrary& pulse = output.pulse;
  const auto allIn = [&] {
    if (!ContextGood(output) || !StreamGood(output)) {
      return Outcome::kFailed;
    }
    for (pa_operation* const answer : answers) {
      const pa_operation_state_t state = pulse.OperationGetState(answer);
      if (state != PA_OPERATION_DONE) {
        return state == PA_OPERATION_RUNNING ? Outcome::kPending : Outcome::kFailed;
      }
    }
    return Outcome::kDone;
  };
  const bool asked =
      std::find(std::begin(answers), std::end(answers), nullptr) == std::end(answers);
  const Outcome outcome =
      asked ? WaitFor(output, CueClock::now() + kAnswerWait, allIn) : Outcome::kFailed;
  for (pa_operation* const answer : answers) {
    if (answer != nullptr && outcome != Outcome::kDone) {
      pulse.OperationCancel(answer);
    }
    Release(output, answer);
  }
  return outcome == Outcome::kDone;
}

// Asks the server for its figures; nothing when it does not answer.
std::optional<ServerFigures> AskServer(PulseOutput& output) {
  const PulseLibrary& pulse = output.pulse;
  pa_usec_t sinkLatency = 0;
  pa_operation* const answers[] = {
      pulse.StreamUpdateTimingInfo(output.stream, nullptr, nullptr),
      pulse.ContextGetSinkInfoByIndex(output.context, pulse.StreamGetDeviceIndex(output.stream),
                                      TakeSinkLatency, &sinkLatency),
  };
  const pa_timing_info* const timing =
      AwaitAnswers(output, answers) ? pulse.StreamGetTimingInfo(output.stream) : nullptr;
  if (timing == nullptr) {
    return std::nullopt;
  }
  return ServerFigures{*timing, std::chrono::microseconds(sinkLatency)};
}

// Makes the connection and a stream in `sound`'s format ready, afresh where the last cue went
// unanswered or the server went away, with the sink's latency of a stream just opened; false
// when that cannot be done.
bool ReadyFor(PulseOutput& output, const WavSound& sound) {
  if (output.broken || !ContextReady(output)) {
    output.broken = false;
    if (!Connect(output)) {
      return false;
    }
  }
  const pa_sample_spec spec = SpecOf(sound);
  if (StreamReady(output) && SameSpec(spec, output.spec)) {
    return true;
  }
  const std::optional<ServerFigures> figures =
      OpenStream(output, spec, sound.bytesPerFrame) ? AskServer(output) : std::nullopt;
  if (figures) {
    output.sinkLatency = figures->sinkLatency;
  }
  return figures.has_value();
}

// How long what the server still holds of the stream plays.
CueClock::duration QueuedOf(const pa_timing_info& timing, const pa_sample_spec& spec,
                            int frameBytes) {
  const std::int64_t queued = std::max<std::int64_t>(timing.write_index - timing.read_index, 0);
  return PlayTimeOf(static_cast<std::uint64_t>(queued), spec, frameBytes);
}

// The silence to write before `cue`. Every cue finds the stream run dry, since the call
// before it returned only once its last sound was heard. A stream that ran dry has its next
// cue mixed in from the moment the server takes it, and a sink that cannot take back what it
// has rendered ahead of what is heard (a null sink, as its monitor shows) drops the part of
// the cue that falls there: up to its configured latency, measured with cues played at once.
// So the cue starts after that much silence and a margin, less the silence it carries
// itself: the first moment the sink allows. The latency is the one the server gave with the
// last cue's figures, so that no question to the server stands between the call and the sound.
std::size_t LeadInFrames(const OutputCue& cue, CueClock::duration sinkLatency,
                         const pa_sample_spec& spec) {
  const auto neededUs =
      std::chrono::duration_cast<std::chrono::microseconds>(sinkLatency + kLeadInMargin).count();
  const auto wanted = static_cast<std::size_t>(neededUs * spec.rate / 1000000);
  const auto frameBytes = static_cast<std::size_t>(cue.sound.bytesPerFrame);
  return wanted - LeadingSilentFrames(cue.sound, cue.samples.data(),
                                      std::min(cue.samples.size() / frameBytes, wanted));
}

// Writes the cue to the stream after `leadFrames` of silence, and starts the stream even
// though its prebuffer is not full.
bool WriteCue(PulseOutput& output, const OutputCue& cue, std::size_t leadFrames) {
  const PulseLibrary& pulse = output.pulse;
  const std::vector<std::uint8_t> lead(
      leadFrames * static_cast<std::size_t>(cue.sound.bytesPerFrame), SilentByte(cue.sound.format));
  if ((!lead.empty() && pulse.StreamWrite(output.stream, lead.data(), lead.size(), nullptr, 0,
                                          PA_SEEK_RELATIVE) < 0) ||
      pulse.StreamWrite(output.stream, cue.samples.data(), cue.samples.size(), nullptr, 0,
                        PA_SEEK_RELATIVE) < 0) {
    return false;
  }
  Release(output, pulse.StreamTrigger(output.stream, nullptr, nullptr));
  return true;
}

// The moment the last sample written will have been heard, from the server's own figures as
// it took them on answering: what it still holds of the stream, and how long what it has
// handed to the sink takes to be heard. Only they count: the client library's estimate
// between answers drifts once a stream ran dry. They are counted from the moment the server
// took them, which the answer carries, not from now: on a busy machine this thread may read
// the answer well after it came.
CueClock::time_point HeardFrom(const pa_timing_info& timing, const pa_sample_spec& spec,
                               int frameBytes) {
  return TakenAt(timing.timestamp) + QueuedOf(timing, spec, frameBytes) +
         std::chrono::microseconds(timing.sink_usec);
}

}  // namespace

PulseOutput* OpenPulseOutput() {
  const PulseLibrary* const pulse = LoadPulseLibrary();
  pa_mainloop* const mainloop = pulse != nullptr ? pulse->MainloopNew() : nullptr;
  if (mainloop == nullptr) {
    return nullptr;
  }
  auto* const output = new PulseOutput(*pulse, mainloop);
  if (!Connect(*output)) {
    CloseOutput(output);
    return nullptr;
  }
  return output;
}

bool StartCue(PulseOutput& output, OutputCue cue) {
  output.heard.reset();
  if (!ReadyFor(output, cue.sound)) {
    return false;
  }
  if (CueClock::now() <= cue.startBy &&
      WriteCue(output, cue, LeadInFrames(cue, output.sinkLatency, output.spec))) {
    if (const std::optional<ServerFigures> after = AskServer(output)) {
      output.heard = HeardFrom(after->timing, output.spec, cue.sound.bytesPerFrame);
      output.sinkLatency = after->sinkLatency;
    }
  }
  // A cue the server did not take, or did not answer for, has the connection made afresh.
  output.broken = !output.heard.has_value();
  return output.heard.has_value();
}

std::optional<CueClock::time_point> LastSampleHeard(PulseOutput& output, CueClock::time_point) {
  return output.heard;
}

void CloseOutput(PulseOutput* output) {
  Disconnect(*output);
  output->pulse.MainloopFree(output->mainloop);
  delete output;
}
