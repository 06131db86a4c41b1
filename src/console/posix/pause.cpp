// Pause's wait: a sleep to an absolute deadline on the monotonic clock, so signals and a busy
// processor neither shorten nor stretch it, and no processor time is spent waiting. How the
// sleep is made depends on the system (pause_<system>.cpp).
#include <time.h>

#include "console/console.h"
#include "console/posix/posix_console.h"

namespace {

timespec DeadlineAfter(int milliseconds) {
  timespec deadline{};
  clock_gettime(CLOCK_MONOTONIC, &deadline);
  deadline.tv_sec += milliseconds / 1000;
  deadline.tv_nsec += static_cast<long>(milliseconds % 1000) * 1000000L;
  if (deadline.tv_nsec >= posix_console::kNanosecondsPerSecond) {
    deadline.tv_sec += 1;
    deadline.tv_nsec -= posix_console::kNanosecondsPerSecond;
  }
  return deadline;
}

}  // namespace

void WaitMilliseconds(int milliseconds) {
  if (milliseconds <= 0) {
    return;
  }
  posix_console::SleepUntil(DeadlineAfter(milliseconds));
}
