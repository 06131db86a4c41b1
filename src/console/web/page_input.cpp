// The key queue: the page's terminal hands over what the player types (xterm.js's onData,
// UTF-8 encoded), and the game takes it from there, oldest first, however long it waited.
// Ctrl+C is a key only while ReadKey waits; typed at any other time it breaks the run, and
// the wait under way (a line, a pause, a cue) ends at once.
//
// The queue lives on the page's side, in the module's `consoleInput`; `breakSignal` is a
// promise that resolves at the break, so a cue being played can stop for it too.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <iostream>

#include "console/console.h"
#include "console/web/web_console.h"

// clang-format off
EM_JS(void, OpenPageInput, (), {
  const input = { bytes: [], wake: null, breakIsKey: false, broken: false };
  Module['breakSignal'] = new Promise(resolve => { input.onBreak = resolve; });
  const encoder = new TextEncoder();
  input.listener = Module['terminal'].onData(data => {
    for (const byte of encoder.encode(data)) {
      if (byte === 3 && !input.breakIsKey && !input.broken) {
        input.broken = true;
        input.onBreak();
      } else if (!input.broken) {
        input.bytes.push(byte);
      }
    }
    if (input.wake) {
      input.wake();
    }
  });
  Module['consoleInput'] = input;
});

EM_JS(void, ClosePageInput, (), {
  Module['consoleInput'].listener.dispose();
});

EM_JS(void, SetPageBreakIsKey, (int isKey), {
  Module['consoleInput'].breakIsKey = isKey !== 0;
});

EM_JS(int, PendingPageInput, (), {
  const input = Module['consoleInput'];
  return input.broken ? -1 : input.bytes.length;
});

EM_JS(void, TakePageInput, (char* buffer, int count), {
  HEAPU8.set(Module['consoleInput'].bytes.splice(0, count), buffer);
});

EM_ASYNC_JS(int, WaitForPageInput, (double milliseconds, int forKeys), {
  const input = Module['consoleInput'];
  const ready = () => input.broken ? 2 : (forKeys && input.bytes.length > 0 ? 1 : -1);
  if (ready() >= 0) {
    return ready();
  }
  return await new Promise(resolve => {
    let timer = null;
    const finish = result => {
      clearTimeout(timer);
      input.wake = null;
      resolve(result);
    };
    input.wake = () => {
      if (ready() >= 0) {
        finish(ready());
      }
    };
    if (milliseconds >= 0) {
      timer = setTimeout(() => finish(0), milliseconds);
    }
  });
});
// clang-format on

namespace web_console {

void OpenInput() {
  OpenPageInput();
}

void CloseInput() {
  ClosePageInput();
}

void SetBreakIsKey(bool isKey) {
  SetPageBreakIsKey(isKey ? 1 : 0);
}

bool TakeKeys(std::string& queue) {
  const int count = PendingPageInput();
  if (count < 0) {
    return false;
  }
  if (count > 0) {
    const std::size_t end = queue.size();
    queue.resize(end + static_cast<std::size_t>(count));
    TakePageInput(&queue[end], count);
  }
  return true;
}

Wake WaitForInput(double milliseconds, bool forKeys) {
  switch (WaitForPageInput(milliseconds, forKeys ? 1 : 0)) {
    case 1:
      return Wake::kKeys;
    case 2:
      return Wake::kBreak;
    default:
      return Wake::kTimedOut;
  }
}

}  // namespace web_console
