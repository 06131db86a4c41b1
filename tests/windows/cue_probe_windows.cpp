// The game's PlayCue on Windows in a small program of its own: plays each cue named on the
// command line in turn and writes "<cue> <milliseconds it took>" for each.
#include <chrono>
#include <cstdio>

#include "sound/sound.h"

int main(int argc, char** argv) {
  for (int at = 1; at < argc; ++at) {
    const auto start = std::chrono::steady_clock::now();
    PlayCue(argv[at]);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    std::printf("%s %.1f\n", argv[at], took.count());
  }
  return 0;
}
