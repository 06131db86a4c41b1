// The monitor recording on a PulseAudio server, on a thread of its own that runs its own
// main loop. Every few tens of milliseconds the server is asked for its timing figures, which
// say, for the moment it took them, how much it had recorded and how far behind that the sink
// plays (a monitor's figures, as the client library reads them for its stream's time): each
// answer so tells which sample of the recording was heard at that moment, and the sink's
// latency then. A line fitted through them gives the moment of every sample.
//
// The library is loaded here, in the benchmark's own process only: linked, it would be in
// every run's process from its start, and the game's first cue would not have to load it.
#include <dlfcn.h>
#include <pulse/pulseaudio.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "cue_recorder.h"
#include "sound/posix/runtime_library.h"

namespace {

constexpr auto kTimingEvery = std::chrono::milliseconds(40);
constexpr std::uint32_t kFragmentBytes = 256;

struct Library {
  decltype(&pa_mainloop_new) MainloopNew;
  decltype(&pa_mainloop_get_api) MainloopGetApi;
  decltype(&pa_mainloop_iterate) MainloopIterate;
  decltype(&pa_mainloop_wakeup) MainloopWakeup;
  decltype(&pa_mainloop_free) MainloopFree;
  decltype(&pa_context_new) ContextNew;
  decltype(&pa_context_connect) ContextConnect;
  decltype(&pa_context_get_state) ContextGetState;
  decltype(&pa_context_unref) ContextUnref;
  decltype(&pa_stream_new) StreamNew;
  decltype(&pa_stream_connect_record) StreamConnectRecord;
  decltype(&pa_stream_get_state) StreamGetState;
  decltype(&pa_stream_peek) StreamPeek;
  decltype(&pa_stream_drop) StreamDrop;
  decltype(&pa_stream_update_timing_info) StreamUpdateTimingInfo;
  decltype(&pa_stream_get_timing_info) StreamGetTimingInfo;
  decltype(&pa_stream_unref) StreamUnref;
  decltype(&pa_operation_get_state) OperationGetState;
  decltype(&pa_operation_unref) OperationUnref;
};

bool Load(Library& pa) {
  void* const l = dlopen("libpulse.so.0", RTLD_NOW | RTLD_LOCAL);
  return l != nullptr && Resolve(l, "pa_mainloop_new", pa.MainloopNew) &&
         Resolve(l, "pa_mainloop_get_api", pa.MainloopGetApi) &&
         Resolve(l, "pa_mainloop_iterate", pa.MainloopIterate) &&
         Resolve(l, "pa_mainloop_wakeup", pa.MainloopWakeup) &&
         Resolve(l, "pa_mainloop_free", pa.MainloopFree) &&
         Resolve(l, "pa_context_new", pa.ContextNew) &&
         Resolve(l, "pa_context_connect", pa.ContextConnect) &&
         Resolve(l, "pa_context_get_state", pa.ContextGetState) &&
         Resolve(l, "pa_context_unref", pa.ContextUnref) &&
         Resolve(l, "pa_stream_new", pa.StreamNew) &&
         Resolve(l, "pa_stream_connect_record", pa.StreamConnectRecord) &&
         Resolve(l, "pa_stream_get_state", pa.StreamGetState) &&
         Resolve(l, "pa_stream_peek", pa.StreamPeek) &&
         Resolve(l, "pa_stream_drop", pa.StreamDrop) &&
         Resolve(l, "pa_stream_update_timing_info", pa.StreamUpdateTimingInfo) &&
         Resolve(l, "pa_stream_get_timing_info", pa.StreamGetTimingInfo) &&
         Resolve(l, "pa_stream_unref", pa.StreamUnref) &&
         Resolve(l, "pa_operation_get_state", pa.OperationGetState) &&
         Resolve(l, "pa_operation_unref", pa.OperationUnref);
}

// A sample of the recording, and the moment it was heard.
struct HeardPoint {
  double sample;
  std::int64_t ns;
};

struct Recorder {
  Library pa{};
  pa_mainloop* mainloop = nullptr;
  pa_context* context = nullptr;
  pa_stream* stream = nullptr;
  std::thread thread;
  std::atomic<bool> stop{false};
  MonitorRecording recording;
  std::vector<HeardPoint> points;       // one an answer
  std::vector<std::int64_t> latencies;  // of the sink, ns
};

Recorder gRecorder;

std::int64_t SteadyNs(std::chrono::steady_clock::time_point at) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
}

// The steady clock's moment of `taken`, a time of day.
std::int64_t SteadyNsOf(const timeval& taken) {
  const auto sinceTaken =
      std::chrono::system_clock::now() -
      std::chrono::system_clock::time_point(
          std::chrono::duration_cast<std::chrono::system_clock::duration>(
              std::chrono::seconds(taken.tv_sec) + std::chrono::microseconds(taken.tv_usec)));
  return SteadyNs(std::chrono::steady_clock::now()) -
         std::chrono::duration_cast<std::chrono::nanoseconds>(sinceTaken).count();
}

// Takes whatever the server has sent.
void ReadAvailable(Recorder& r) {
  for (;;) {
    const void* data = nullptr;
    std::size_t length = 0;
    if (r.pa.StreamPeek(r.stream, &data, &length) < 0 || length == 0) {
      return;
    }
    const std::size_t samples = length / sizeof(std::int16_t);
    if (data == nullptr) {
      r.recording.samples.resize(r.recording.samples.size() + samples, 0);  // a hole
    } else {
      const auto* const first = static_cast<const std::int16_t*>(data);
      r.recording.samples.insert(r.recording.samples.end(), first, first + samples);
    }
    r.pa.StreamDrop(r.stream);
  }
}

