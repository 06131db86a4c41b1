// The soak: many whole runs of the game against the scripted console, each with its own
// seeded player and draws, every roll and screen checked against the rules.
//
//   tumblebet_soak [runs [seed]]
//
// plays `runs` runs (1000 unless given) with the seeds `seed`, `seed` + 1, ... (1 unless
// given), prints what it checked and exits with 1 when a run failed. A failing run prints
// its seed; `tumblebet_soak 1 <that seed>` plays it again, alone.
//
// CTest runs a short soak of 3000 runs in four parts (tests/soak/CMakeLists.txt). The long
// one is run by hand, from an optimised build's directory (the ci preset's, for instance):
//
//   ./tumblebet_soak 100000 1
//
// about 7 million prompts and 3.5 million rolls, in about four minutes.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

#include "soak/figures.h"
#include "soak/soak_run.h"

namespace {

constexpr int kReportedFailures = 3;

bool ParseCount(const char* text, std::uint64_t& value) {
  char* end = nullptr;
  value = std::strtoull(text, &end, 10);
  return end != text && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t runs = 1000;
  std::uint64_t seed = 1;
  if (argc > 3 || (argc > 1 && !ParseCount(argv[1], runs)) ||
      (argc > 2 && !ParseCount(argv[2], seed))) {
    std::cerr << "usage: tumblebet_soak [runs [seed]]\n";
    return 2;
  }
  // The scripted console takes std::cout over for its screen; the figures go where std::cout
  // went before.
  std::ostream out(std::cout.rdbuf());
  soak::Figures figures;
  for (std::uint64_t run = 0; run < runs; ++run) {
    if (!soak::PlayRun(seed + run, figures, std::cerr) && figures.failedRuns >= kReportedFailures) {
      std::cerr << "stopping after " << kReportedFailures << " failed runs\n";
      break;
    }
  }
  out << "soak of " << runs << " runs from seed " << seed << "\n";
  soak::PrintFigures(out, figures);
  return figures.failedRuns == 0 ? 0 : 1;
}
