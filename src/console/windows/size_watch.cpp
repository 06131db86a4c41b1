// The size rule on a Windows console: a thread looks at the game's window a few times a
// second. Smaller than 80x25, a short message stands in the game's place and the game is held
// at its next output or read until the window is large enough, its typed keys left unread in
// the console's queue; then, and after the host resized the buffer itself, the game's screen
// is drawn again from the copy. A pause goes on to its deadline meanwhile and a cue plays to
// its end, since neither draws anything.
//
// The window is looked at, rather than waited on through the console's window-size input
// events: a classic console sends none when only its window shrinks over the game's 80x25
// buffer, and the events would sit in the input among the player's keys. A look is one quick
// call that reads no input, and the thread sleeps in between.
//
// The game's output and the thread take turns through one lock, so the message or a repaint
// never falls between two of the game's writes.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include "console/windows/window_size.h"
#include "console/windows/windows_console.h"

namespace {

constexpr DWORD kLookEveryMilliseconds = 250;
constexpr DWORD kStopWithinMilliseconds = 1000;

SRWLOCK gOutputSrwLock = SRWLOCK_INIT;
CONDITION_VARIABLE gMessageGone = CONDITION_VARIABLE_INIT;

// Under the lock.
SizeWatch gWatch;

HANDLE gStop = nullptr;
HANDLE gWatcher = nullptr;

// With the output lock held.
void LookAgain() {
  const SizeAction action = NextSizeAction(gWatch, LookAtWindow());
  if (action == SizeAction::kShowMessage) {
    DrawSizeMessage(gWatch.shown.columns, gWatch.shown.rows);
  } else if (action == SizeAction::kRepaint) {
    RepaintFromCopy();
    WakeAllConditionVariable(&gMessageGone);
  }
}

DWORD WINAPI Watch(void*) {
  while (WaitForSingleObject(gStop, kLookEveryMilliseconds) == WAIT_TIMEOUT) {
    OutputLock lock(false);
    LookAgain();
  }
  return 0;
}

}  // namespace

OutputLock::OutputLock(bool hold) {
  AcquireSRWLockExclusive(&gOutputSrwLock);
  while (hold && gWatch.showingMessage) {
    SleepConditionVariableSRW(&gMessageGone, &gOutputSrwLock, INFINITE, 0);
  }
}

OutputLock::~OutputLock() {
  ReleaseSRWLockExclusive(&gOutputSrwLock);
}

// Without a thread to look again, a message would stand for ever: then there is no rule.
void WatchWindowSize() {
  gStop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (gStop != nullptr) {
    gWatcher = CreateThread(nullptr, 0, Watch, nullptr, 0, nullptr);
  }
  if (gWatcher == nullptr) {
    return;
  }
  OutputLock lock(false);
  LookAgain();  // at once, so a window too small at the start never shows the title
}

// The thread only ever waits for the lock, which the game's thread does not hold here.
void StopWatchingWindowSize() {
  if (gWatcher == nullptr) {
    return;
  }
  SetEvent(gStop);
  WaitForSingleObject(gWatcher, kStopWithinMilliseconds);
  CloseHandle(gWatcher);
  gWatcher = nullptr;
}

void HoldWhileTooSmall() {
  OutputLock lock;
}

bool SizeMessageShown() {
  OutputLock lock(false);
  return gWatch.showingMessage;
}
