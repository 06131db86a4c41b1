// The Windows console's output side: the game's own screen buffer, std::cout's stream buffer,
// cursor placement and clearing.
//
// The game gets a screen buffer of its own, 80x25 where the host allows it, active for the
// run: the player's own buffer, scrollback and all, is left as it was and comes back at the
// end, as a terminal's alternate screen does.
//
// The game's text goes through the shared screen copy, which wraps eagerly at column 80 and
// writes every wrap out as an explicit CR LF. The console's own wrapping at the end of a row
// is switched off meanwhile, so that CR LF is the only wrap, whatever the console's width.
//
// Every change of the copy and every write happen with the output lock held (an OutputLock,
// see size_watch.cpp), and so do the size message and the repaint from the copy, which the
// size rule's thread asks for.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <algorithm>
#include <iostream>
#include <string>

#include "console/console.h"
#include "console/piece_buffer.h"
#include "console/screen_model.h"
#include "console/size_message.h"
#include "console/windows/code_pages.h"
#include "console/windows/windows_console.h"

namespace {

ScreenModel gScreen;
Utf8Decoder gDecoder;

HANDLE gOutput = INVALID_HANDLE_VALUE;  // where the game writes: its own buffer or standard output
bool gOutputIsConsole = false;
DWORD gSavedOutputMode = 0;                     // gOutput's mode when the run took it
HANDLE gOriginalBuffer = INVALID_HANDLE_VALUE;  // the player's buffer, while the game has its own
WORD gSavedAttributes = FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE;
std::streambuf* gSavedCoutBuffer = nullptr;
CONSOLE_CURSOR_INFO gShownCursor{};  // the cursor as it was before the size message hid it
bool gCursorHidden = false;

// Hands `write` the units still to go until all have gone or it fails.
template <typename Unit, typename Write>
void WriteAll(const Unit* next, std::size_t count, Write write) {
  DWORD left = static_cast<DWORD>(count);
  DWORD written = 0;
  while (left > 0 && write(next, left, &written) && written > 0) {
    next += written;
    left -= written;
  }
}

// Text goes to a console as UTF-16, so it shows right whatever the console's code page;
// to a file or pipe as the UTF-8 bytes themselves.
void WriteToOutput(const std::string& text) {
  if (text.empty() || gOutput == INVALID_HANDLE_VALUE || gOutput == nullptr) {
    return;
  }
  if (gOutputIsConsole) {
    const std::wstring wide = WideFromCodePage(text, CP_UTF8);
    WriteAll(wide.data(), wide.size(), [](const wchar_t* units, DWORD count, DWORD* written) {
      return WriteConsoleW(gOutput, units, count, written, nullptr) != 0;
    });
  } else {
    WriteAll(text.data(), text.size(), [](const char* bytes, DWORD count, DWORD* written) {
      return WriteFile(gOutput, bytes, count, written, nullptr) != 0;
    });
  }
}

// Every piece written to std::cout goes to the screen copy and the console at once.
class ConsoleBuffer : public PieceBuffer {
 protected:
  void WritePiece(std::string_view piece) override {
    OutputLock lock;
    std::string shown;
    WriteText(gScreen, gDecoder, piece, shown);
    WriteToOutput(shown);
  }
};

}  // namespace

namespace {

// 80x25 where the host allows it (a classic console does; a pseudo-console sized by its
// terminal may not). The window must lie inside the buffer at every step, so it shrinks
// before the buffer does and grows after.
void FitToTheGame(HANDLE buffer) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(buffer, &info)) {
    return;
  }
  const SHORT width = static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1);
  const SHORT height = static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1);
  const SMALL_RECT inside{0, 0, static_cast<SHORT>(std::min<int>(width, kLineWidth) - 1),
                          static_cast<SHORT>(std::min<int>(height, kScreenRows) - 1)};
  SetConsoleWindowInfo(buffer, TRUE, &inside);
  SetConsoleScreenBufferSize(buffer, COORD{kLineWidth, kScreenRows});
  const SMALL_RECT whole{0, 0, kLineWidth - 1, kScreenRows - 1};
  SetConsoleWindowInfo(buffer, TRUE, &whole);
}

// A screen buffer of the game's own, made active; nothing when the console cannot give one.
HANDLE OpenGameBuffer() {
  HANDLE buffer =
      CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (buffer == INVALID_HANDLE_VALUE) {
    return INVALID_HANDLE_VALUE;
  }
  if (!SetConsoleActiveScreenBuffer(buffer)) {
    CloseHandle(buffer);
    return INVALID_HANDLE_VALUE;
  }
  FitToTheGame(buffer);
  return buffer;
}

// Makes the game write to a buffer of its own, and keeps a handle of the player's buffer to
// make it active again; false, and nothing changed, when the console cannot give one. The
// handle is the player's buffer itself, opened while that is active: under wine, standard
// output follows whichever buffer is active.
bool TakeGameBuffer() {
  HANDLE original =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (original == INVALID_HANDLE_VALUE) {
    return false;
  }
  HANDLE game = OpenGameBuffer();
  if (game == INVALID_HANDLE_VALUE) {
    CloseHandle(original);
    return false;
  }
  gOriginalBuffer = original;
  gOutput = game;
  return true;
}

