// Pause: an asynchronous sleep to a deadline on the page's monotonic clock, so the page stays
// responsive and no processor time is spent waiting. Keys typed meanwhile stay queued; Ctrl+C
// ends the run at once, as the break key does during a pause on a console.
#include <emscripten/emscripten.h>

#include "console/console.h"
#include "console/web/web_console.h"

using namespace web_console;

void Pause(int milliseconds) {
  if (milliseconds <= 0) {
    return;
  }
  const double deadline = emscripten_get_now() + milliseconds;
  // A timer may fire a little early: sleep again for what is left.
  for (double now = emscripten_get_now(); now < deadline; now = emscripten_get_now()) {
    if (WaitForInput(deadline - now, false) == Wake::kBreak) {
      EndAfterBreak();
    }
  }
}
