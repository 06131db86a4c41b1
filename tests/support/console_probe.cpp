// A small program built from the platform's real console, for tests of the console layer:
// in a pseudo-terminal on POSIX, with redirected input and output under wine on Windows.
// Its arguments are steps, run in order; after the last one it ends the program through
// EndProgram:
//
//   text=T      write T                   newline     write "\n"
//   move=C,R    MoveCursor(C, R)          erase       EraseLine()
//   clear       ClearScreen()             pause=MS    Pause(MS)
//   timedpause=MS  Pause(MS), then write "+" when at least MS milliseconds have passed
//   key         ReadKey(), then write "[code]"
//   line        ReadLine(), then write "<line>"
//   number=N    ReadNumber on a field holding N, then write "#field"
//   cue=FILE    PlayCue(FILE), then write "~"
//   raise=S     raise signal number S     timeclear=N  time N ClearScreen calls, write
//                                                      "clear ns: T" (for the benchmark)
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

#include "console/console.h"
#include "console_probe_platform.h"
#include "sound/sound.h"

namespace {

// The text after "name=" when `step` is that step.
bool Step(const std::string& step, const char* name, std::string& value) {
  const std::string prefix = std::string(name) + "=";
  if (step.compare(0, prefix.size(), prefix) != 0) {
    return false;
  }
  value = step.substr(prefix.size());
  return true;
}

void TimeClearScreen(int count) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < count; ++i) {
    ClearScreen();
  }
  const auto spent = std::chrono::steady_clock::now() - start;
  const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(spent).count();
  std::cout << "clear ns: " << nanoseconds / (count > 0 ? count : 1);
}

void TimedPause(int milliseconds) {
  const auto start = std::chrono::steady_clock::now();
  Pause(milliseconds);
  if (std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(milliseconds)) {
    std::cout << "+";
  }
}

void Run(const std::string& step) {
  std::string value;
  if (Step(step, "text", value)) {
    std::cout << value;
  } else if (step == "newline") {
    std::cout << "\n";
  } else if (Step(step, "move", value)) {
    const std::size_t comma = value.find(',');
    MoveCursor(std::atoi(value.c_str()), std::atoi(value.c_str() + comma + 1));
  } else if (step == "erase") {
    EraseLine();
  } else if (step == "clear") {
    ClearScreen();
  } else if (Step(step, "pause", value)) {
    Pause(std::atoi(value.c_str()));
  } else if (Step(step, "timedpause", value)) {
    TimedPause(std::atoi(value.c_str()));
  } else if (step == "key") {
    const int code = ReadKey();
    std::cout << "[" << code << "]";
  } else if (step == "line") {
    const std::string line = ReadLine();
    std::cout << "<" << line << ">";
  } else if (Step(step, "number", value)) {
    std::int32_t field = std::atoi(value.c_str());
    ReadNumber(field);
    std::cout << "#" << field;
  } else if (Step(step, "cue", value)) {
    PlayCue(value.c_str());
    std::cout << "~";
  } else if (Step(step, "raise", value)) {
    LeaveNoCoreFile();  // a test's crash leaves nothing behind
    std::raise(std::atoi(value.c_str()));
  } else if (Step(step, "timeclear", value)) {
    TimeClearScreen(std::atoi(value.c_str()));
  } else {
    std::cerr << "console_probe: unknown step " << step << "\n";
    std::exit(2);
  }
}

}  // namespace

int main(int argc, char** argv) {
  OpenConsole();
  for (int i = 1; i < argc; ++i) {
    Run(argv[i]);
  }
  EndProgram();
}