// The whole buffer blank in the colours the run started with, the window at its top left and
// the cursor at its first cell.
void ClearConsoleBuffer() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!gOutputIsConsole || !GetConsoleScreenBufferInfo(gOutput, &info)) {
    return;
  }
  const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
  const COORD origin{0, 0};
  DWORD done = 0;
  FillConsoleOutputCharacterW(gOutput, L' ', cells, origin, &done);
  FillConsoleOutputAttribute(gOutput, gSavedAttributes, cells, origin, &done);
  SetConsoleTextAttribute(gOutput, gSavedAttributes);
  SMALL_RECT window = info.srWindow;
  window.Right = static_cast<SHORT>(window.Right - window.Left);
  window.Left = 0;
  window.Bottom = static_cast<SHORT>(window.Bottom - window.Top);
  window.Top = 0;
  SetConsoleWindowInfo(gOutput, TRUE, &window);
  SetConsoleCursorPosition(gOutput, origin);
}

// Text at a cell of the buffer, written there without moving the cursor and whatever the
// output mode: a line is being echoed with the console's own wrapping on, perhaps.
void WriteAt(int column, int row, const std::string& text) {
  const std::wstring wide = WideFromCodePage(text, CP_UTF8);
  DWORD done = 0;
  WriteConsoleOutputCharacterW(gOutput, wide.data(), static_cast<DWORD>(wide.size()),
                               COORD{static_cast<SHORT>(column - 1), static_cast<SHORT>(row - 1)},
                               &done);
}

void HideCursor() {
  if (gCursorHidden || !GetConsoleCursorInfo(gOutput, &gShownCursor)) {
    return;
  }
  CONSOLE_CURSOR_INFO hidden = gShownCursor;
  hidden.bVisible = FALSE;
  gCursorHidden = SetConsoleCursorInfo(gOutput, &hidden) != 0;
}

void ShowCursorAgain() {
  if (gCursorHidden) {
    SetConsoleCursorInfo(gOutput, &gShownCursor);
    gCursorHidden = false;
  }
}

}  // namespace

WindowRecord LookAtWindow() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!gOutputIsConsole || !GetConsoleScreenBufferInfo(gOutput, &info)) {
    return WindowRecord{0, 0, 0, 0, 0, 0, 0, 0};
  }
  return WindowRecord{info.srWindow.Left,
                      info.srWindow.Top,
                      info.srWindow.Right,
                      info.srWindow.Bottom,
                      info.dwSize.X,
                      info.dwSize.Y,
                      info.dwMaximumWindowSize.X,
                      info.dwMaximumWindowSize.Y};
}

// On a blank buffer with the window at its top left, so the message is in view.
void DrawSizeMessage(int columns, int rows) {
  ClearConsoleBuffer();
  HideCursor();
  for (const MessageLine& line : SizeMessage(columns, rows)) {
    WriteAt(line.column, line.row, line.text);
  }
}

void RepaintFromCopy() {
  ClearConsoleBuffer();
  for (int row = 1; row <= kScreenRows; ++row) {
    std::string text = RowText(gScreen, row);
    text.erase(text.find_last_not_of(' ') + 1);
    WriteAt(1, row, text);
  }
  SetConsoleCursorPosition(
      gOutput, COORD{static_cast<SHORT>(gScreen.column - 1), static_cast<SHORT>(gScreen.row - 1)});
  ShowCursorAgain();
}

void TakeOverOutput() {
  static ConsoleBuffer buffer;
  gOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  gOutputIsConsole =
      gOutput != INVALID_HANDLE_VALUE && gOutput != nullptr && GetConsoleMode(gOutput, &mode);
  if (gOutputIsConsole) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(gOutput, &info)) {
      gSavedAttributes = info.wAttributes;
    }
    if (TakeGameBuffer()) {
      GetConsoleMode(gOutput, &mode);
    }
    gSavedOutputMode = mode;
    LetConsoleWrap(false);
    ClearConsoleBuffer();
  }
  gSavedCoutBuffer = std::cout.rdbuf(&buffer);
  ClearModel(gScreen);
  if (gOutputIsConsole) {
    WatchWindowSize();
  }
}

// The player's buffer comes back as it was; only when the game had none of its own was
// anything changed there.
void RestoreOutput() {
  if (gOriginalBuffer != INVALID_HANDLE_VALUE) {
    SetConsoleActiveScreenBuffer(gOriginalBuffer);
  } else if (gOutputIsConsole) {
    SetConsoleMode(gOutput, gSavedOutputMode);
  }
}

void ReleaseOutput() {
  StopWatchingWindowSize();
  RestoreOutput();
  if (gSavedCoutBuffer != nullptr) {
    std::cout.rdbuf(gSavedCoutBuffer);
    gSavedCoutBuffer = nullptr;
  }
}

void LetConsoleWrap(bool wrap) {
  if (!gOutputIsConsole) {
    return;
  }
  DWORD mode = gSavedOutputMode | ENABLE_PROCESSED_OUTPUT;
  mode = wrap ? (mode | ENABLE_WRAP_AT_EOL_OUTPUT) : (mode & ~DWORD{ENABLE_WRAP_AT_EOL_OUTPUT});
  SetConsoleMode(gOutput, mode);
}

void NoteEchoedText(std::string_view text) {
  OutputLock lock;
  std::string ignored;
  WriteText(gScreen, gDecoder, text, ignored);
}

void MoveCursor(int column, int row) {
  OutputLock lock;
  if (PlaceCursor(gScreen, column, row) && gOutputIsConsole) {
    SetConsoleCursorPosition(gOutput,
                             COORD{static_cast<SHORT>(column - 1), static_cast<SHORT>(row - 1)});
  }
}

// What the command interpreter's "cls" does, without starting a process.
void ClearScreen() {
  OutputLock lock;
  ClearModel(gScreen);
  ClearConsoleBuffer();
}
