// Key input: one queue of bytes filled with poll and read, decoded into keys, and ReadKey.
// The end of input or a hung-up terminal ends the run at once, and so does a read error, with
// a message.
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "console/console.h"
#include "console/escape_delay.h"
#include "console/posix/posix_console.h"

namespace posix_console {
namespace {

struct KeyQueue {
  std::string bytes;
  std::int64_t lastArrival = 0;  // monotonic nanoseconds
  bool ended = false;            // no byte will ever come again
  bool hungUp = false;           // because the terminal hung up
  int error = 0;                 // because a read failed with this error
  int secondCode = -1;           // the code still owed after a prefix code
};

KeyQueue gQueue;

// Waits up to `timeoutNs` (negative: as long as it takes) for bytes and appends them; true
// when some came. Nothing is read while the terminal is too small for the game.
bool WaitForInputBytes(std::int64_t timeoutNs) {
  const std::int64_t deadline = MonotonicNanoseconds() + timeoutNs;
  for (;;) {
    HoldWhileTooSmall();
    const int timeoutMs = timeoutNs >= 0 ? PollTimeoutTo(deadline) : -1;
    pollfd waits[2] = {{STDIN_FILENO, POLLIN, 0}, {WakeFd(), POLLIN, 0}};
    const int ready = poll(waits, 2, timeoutMs);
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    if (ready == 0) {
      return false;
    }
    if ((waits[1].revents & POLLIN) != 0) {
      DrainWake();  // a resize or a resume: acted on above before the input is read
      continue;
    }
    char chunk[256];
    const ssize_t got = ready > 0 ? read(STDIN_FILENO, chunk, sizeof chunk) : -1;
    if (got > 0) {
      gQueue.bytes.append(chunk, static_cast<std::size_t>(got));
      gQueue.lastArrival = MonotonicNanoseconds();
      return true;
    }
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
      continue;
    }
    gQueue.ended = true;  // end of input, or an error that no retry will mend
    // A pipe whose writer has gone shows POLLHUP as well: that is only the end of input.
    gQueue.hungUp = InputIsTerminal() && (waits[0].revents & POLLHUP) != 0;
    if (!gQueue.hungUp && (got < 0 || (waits[0].revents & POLLNVAL) != 0)) {
      gQueue.error = got < 0 ? errno : EBADF;
    }
    return false;
  }
}

}  // namespace

std::int64_t MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * kNanosecondsPerSecond + now.tv_nsec;
}

int PollTimeoutTo(std::int64_t deadline) {
  const std::int64_t left = deadline - MonotonicNanoseconds();
  return left <= 0 ? 0 : static_cast<int>((left + 999999) / 1000000);
}

DecodedKey NextKey(std::string& bytes) {
  for (;;) {
    if (gQueue.bytes.empty()) {
      if (!gQueue.ended && WaitForInputBytes(0)) {
        continue;  // typed ahead
      }
      if (gQueue.hungUp) {
        EndForHangUp();
      }
      if (gQueue.error != 0) {
        EndForUnreadableInput(gQueue.error);
      }
      if (gQueue.ended) {
        EndProgram();
      }
      // The game waits for the player now: the cursor shows where the answer goes.
      ShowCursorForInput(true);
      WaitForInputBytes(-1);
      continue;
    }
    if (const std::optional<DecodedKey> key = TakeKey(gQueue.bytes, gQueue.ended, bytes)) {
      return *key;
    }
    // Read at the first key, as the player set it for the run.
    static const std::int64_t delay =
        static_cast<std::int64_t>(EscapeDelayFrom(std::getenv("ESCDELAY"))) * 1000000;
    const std::int64_t waited = MonotonicNanoseconds() - gQueue.lastArrival;
    if (waited < delay) {
      WaitForInputBytes(delay - waited);  // the rest of a sequence, or nothing
      continue;
    }
    // Keys typed ahead wait in the kernel's queue, where the rest of a sequence cut by an
    // earlier read has long been: only when nothing more is there is it decided as is.
    if (WaitForInputBytes(0)) {
      continue;
    }
    return *TakeKey(gQueue.bytes, true, bytes);
  }
}

// Ctrl+C is a key only while ReadKey waits; everywhere else it ends the game.
void WhileReadingKeys(bool reading) {
  SetBreakKeysAsKeys(reading);
  if (!reading) {
    ShowCursorForInput(false);
  }
}

}  // namespace posix_console

using namespace posix_console;

int ReadKey() {
  const int code = ReadKeyCode(gQueue.secondCode, NextKey, WhileReadingKeys);
  // Without a terminal, a line feed is how Enter arrives.
  return code == kLineFeedKey && !InputIsTerminal() ? kEnterKey : code;
}
