// What the sound cues cost the player, measured with the game's PlayCue on whatever sound
// server the environment offers. A run is a fresh process, as a game is: its first cue loads
// the audio library and opens the device, then the twenty cues play on that device one right
// after another, then again each after a pause of 200 ms, as most cues of the game follow a
// pause. Over all runs: how long after each cue's own length the call returns, the processor
// time the whole process (audio threads included) uses while cues play and while it waits
// between cues with the device open. Given a PulseAudio monitor source to record, also how
// long after each call the cue's first sound is heard (its onset), beyond the latency the
// server reports for its sink, and whether every cue is there whole.
// Run by hand, or on a private PulseAudio null sink with `scripts/test.d/40-sound-server.sh
// bench`, which records its monitor and checks every cue whole in that recording too:
//
//   cue_bench [folder holding data/, default the build tree] [runs, default 10] [monitor]
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "cue_onsets.h"
#include "cue_recorder.h"
#include "sound/cue_backend.h"
#include "sound/cues.h"
#include "sound/sound.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kBetweenCues = std::chrono::seconds(2);
constexpr auto kPause = std::chrono::milliseconds(200);
// The rate the monitor is recorded at: the cues' own.
constexpr int kMonitorRate = 22050;

double Milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

// Processor time of the process, all threads, in milliseconds.
double ProcessorTime() {
  timespec time{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
  return static_cast<double>(time.tv_sec) * 1000.0 + static_cast<double>(time.tv_nsec) / 1e6;
}

Clock::duration LengthOf(const char* cue) {
  const std::optional<LoadedCue> loaded = LoadCue(cue);
  return loaded ? std::chrono::duration_cast<Clock::duration>(DurationOf(loaded->sound))
                : Clock::duration::zero();
}

struct Played {
  double length;     // ms
  double overshoot;  // ms the call took beyond the length
  double processor;  // ms of processor time meanwhile
  long long calledNs;
};

Played PlayMeasured(const char* cue) {
  const Clock::duration length = LengthOf(cue);
  const double processorBefore = ProcessorTime();
  const Clock::time_point start = Clock::now();
  PlayCue(cue);
  const Clock::duration took = Clock::now() - start;
  return {
      Milliseconds(length), Milliseconds(took - length), ProcessorTime() - processorBefore,
      static_cast<long long>(
          std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count())};
}

// One run, in this process: one line a cue, "<kind> <cue> <length> <overshoot> <processor>
// <call>", the kind "first" for the run's first cue, "cue" for those played one right after
// another and "paused" for those after a pause, the call's moment in nanoseconds of the steady
// clock; then "idle <ms> <processor>" for a wait after them.
int OneRun() {
  const auto say = [](const char* kind, const char* cue, const Played& played) {
    std::printf("%s %s %.3f %.3f %.3f %lld\n", kind, cue, played.length, played.overshoot,
                played.processor, played.calledNs);
  };
  say("first", kRepeatCue, PlayMeasured(kRepeatCue));
  for (const char* cue : kAllCues) {
    say("cue", cue, PlayMeasured(cue));
  }
  for (const char* cue : kAllCues) {
    std::this_thread::sleep_for(kPause);
    say("paused", cue, PlayMeasured(cue));
  }
  const double processorBefore = ProcessorTime();
  std::this_thread::sleep_for(kBetweenCues);
  std::printf("idle %.3f %.3f\n", Milliseconds(kBetweenCues), ProcessorTime() - processorBefore);
  return 0;
}

// The lines of a run in a fresh process of this program.
std::vector<std::string> RunInChild(const char* self) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) {
    return {};
  }
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeFds[1], STDOUT_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    execl(self, self, "--one-run", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeFds[1]);
  std::string output;
  char buffer[4096];
  ssize_t count;
  while ((count = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
    output.append(buffer, static_cast<std::size_t>(count));
  }
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = output.find('\n', at)) != std::string::npos; at = end + 1) {
    lines.push_back(output.substr(at, end - at));
  }
  return lines;
}

struct Spread {
  double median;
  double max;
};

Spread SpreadOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  const double median =
      values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
  return {median, values.back()};
}

struct Totals {
  std::vector<double> overshoots;  // of the cues played one right after another
  std::vector<double> pausedOvershoots;
  std::vector<double> firstOvershoots;
  double length = 0;
  double processor = 0;
  double idleLength = 0;
  double idleProcessor = 0;
  std::vector<PlayedCue> played;
};

void Add(Totals& totals, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    char kind[16] = {};
    char cue[32] = {};
    double length = 0;
    double overshoot = 0;
    double processor = 0;
    long long called = 0;
    if (std::sscanf(line.c_str(), "idle %lf %lf", &length, &processor) == 2) {
      totals.idleLength += length;
      totals.idleProcessor += processor;
    } else if (std::sscanf(line.c_str(), "%15s %31s %lf %lf %lf %lld", kind, cue, &length,
                           &overshoot, &processor, &called) == 6) {
      const auto took = static_cast<long long>((length + overshoot) * 1e6);
      totals.played.push_back({kind, cue, called, called + took});
      if (std::strcmp(kind, "first") == 0) {
        totals.firstOvershoots.push_back(overshoot);
      } else {
        (std::strcmp(kind, "paused") == 0 ? totals.pausedOvershoots : totals.overshoots)
            .push_back(overshoot);
        totals.length += length;
        totals.processor += processor;
      }
    }
  }
}

