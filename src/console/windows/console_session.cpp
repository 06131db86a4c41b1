// The run's hold on the console: taken at the start, and given back on every way out the
// game knows of: its own end, the end of the process, and the console's control events
// (Ctrl+C or Ctrl+Break outside a key read, Ctrl+Break during one, closing the window).
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <cstdlib>

#include "console/console.h"
#include "console/windows/windows_console.h"

namespace {

// Only console calls: this also runs on the thread the console starts for a control event,
// while the game's own thread may be anywhere.
void RestoreConsole() {
  RestoreOutput();
  RestoreInput();
}

// The console is given back first, then the default handling ends the process as it always
// does. A break during a key read would otherwise leave the console in the key read's raw
// input mode.
BOOL WINAPI RestoreBeforeTheEnd(DWORD) {
  RestoreConsole();
  return FALSE;
}

void CloseConsole() {
  ReleaseOutput();
  RestoreInput();
}

}  // namespace

void OpenConsole() {
  TakeOverInput();
  TakeOverOutput();
  SetConsoleCtrlHandler(RestoreBeforeTheEnd, TRUE);
  // Registered after the output's stream buffer exists, so it runs before that goes away.
  std::atexit(CloseConsole);
}

void EndProgram() {
  CloseConsole();
  std::exit(0);
}
