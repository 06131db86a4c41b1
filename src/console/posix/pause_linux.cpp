// Pause's sleep on Linux: clock_nanosleep to the absolute deadline, which a signal only
// interrupts. A resize or a resume that wakes it is acted on at once, and the sleep goes on
// to the same deadline.
#include <time.h>

#include <cerrno>

#include "console/posix/posix_console.h"

namespace posix_console {

void SleepUntil(const timespec& deadline) {
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    ActOnResizeOrResume();
  }
}

}  // namespace posix_console
