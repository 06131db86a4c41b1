// Pause's wait: a sleep to an absolute deadline on the monotonic clock, so signals and a busy
// processor neither shorten nor stretch it, and no processor time is spent waiting. A resize
// or a resume that wakes it is acted on at once, and the sleep goes on to the same deadline.
#include <time.h>

#include <cerrno>

#include "console/console.h"
#include "console/posix/posix_console.h"

namespace {

constexpr long kNanosecondsPerSecond = 1000000000L;

timespec DeadlineAfter(int milliseconds) {
  timespec deadline{};
  clock_gettime(CLOCK_MONOTONIC, &deadline);
  deadline.tv_sec += milliseconds / 1000;
  deadline.tv_nsec += static_cast<long>(milliseconds % 1000) * 1000000L;
  if (deadline.tv_nsec >= kNanosecondsPerSecond) {
    deadline.tv_sec += 1;
    deadline.tv_nsec -= kNanosecondsPerSecond;
  }
  return deadline;
}

#if defined(__APPLE__)
// No clock_nanosleep: sleep the time left to the deadline, again after each interruption.
void SleepUntil(const timespec& deadline) {
  for (;;) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    timespec left{deadline.tv_sec - now.tv_sec, deadline.tv_nsec - now.tv_nsec};
    if (left.tv_nsec < 0) {
      left.tv_sec -= 1;
      left.tv_nsec += kNanosecondsPerSecond;
    }
    if (left.tv_sec < 0) {
      return;
    }
    if (nanosleep(&left, nullptr) != 0 && errno == EINTR) {
      posix_console::ActOnResizeOrResume();
    }
  }
}
#else
void SleepUntil(const timespec& deadline) {
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    posix_console::ActOnResizeOrResume();
  }
}
#endif

}  // namespace

void WaitMilliseconds(int milliseconds) {
  if (milliseconds <= 0) {
    return;
  }
  SleepUntil(DeadlineAfter(milliseconds));
}
