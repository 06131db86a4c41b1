// The key queue: the page's terminal hands over what the player types (xterm.js's onData,
// UTF-8 encoded), and the game takes it from there, oldest first, however long it waited.
// Ctrl+C is a key only while ReadKey waits; typed at any other time it breaks the run, and
// the wait under way (a line, a pause, a cue) ends at once.
//
// The queue lives on the page's side (console_library.js); the module's `breakSignal` is a
// promise that resolves at the break, so a cue being played can stop for it too.
#include "console/console.h"
#include "console/web/web_console.h"

// The key queue's page side (console_library.js).
extern "C" {
void page_open_input();
void page_close_input();
void page_set_break_is_key(int isKey);
int page_pending_input();
void page_take_input(char* buffer, int count);
int page_wait_for_input(double milliseconds, int forKeys);
}

namespace web_console {

void OpenInput() {
  page_open_input();
}

void CloseInput() {
  page_close_input();
}

void SetBreakIsKey(bool isKey) {
  page_set_break_is_key(isKey ? 1 : 0);
}

bool TakeKeys(std::string& queue) {
  const int count = page_pending_input();
  if (count < 0) {
    return false;
  }
  if (count > 0) {
    const std::size_t end = queue.size();
    queue.resize(end + static_cast<std::size_t>(count));
    page_take_input(&queue[end], count);
  }
  return true;
}

Wake WaitForInput(double milliseconds, bool forKeys) {
  switch (page_wait_for_input(milliseconds, forKeys ? 1 : 0)) {
    case 1:
      return Wake::kKeys;
    case 2:
      return Wake::kBreak;
    default:
      return Wake::kTimedOut;
  }
}

}  // namespace web_console