// The onsets of the cues of each kind, from the monitor recording, beyond the sink's latency
// the server reports, and how many cues were found whole after their call.
void ReportOnsets(const MonitorRecording& recording, const std::vector<PlayedCue>& played) {
  const std::vector<CueOnset> onsets = FindOnsets(recording, played);
  std::size_t whole = 0;
  for (const CueOnset& onset : onsets) {
    whole += onset.found ? 1 : 0;
  }
  const double latency = static_cast<double>(recording.sinkLatencyNs) / 1e6;
  std::printf("%-50s %zu of %zu\n", "cues found whole in the monitor recording", whole,
              onsets.size());
  std::printf("%-50s %.1f ms (the recording's moments within %.1f ms)\n",
              "the sink's latency, as the server reports it", latency,
              static_cast<double>(recording.spreadNs) / 1e6);
  const struct {
    const char* kind;
    const char* what;
  } kKinds[] = {
      {"paused", "first sound of a cue after a pause, beyond that"},
      {"cue", "first sound of a cue right after a cue, likewise"},
      {"first", "first sound of the first cue of a run, likewise"},
  };
  for (const auto& kind : kKinds) {
    std::vector<double> onsetValues;
    std::vector<double> endValues;
    for (std::size_t i = 0; i < played.size(); ++i) {
      if (played[i].kind == kind.kind && onsets[i].found) {
        onsetValues.push_back(onsets[i].onsetMs - latency);
        endValues.push_back(onsets[i].endMs);
      }
    }
    if (!onsetValues.empty()) {
      const Spread onset = SpreadOf(onsetValues);
      const Spread end = SpreadOf(endValues);
      std::printf("%-50s median %6.1f ms, max %6.1f ms\n", kind.what, onset.median, onset.max);
      std::printf("%-50s median %6.1f ms, max %6.1f ms\n",
                  "  and the call returned after its last sound", end.median, end.max);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--one-run") == 0) {
    return OneRun();
  }
  const char* folder = argc > 1 ? argv[1] : TUMBLEBET_BUILD_DIR;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 10;
  const char* monitor = argc > 3 ? argv[3] : nullptr;
  if (chdir(folder) != 0) {
    std::fprintf(stderr, "cue_bench: cannot enter %s\n", folder);
    return 2;
  }
  // The path of this program, for its runs: the working directory has changed.
  char self[4096];
  const ssize_t selfLength = readlink("/proc/self/exe", self, sizeof self - 1);
  if (selfLength <= 0) {
    std::fprintf(stderr, "cue_bench: cannot find its own program\n");
    return 2;
  }
  self[selfLength] = '\0';
  if (monitor != nullptr && !StartMonitorRecording(monitor, kMonitorRate)) {
    std::fprintf(stderr, "cue_bench: cannot record %s\n", monitor);
    return 2;
  }
  Totals totals;
  for (int run = 0; run < runs; ++run) {
    Add(totals, RunInChild(self));
  }
  const MonitorRecording recording = StopMonitorRecording();
  if (totals.overshoots.empty() || totals.firstOvershoots.empty()) {
    std::fprintf(stderr, "cue_bench: the runs reported nothing\n");
    return 1;
  }
  const Spread overshoot = SpreadOf(totals.overshoots);
  const Spread paused = SpreadOf(totals.pausedOvershoots);
  const Spread first = SpreadOf(totals.firstOvershoots);
  std::printf("%d runs of %zu cues twice, %.1f s of sound\n", runs, std::size(kAllCues),
              totals.length / 1000.0);
  std::printf("%-50s median %6.1f ms, max %6.1f ms\n",
              "cue after a pause returned after its length", paused.median, paused.max);
  std::printf("%-50s median %6.1f ms, max %6.1f ms\n", "cue right after a cue, likewise",
              overshoot.median, overshoot.max);
  std::printf("%-50s median %6.1f ms, max %6.1f ms\n",
              "first cue of a run (loads the library, connects)", first.median, first.max);
  std::printf("%-50s %.3f%% of a core\n", "processor time while cues play",
              100.0 * totals.processor / totals.length);
  std::printf("%-50s %.3f%% of a core (%.2f ms in %.0f s)\n",
              "processor time between cues, the device open",
              100.0 * totals.idleProcessor / totals.idleLength, totals.idleProcessor,
              totals.idleLength / 1000.0);
  if (monitor != nullptr) {
    ReportOnsets(recording, totals.played);
  }
  return 0;
}
