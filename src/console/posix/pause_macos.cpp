// Pause's sleep on macOS, which has no clock_nanosleep: the time left to the deadline, slept
// again after each interruption. A resize or a resume that wakes it is acted on at once.
#include <time.h>

#include <cerrno>

#include "console/posix/posix_console.h"

namespace posix_console {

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
      ActOnResizeOrResume();
    }
  }
}

}  // namespace posix_console
