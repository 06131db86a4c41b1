// The end of the run in the page: the game lets go of the terminal's input and leaves the
// terminal as it is, and the page says below it that the game has ended (the module's
// `onGameEnd`), and whether it was stopped with Ctrl+C.
#include <cstdlib>

#include "console/console.h"
#include "console/web/web_console.h"

// Tells the page (console_library.js), which shows it below the terminal.
extern "C" void page_game_ended(int broken);

namespace {

[[noreturn]] void EndRun(bool broken) {
  web_console::CloseInput();
  page_game_ended(broken ? 1 : 0);
  std::exit(0);
}

}  // namespace

void EndProgram() {
  EndRun(false);
}

namespace web_console {

void EndAfterBreak() {
  EndRun(true);
}

}  // namespace web_console