// The stream's time at the moment the figures were taken, as the client library reckons it
// for a monitor's stream (pa_stream_get_time): what the server had recorded and what its
// source still held, less what the sink had yet to play. The sample at that place in the
// recording was being heard then.
void Estimate(Recorder& r, const pa_timing_info& timing) {
  const double recorded = static_cast<double>(timing.write_index) / sizeof(std::int16_t);
  const double heldNs =
      (static_cast<double>(timing.source_usec) - static_cast<double>(timing.sink_usec)) * 1000.0;
  r.points.push_back({recorded + heldNs * r.recording.rate / 1e9, SteadyNsOf(timing.timestamp)});
  r.latencies.push_back(static_cast<std::int64_t>(timing.sink_usec) * 1000);
}

void Record() {
  Recorder& r = gRecorder;
  pa_operation* asking = nullptr;
  auto nextAsk = std::chrono::steady_clock::now();
  while (!r.stop.load()) {
    if (r.pa.MainloopIterate(r.mainloop, 1, nullptr) < 0) {
      break;
    }
    if (r.pa.StreamGetState(r.stream) != PA_STREAM_READY) {
      continue;
    }
    ReadAvailable(r);
    if (asking != nullptr && r.pa.OperationGetState(asking) != PA_OPERATION_RUNNING) {
      const pa_timing_info* const timing = r.pa.StreamGetTimingInfo(r.stream);
      if (r.pa.OperationGetState(asking) == PA_OPERATION_DONE && timing != nullptr) {
        Estimate(r, *timing);
      }
      r.pa.OperationUnref(asking);
      asking = nullptr;
    }
    if (asking == nullptr && std::chrono::steady_clock::now() >= nextAsk) {
      asking = r.pa.StreamUpdateTimingInfo(r.stream, nullptr, nullptr);
      nextAsk += kTimingEvery;
    }
  }
  if (asking != nullptr) {
    r.pa.OperationUnref(asking);
  }
}

// The moment of sample 0 and the time from one sample to the next, fitted by least squares to
// the points: the sink's clock runs a little off its nominal rate (a null sink renders chunks
// whose lengths it rounds down to whole microseconds), so a run of minutes drifts by tens of
// milliseconds. The spread is the largest distance of the middle nine in ten points from it.
void Fit(const std::vector<HeardPoint>& points, MonitorRecording& recording) {
  if (points.size() < 2) {
    return;
  }
  const std::int64_t base = points.front().ns;
  double sumS = 0, sumT = 0, sumSS = 0, sumST = 0;
  for (const HeardPoint& point : points) {
    const double t = static_cast<double>(point.ns - base);
    sumS += point.sample;
    sumT += t;
    sumSS += point.sample * point.sample;
    sumST += point.sample * t;
  }
  const double n = static_cast<double>(points.size());
  const double slope = (n * sumST - sumS * sumT) / (n * sumSS - sumS * sumS);
  const double intercept = (sumT - slope * sumS) / n;
  recording.firstSampleNs = base + static_cast<std::int64_t>(intercept);
  recording.nsPerSample = slope;
  std::vector<double> distances;
  for (const HeardPoint& point : points) {
    distances.push_back(
        std::abs(static_cast<double>(point.ns - base) - intercept - slope * point.sample));
  }
  std::sort(distances.begin(), distances.end());
  recording.spreadNs = static_cast<std::int64_t>(distances[distances.size() * 9 / 10]);
}

std::int64_t Median(std::vector<std::int64_t> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

bool StartMonitorRecording(const char* source, int rate) {
  Recorder& r = gRecorder;
  if (!Load(r.pa) || (r.mainloop = r.pa.MainloopNew()) == nullptr) {
    return false;
  }
  r.context = r.pa.ContextNew(r.pa.MainloopGetApi(r.mainloop), "cue_bench");
  if (r.context == nullptr ||
      r.pa.ContextConnect(r.context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
    return false;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (r.pa.ContextGetState(r.context) != PA_CONTEXT_READY) {
    if (!PA_CONTEXT_IS_GOOD(r.pa.ContextGetState(r.context)) ||
        std::chrono::steady_clock::now() > deadline ||
        r.pa.MainloopIterate(r.mainloop, 1, nullptr) < 0) {
      return false;
    }
  }
  pa_sample_spec spec{};
  spec.format = PA_SAMPLE_S16LE;
  spec.rate = static_cast<std::uint32_t>(rate);
  spec.channels = 1;
  r.stream = r.pa.StreamNew(r.context, "monitor", &spec, nullptr);
  pa_buffer_attr attributes{};
  attributes.maxlength = static_cast<std::uint32_t>(-1);
  attributes.fragsize = kFragmentBytes;
  const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY);
  if (r.stream == nullptr || r.pa.StreamConnectRecord(r.stream, source, &attributes, flags) < 0) {
    return false;
  }
  while (r.pa.StreamGetState(r.stream) != PA_STREAM_READY) {
    if (!PA_STREAM_IS_GOOD(r.pa.StreamGetState(r.stream)) ||
        std::chrono::steady_clock::now() > deadline ||
        r.pa.MainloopIterate(r.mainloop, 1, nullptr) < 0) {
      return false;
    }
  }
  r.recording.rate = rate;
  r.thread = std::thread(Record);
  return true;
}

MonitorRecording StopMonitorRecording() {
  Recorder& r = gRecorder;
  if (!r.thread.joinable()) {
    return {};
  }
  r.stop.store(true);
  r.pa.MainloopWakeup(r.mainloop);
  r.thread.join();
  MonitorRecording recording = std::move(r.recording);
  Fit(r.points, recording);
  recording.sinkLatencyNs = Median(r.latencies);
  return recording;
}
