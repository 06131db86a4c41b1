// Starting the real game for the hostile-input and failing-device tests.
#include "e2e/hostile_game.h"

// Prepares a game session's options, counts text in its output, and measures processor time as the
// difference between two readings of the kernel's running totals for reaped children, so a game
// must be reaped before its usage is read.
pty::SessionOptions GameOptions(const TempCueFolder& folder, pty::InputKind input) {
  pty::SessionOptions options;
  options.arguments = {TUMBLEBET_GAME_PATH};
  options.workingDirectory = folder.Path();
  options.input = input;
  return options;
}

namespace {

double Seconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

rusage ChildrenNow() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return usage;
}

}  // namespace

ChildUsage::ChildUsage() : start_(ChildrenNow()) {}

double ChildUsage::CpuSeconds() const {
  const rusage now = ChildrenNow();
  return Seconds(now.ru_utime) + Seconds(now.ru_stime) - Seconds(start_.ru_utime) -
         Seconds(start_.ru_stime);
}

long ChildUsage::PeakMegabytes() const {
  // A peak cannot be subtracted like a sum, so start_ plays no part; Linux gives ru_maxrss in
  // kilobytes.
  return ChildrenNow().ru_maxrss / 1024;
}

std::size_t CountOf(const std::string& text, const std::string& part, std::size_t from) {
  std::size_t count = 0;
  // Resumes after the whole match, so overlaps count once: "aa" in "aaaa" gives 2, not 3.
  for (std::size_t at = text.find(part, from); at != std::string::npos;
       at = text.find(part, at + part.size())) {
    ++count;
  }
  return count;
}
