// The Windows console's input side: the input mode held for the run, single keys through the
// C run time's console key read, and lines typed into the console or read from a file or pipe.
//
// A read from the console begins only once a key is there for it and no size message stands,
// so that keys typed while the message stands wait in the console's queue for the game's
// screen to come back, as keys typed ahead always do.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <conio.h>

#include <iostream>
#include <iterator>
#include <optional>
#include <string>

#include "console/console.h"
#include "console/windows/code_pages.h"
#include "console/windows/key_read.h"
#include "console/windows/windows_console.h"

namespace {

constexpr wchar_t kConsoleEndOfInput = L'\x1A';  // Ctrl+Z

HANDLE gConsoleInput = INVALID_HANDLE_VALUE;
DWORD gSavedInputMode = 0;
bool gInputModeTaken = false;

// The console's own input, whatever standard input is: the key read uses it in any case.
HANDLE OpenConsoleInput() {
  return CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
}

// Is there a console to read keys from at all?
bool ConsoleInputOpen() {
  HANDLE input = OpenConsoleInput();
  if (input == INVALID_HANDLE_VALUE) {
    return false;
  }
  DWORD mode = 0;
  const bool open = GetConsoleMode(input, &mode) != 0;
  CloseHandle(input);
  return open;
}

// One line typed into the console, without its line end; nothing at the end of input. It is
// read as UTF-16, so every character arrives whatever the console's code page: a read
// through the C run time gets a NUL for each non-ASCII character under UTF-8 (65001).
std::optional<std::wstring> ReadTypedLine(HANDLE input) {
  std::wstring typed;
  wchar_t chunk[512];
  while (typed.empty() || typed.back() != L'\n') {
    DWORD count = 0;
    SetLastError(ERROR_SUCCESS);
    const bool read =
        ReadConsoleW(input, chunk, static_cast<DWORD>(std::size(chunk)), &count, nullptr) != 0;
    if (count == 0 && GetLastError() == ERROR_OPERATION_ABORTED) {
      // Ctrl+C or Ctrl+Break cut the read short, and their handling is ending the run: wait
      // in a fresh read instead of taking it for the end of input.
      continue;
    }
    if (!read || count == 0) {
      return std::nullopt;
    }
    typed.append(chunk, count);
  }
  typed.pop_back();
  if (!typed.empty() && typed.back() == L'\r') {
    typed.pop_back();
  }
  // Ctrl+Z is the console's end of input when it opens a line, as for the C run time; later
  // in a line it ends the line's text.
  const std::size_t end = typed.find(kConsoleEndOfInput);
  if (end == 0) {
    return std::nullopt;
  }
  return typed.substr(0, end);
}

// Waits until the console's input holds a key for a read, taking away before it only the
// records every read skips anyway, and not while the size message stands. When the input
// cannot be waited on or looked at, the read that follows does the waiting.
void WaitForAKey(HANDLE input) {
  for (;;) {
    HoldWhileTooSmall();
    if (WaitForSingleObject(input, INFINITE) != WAIT_OBJECT_0) {
      return;
    }
    if (SizeMessageShown()) {
      continue;  // a key typed at the message: kept for after it
    }
    INPUT_RECORD record;
    DWORD count = 0;
    if (!PeekConsoleInputW(input, &record, 1, &count) || count == 0) {
      return;
    }
    const bool isKey = record.EventType == KEY_EVENT;
    const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
    if (!ConsoleReadsSkip(InputRecordSummary{isKey, isKey && key.bKeyDown != 0,
                                             isKey ? key.wVirtualKeyCode : 0,
                                             isKey ? key.uChar.UnicodeChar : 0})) {
      return;
    }
    ReadConsoleInputW(input, &record, 1, &count);
  }
}

}  // namespace

void TakeOverInput() {
  gConsoleInput = OpenConsoleInput();
  DWORD mode = 0;
  if (gConsoleInput == INVALID_HANDLE_VALUE || !GetConsoleMode(gConsoleInput, &mode)) {
    return;
  }
  gSavedInputMode = mode;
  // QuickEdit lets a click in the window start a selection, which holds the game at its next
  // write until a key ends it, and that key is lost. ENABLE_EXTENDED_FLAGS makes the console
  // take the QuickEdit bit from this call.
  const DWORD runMode = (mode | ENABLE_EXTENDED_FLAGS) & ~DWORD{ENABLE_QUICK_EDIT_MODE};
  gInputModeTaken = SetConsoleMode(gConsoleInput, runMode) != 0;
}

// With ENABLE_EXTENDED_FLAGS, so that QuickEdit comes back as it was too.
void RestoreInput() {
  if (gInputModeTaken) {
    SetConsoleMode(gConsoleInput, gSavedInputMode | ENABLE_EXTENDED_FLAGS);
  }
}

// _getch reads the console without echo, with line input and break handling off for the
// read, so Ctrl+C arrives as 3; keys without a character come as a prefix and a code. The
// wait for the key is in the key read's mode too, or a Ctrl+C typed meanwhile would end the
// run instead of being a key.
int ReadKey() {
  DWORD mode = 0;
  const bool console =
      gConsoleInput != INVALID_HANDLE_VALUE && GetConsoleMode(gConsoleInput, &mode);
  if (console) {
    SetConsoleMode(gConsoleInput, 0);
    WaitForAKey(gConsoleInput);
  }
  const int result = _getch();
  if (console) {
    SetConsoleMode(gConsoleInput, mode);
  }
  const bool consoleOpen = result != kKeyReadFailed || ConsoleInputOpen();
  const std::optional<int> code = KeyCodeFromConsoleRead(result, consoleOpen);
  if (!code) {
    EndProgram();
  }
  return *code;
}

// Typed into the console, the console echoes and edits the line itself in its line mode, and
// the screen copy is told what it echoed. Read from a file or pipe, the line is shown as if
// typed. The end of input ends the run.
std::string ReadLine() {
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  if (GetConsoleMode(input, &mode)) {
    SetConsoleMode(input, mode | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT);
    WaitForAKey(input);
    BeginLineRead();
    LetConsoleWrap(true);
    const std::optional<std::wstring> typed = ReadTypedLine(input);
    SetConsoleMode(input, mode);
    LetConsoleWrap(false);
    if (!typed) {
      EndProgram();
    }
    const std::string line = Utf8FromWide(*typed);
    NoteEchoedText(line);
    NoteEchoedText("\n");
    EndLineRead();
    return line;
  }
  std::string line;
  if (!std::getline(std::cin, line)) {
    EndProgram();
  }
  if (!line.empty() && line.back() == '\r') {
    line.pop_back();
  }
  std::cout << line << '\n';
  return line;
}
