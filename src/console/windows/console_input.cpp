// The Windows console's input side: the input mode held for the run, single keys through the
// C run time's console key read, and lines typed into the console, edited and echoed by the
// shared line editor as on POSIX. Standard input from a file or a pipe is read as on POSIX too
// (redirected_input.cpp).
//
// A read from the console begins only once a key is there for it and no size message stands,
// so that keys typed while the message stands wait in the console's queue for the game's
// screen to come back, as keys typed ahead always do. The cursor shows only while the game
// waits for a key there.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <conio.h>

#include <optional>
#include <string>

#include "console/console.h"
#include "console/windows/code_pages.h"
#include "console/windows/key_read.h"
#include "console/windows/windows_console.h"

namespace {

constexpr int kConsoleEndOfInput = 0x1A;  // Ctrl+Z

HANDLE gConsoleInput = INVALID_HANDLE_VALUE;
DWORD gSavedInputMode = 0;
bool gInputModeTaken = false;
bool gInputIsConsole = false;  // standard input is the console, not a file or a pipe
bool gPrefixGiven = false;     // the last key read gave 0 or 224, perhaps a prefix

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

// Waits until the console's input holds a key for a read, taking away before it only the
// records every read skips anyway, and not while the size message stands. When the input
// cannot be waited on or looked at, the read that follows does the waiting.
void WaitForAKey(HANDLE input) {
  for (;;) {
    HoldWhileTooSmall();
    if (WaitForSingleObject(input, 0) == WAIT_TIMEOUT) {
      ShowCursorForInput(true);  // nothing typed ahead: the game waits for the player
      if (WaitForSingleObject(input, INFINITE) != WAIT_OBJECT_0) {
        return;
      }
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

// Ctrl+Z is the console's end of input: typed where a line opens, that line ends the run at
// Enter, as a read in the console's own line mode ends there; typed later, it ends the line's
// text, and what follows it is neither kept nor shown, until Backspace takes that back and
// then the Ctrl+Z itself.
struct EndOfText {
  bool typed = false;
  bool opensTheLine = false;
  int typedAfter = 0;  // keys typed after it, which Backspace takes back first
};

// Whether the key is one the line editor would insert.
bool Prints(const DecodedKey& key) {
  return key.kind == KeyKind::kCharacter ||
         (key.kind == KeyKind::kCode && key.code >= 0x20 && key.code < 0x7F);
}

// One character typed into the console, its UTF-8 bytes, applied to the line.
void Type(LineEditor& editor, EndOfText& end, const std::string& character) {
  const DecodedKey key = DecodeKey(character, true);
  const bool isCode = key.kind == KeyKind::kCode;
  if (isCode && key.code == kConsoleEndOfInput) {
    if (end.typed) {
      ++end.typedAfter;
    } else {
      end = EndOfText{true, editor.placed.empty(), 0};
    }
    return;
  }
  if (end.typed && isCode && (key.code == kEnterKey || key.code == kLineFeedKey)) {
    if (end.opensTheLine) {
      EndProgram();
    }
  } else if (end.typed) {
    if (isCode && key.code == kBackspaceKey && end.typedAfter == 0) {
      end.typed = false;
    } else if (isCode && key.code == kBackspaceKey) {
      --end.typedAfter;
    } else if (Prints(key)) {
      ++end.typedAfter;
    }
    return;
  }
  EditLineOnScreen(editor, key, character);
}

// One line typed into the console, without its line end. The console's line input and echo
// are off for it, so that the line is echoed into the screen copy and never scrolls the
// buffer; each character is read on its own, so that keys typed after Enter stay in the
// console's queue for the reads that follow. It is read as UTF-16, so every character arrives
// whatever the console's code page; a character beyond the first 65536 comes in two units.
std::string ReadTypedLine(HANDLE input) {
  LineEditor editor;
  EndOfText end;
  std::wstring character;
  while (!editor.finished) {
    WaitForAKey(input);
    wchar_t unit = 0;
    DWORD count = 0;
    SetLastError(ERROR_SUCCESS);
    const bool read = ReadConsoleW(input, &unit, 1, &count, nullptr) != 0;
    if (count == 0 && GetLastError() == ERROR_OPERATION_ABORTED) {
      // Ctrl+C or Ctrl+Break cut the read short, and their handling is ending the run: wait
      // in a fresh read instead of taking it for the end of input.
      continue;
    }
    if (!read || count == 0) {
      EndProgram();
    }
    character += unit;
    if (!IS_HIGH_SURROGATE(unit)) {
      Type(editor, end, Utf8FromWide(character));
      character.clear();
    }
  }
  return editor.line;
}

}  // namespace

void TakeOverInput() {
  DWORD standardMode = 0;
  gInputIsConsole = GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &standardMode) != 0;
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
  if (!gInputIsConsole) {
    return ReadRedirectedKey();
  }
  DWORD mode = 0;
  const bool console =
      gConsoleInput != INVALID_HANDLE_VALUE && GetConsoleMode(gConsoleInput, &mode);
  // The code after a prefix is held by the C run time, not in the console's input, so the
  // read that gives it waits for nothing.
  const bool codeOwed = gPrefixGiven && _kbhit() != 0;
  if (console) {
    SetConsoleMode(gConsoleInput, 0);
    if (!codeOwed) {
      WaitForAKey(gConsoleInput);
    }
  }
  const int result = _getch();
  gPrefixGiven = !codeOwed && (result == 0 || result == 0xE0);
  if (console) {
    SetConsoleMode(gConsoleInput, mode);
  }
  ShowCursorForInput(false);
  const bool consoleOpen = result != kKeyReadFailed || ConsoleInputOpen();
  const std::optional<int> code = KeyCodeFromConsoleRead(result, consoleOpen);
  if (!code) {
    EndProgram();
  }
  return *code;
}

// Typed into the console, the line is read with the console's processed input alone: Ctrl+C
// still ends the run as everywhere outside a key read.
std::string ReadLine() {
  if (!gInputIsConsole) {
    return ReadRedirectedLine();
  }
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  GetConsoleMode(input, &mode);
  SetConsoleMode(input, ENABLE_PROCESSED_INPUT);
  const std::string line = ReadTypedLine(input);
  SetConsoleMode(input, mode);
  ShowCursorForInput(false);
  return line;
}
