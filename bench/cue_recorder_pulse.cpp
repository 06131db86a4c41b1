// The monitor recording on a PulseAudio server, through its simple client API on a thread of
// its own. After each read the server's latency figure says how long ago the newest sample
// read reached the source; each read so gives an estimate of the moment the first sample
// did, and the median of them all is taken.
//
// The library is loaded here, in the benchmark's own process only: linked, it would be in
// every run's process from its start, and the game's first cue would not have to load it.
#include <dlfcn.h>
#include <pulse/simple.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "cue_recorder.h"

namespace {

constexpr std::size_t kFramesARead = 128;

struct SimpleLibrary {
  decltype(&pa_simple_new) New;
  decltype(&pa_simple_read) Read;
  decltype(&pa_simple_get_latency) GetLatency;
  decltype(&pa_simple_free) Free;
};

template <typename Function>
bool Resolve(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

bool Load(SimpleLibrary& simple) {
  void* const library = dlopen("libpulse-simple.so.0", RTLD_NOW | RTLD_LOCAL);
  return library != nullptr && Resolve(library, "pa_simple_new", simple.New) &&
         Resolve(library, "pa_simple_read", simple.Read) &&
         Resolve(library, "pa_simple_get_latency", simple.GetLatency) &&
         Resolve(library, "pa_simple_free", simple.Free);
}

struct Recorder {
  SimpleLibrary simple{};
  pa_simple* stream = nullptr;
  std::thread thread;
  std::atomic<bool> stop{false};
  MonitorRecording recording;
  std::vector<std::int64_t> estimates;  // of firstSampleNs, one a read
};

Recorder gRecorder;

std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void Record() {
  std::int16_t chunk[kFramesARead];
  while (!gRecorder.stop.load()) {
    int error = 0;
    if (gRecorder.simple.Read(gRecorder.stream, chunk, sizeof chunk, &error) < 0) {
      return;
    }
    const std::int64_t now = NowNs();
    const pa_usec_t latency = gRecorder.simple.GetLatency(gRecorder.stream, &error);
    std::vector<std::int16_t>& samples = gRecorder.recording.samples;
    samples.insert(samples.end(), chunk, chunk + kFramesARead);
    const auto recordedNs =
        static_cast<std::int64_t>(samples.size()) * 1000000000 / gRecorder.recording.rate;
    gRecorder.estimates.push_back(now - static_cast<std::int64_t>(latency) * 1000 - recordedNs);
  }
}

}  // namespace

bool StartMonitorRecording(const char* source, int rate) {
  if (!Load(gRecorder.simple)) {
    return false;
  }
  pa_sample_spec spec{};
  spec.format = PA_SAMPLE_S16LE;
  spec.rate = static_cast<std::uint32_t>(rate);
  spec.channels = 1;
  pa_buffer_attr attributes{};
  attributes.maxlength = static_cast<std::uint32_t>(-1);
  attributes.fragsize = static_cast<std::uint32_t>(kFramesARead * sizeof(std::int16_t));
  int error = 0;
  gRecorder.stream = gRecorder.simple.New(nullptr, "cue_bench", PA_STREAM_RECORD, source, "monitor",
                                          &spec, nullptr, &attributes, &error);
  if (gRecorder.stream == nullptr) {
    return false;
  }
  gRecorder.recording.rate = rate;
  gRecorder.thread = std::thread(Record);
  return true;
}

MonitorRecording StopMonitorRecording() {
  if (gRecorder.stream == nullptr) {
    return {};
  }
  gRecorder.stop.store(true);
  gRecorder.thread.join();
  gRecorder.simple.Free(gRecorder.stream);
  gRecorder.stream = nullptr;
  std::vector<std::int64_t>& estimates = gRecorder.estimates;
  MonitorRecording recording = std::move(gRecorder.recording);
  if (!estimates.empty()) {
    std::sort(estimates.begin(), estimates.end());
    recording.firstSampleNs = estimates[estimates.size() / 2];
    recording.spreadNs = estimates[estimates.size() * 95 / 100] - estimates[estimates.size() / 20];
  }
  return recording;
}
