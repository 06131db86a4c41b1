// Key input: the bytes the page's terminal delivered, decoded into keys by the same decoder
// as the POSIX terminal's (xterm.js sends xterm's sequences), and ReadKey.
#include <emscripten/emscripten.h>

#include <string>

#include "console/console.h"
#include "console/web/web_console.h"

namespace web_console {
namespace {

struct KeyQueue {
  std::string bytes;
  double lastArrival = 0;  // milliseconds, emscripten_get_now
  int secondCode = -1;     // the code still owed after a prefix code
};

KeyQueue gQueue;

// Takes in what has been typed; the run ends here once Ctrl+C has broken it.
void Collect() {
  const std::size_t before = gQueue.bytes.size();
  if (!TakeKeys(gQueue.bytes)) {
    EndAfterBreak();
  }
  if (gQueue.bytes.size() > before) {
    gQueue.lastArrival = emscripten_get_now();
  }
}

// Waits for more keys, at most `milliseconds` (negative: as long as it takes).
void AwaitKeys(double milliseconds) {
  if (WaitForInput(milliseconds, true) == Wake::kBreak) {
    EndAfterBreak();
  }
  Collect();
}

}  // namespace

DecodedKey NextKey(std::string& bytes) {
  Collect();
  for (;;) {
    if (gQueue.bytes.empty()) {
      AwaitKeys(-1);
      continue;
    }
    if (const std::optional<DecodedKey> key = TakeKey(gQueue.bytes, false, bytes)) {
      return *key;
    }
    // A lone Escape, or a sequence cut short: the rest has kEscapeDelayMs to arrive.
    const double waited = emscripten_get_now() - gQueue.lastArrival;
    if (waited < kEscapeDelayMs) {
      AwaitKeys(kEscapeDelayMs - waited);
      continue;
    }
    return *TakeKey(gQueue.bytes, true, bytes);
  }
}

}  // namespace web_console

using namespace web_console;

int ReadKey() {
  return ReadKeyCode(gQueue.secondCode, NextKey, SetBreakIsKey);
}
