// Pause's wait on Windows: a sleep to a deadline on the monotonic clock.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <mmsystem.h>

#include <chrono>

#include "console/console.h"

// Sleeps in whole milliseconds, rounded up, until the deadline has passed, so it never
// returns early. The timer runs at 1 ms for the pause only, or a sleep could overshoot by
// a whole system tick (about 16 ms).
void WaitMilliseconds(int milliseconds) {
  if (milliseconds <= 0) {
    return;
  }
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  timeBeginPeriod(1);
  for (Clock::time_point now = Clock::now(); now < deadline; now = Clock::now()) {
    Sleep(static_cast<DWORD>(std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count()));
  }
  timeEndPeriod(1);
}
