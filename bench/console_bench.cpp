// What the console costs the player, measured on the real POSIX console and printed:
// processor time spent per second of Pause, how late Pause(500) returns, the cost of one
// ClearScreen in a real pseudo-terminal, and the time from starting a program to its first
// byte on the screen. Run by hand:
//
//   console_bench [program to time to its first byte, default the console probe]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/console.h"
#include "support/pty_session.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

double ProcessorMilliseconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& time) {
    return static_cast<double>(time.tv_sec) * 1000.0 + static_cast<double>(time.tv_usec) / 1000.0;
  };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void PrintSpread(const char* what, std::vector<double> values, const char* unit) {
  std::sort(values.begin(), values.end());
  std::printf("%-44s median %8.3f %s, max %8.3f %s (%zu runs)\n", what, values[values.size() / 2],
              unit, values.back(), unit, values.size());
}

void MeasurePauseProcessorTime() {
  constexpr int kSeconds = 3;
  const double before = ProcessorMilliseconds();
  for (int second = 0; second < kSeconds; ++second) {
    Pause(1000);
  }
  const double used = (ProcessorMilliseconds() - before) / kSeconds;
  std::printf("%-44s %8.3f ms per second (%.3f%% of a core)\n", "processor time while pausing",
              used, used / 10.0);
}

void MeasurePauseOvershoot() {
  std::vector<double> overshoots;
  for (int run = 0; run < 20; ++run) {
    const Clock::time_point start = Clock::now();
    Pause(500);
    overshoots.push_back(Milliseconds(Clock::now() - start) - 500.0);
  }
  PrintSpread("Pause(500) overshoot", overshoots, "ms");
}

// ClearScreen is timed inside the probe, whose output goes to a pseudo-terminal read by the
// harness, as a player's terminal would read it.
void MeasureClearScreen() {
  constexpr int kClears = 2000;
  std::vector<double> costs;
  for (int run = 0; run < 5; ++run) {
    pty::SessionOptions options;
    options.arguments = {TUMBLEBET_CONSOLE_PROBE, "timeclear=" + std::to_string(kClears), "key"};
    pty::Session probe(options);
    if (!probe.WaitForText("clear ns: ")) {
      std::printf("ClearScreen: the probe did not report\n");
      return;
    }
    for (int row = 1; row <= probe.Rows(); ++row) {
      const std::string text = probe.Row(row);
      const std::size_t at = text.find("clear ns: ");
      if (at != std::string::npos) {
        costs.push_back(std::atof(text.c_str() + at + 10) / 1000.0);
      }
    }
    probe.Send("q");
    probe.WaitForExit();
  }
  PrintSpread("one ClearScreen", costs, "us");
}

void MeasureFirstByte(const std::string& program) {
  std::vector<double> delays;
  for (int run = 0; run < 20; ++run) {
    pty::SessionOptions options;
    options.arguments = {program};
    options.workingDirectory = "/tmp";
    const Clock::time_point start = Clock::now();
    pty::Session session(options);
    if (!session.WaitForOutput()) {
      std::printf("%s wrote nothing\n", program.c_str());
      return;
    }
    delays.push_back(Milliseconds(Clock::now() - start));
  }
  PrintSpread("start to first byte on the screen", delays, "ms");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string program = argc > 1 ? argv[1] : TUMBLEBET_CONSOLE_PROBE;
  MeasurePauseProcessorTime();
  MeasurePauseOvershoot();
  MeasureClearScreen();
  std::printf("(first byte of %s)\n", program.c_str());
  MeasureFirstByte(program);
}
