// The Windows console's output side: the game's own screen buffer, std::cout's stream buffer,
// cursor placement and clearing, the cursor shown only while the game waits for input, and the
// echo of a line being typed.
//
// The game gets a screen buffer of its own, 80x25 where the host allows it, active for the
// run: the player's own buffer, scrollback and all, is left as it was and comes back at the
// end, as a terminal's alternate screen does.
//
// Output that is no console (a file, a pipe) gets the text alone, as a transcript of lines
// (transcript.h): nothing places text there, and text that only a screen could place would
// otherwise run together.
//
// The game's text goes through the shared screen copy, which wraps eagerly at column 80 and
// writes every wrap out as an explicit CR LF. The console's own wrapping at the end of a row
// is switched off for the whole run, so that CR LF is the only wrap, whatever the console's
// width. A typed line is echoed by the shared line editor into the copy, and its rows are
// drawn from there, so that no line ever scrolls the buffer.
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
#include "console/line_editor.h"
#include "console/piece_buffer.h"
#include "console/screen_model.h"
#include "console/size_message.h"
#include "console/windows/code_pages.h"
#include "console/windows/transcript.h"
#include "console/windows/windows_console.h"

namespace {

ScreenModel gScreen;
Utf8Decoder gDecoder;
Transcript gTranscript;  // output that is no console

HANDLE gOutput = INVALID_HANDLE_VALUE;  // where the game writes: its own buffer or standard output
bool gOutputIsConsole = false;
DWORD gSavedOutputMode = 0;                     // gOutput's mode when the run took it
HANDLE gOriginalBuffer = INVALID_HANDLE_VALUE;  // the player's buffer, while the game has its own
WORD gSavedAttributes = FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE;
std::streambuf* gSavedCoutBuffer = nullptr;
bool gCursorWanted = false;  // whether the game waits for input, which shows the cursor
// The cursor of gOutput as the run found it, put back at the end where that is the player's
// own buffer.
CONSOLE_CURSOR_INFO gStartCursor{};
bool gStartCursorKnown = false;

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

// What the screen copy shows at the cursor, on the console or in the transcript.
void WriteToOutput(const std::string& shown) {
  if (gOutputIsConsole) {
    SendText(gOutput, true, shown);
    return;
  }
  std::string text;
  TranscribeText(gTranscript, shown, text);
  SendText(gOutput, false, text);
}

// The cursor leaves its row: in the transcript the line ends.
void EndTranscriptLine() {
  if (!gOutputIsConsole) {
    std::string text;
    TranscribeLineEnd(gTranscript, text);
    SendText(gOutput, false, text);
  }
}

}  // namespace

// Text goes to a console as UTF-16, so it shows right whatever the console's code page;
// to a file or pipe as the UTF-8 bytes themselves.
void SendText(void* handle, bool toConsole, std::string_view text) {
  if (text.empty() || handle == INVALID_HANDLE_VALUE || handle == nullptr) {
    return;
  }
  if (toConsole) {
    const std::wstring wide = WideFromCodePage(text, CP_UTF8);
    WriteAll(wide.data(), wide.size(), [handle](const wchar_t* units, DWORD count, DWORD* written) {
      return WriteConsoleW(handle, units, count, written, nullptr) != 0;
    });
  } else {
    WriteAll(text.data(), text.size(), [handle](const char* bytes, DWORD count, DWORD* written) {
      return WriteFile(handle, bytes, count, written, nullptr) != 0;
    });
  }
}

namespace {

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
// output mode.
void WriteAt(int column, int row, const std::string& text) {
  const std::wstring wide = WideFromCodePage(text, CP_UTF8);
  DWORD done = 0;
  WriteConsoleOutputCharacterW(gOutput, wide.data(), static_cast<DWORD>(wide.size()),
                               COORD{static_cast<SHORT>(column - 1), static_cast<SHORT>(row - 1)},
                               &done);
}

void SetCursorShown(bool shown) {
  CONSOLE_CURSOR_INFO cursor;
  if (GetConsoleCursorInfo(gOutput, &cursor)) {
    cursor.bVisible = shown ? TRUE : FALSE;
    SetConsoleCursorInfo(gOutput, &cursor);
  }
}

void PlaceConsoleCursor() {
  SetConsoleCursorPosition(
      gOutput, COORD{static_cast<SHORT>(gScreen.column - 1), static_cast<SHORT>(gScreen.row - 1)});
}

// For the whole run, while a line is typed too: the echo of a line is drawn from the copy.
void TurnOffConsoleWrap() {
  const DWORD mode = gSavedOutputMode | ENABLE_PROCESSED_OUTPUT;
  SetConsoleMode(gOutput, mode & ~DWORD{ENABLE_WRAP_AT_EOL_OUTPUT});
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
  SetCursorShown(false);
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
  PlaceConsoleCursor();
  SetCursorShown(gCursorWanted);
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
    TurnOffConsoleWrap();
    ClearConsoleBuffer();
    gStartCursorKnown = GetConsoleCursorInfo(gOutput, &gStartCursor) != 0;
    SetCursorShown(false);  // until the game first waits for input
  }
  gSavedCoutBuffer = std::cout.rdbuf(&buffer);
  ClearModel(gScreen);
  if (gOutputIsConsole) {
    WatchWindowSize();
  }
}

// The player's buffer comes back as it was; only when the game had none of its own was
// anything changed there: its mode and its cursor.
void RestoreOutput() {
  if (gOriginalBuffer != INVALID_HANDLE_VALUE) {
    SetConsoleActiveScreenBuffer(gOriginalBuffer);
  } else if (gOutputIsConsole) {
    SetConsoleMode(gOutput, gSavedOutputMode);
    if (gStartCursorKnown) {
      SetConsoleCursorInfo(gOutput, &gStartCursor);
    }
  }
}

void ReleaseOutput() {
  StopWatchingWindowSize();
  RestoreOutput();
  // Without a turn: a transcript has no size rule's thread beside the game, and the game's own
  // thread may have been stopped anywhere when the process ends.
  EndTranscriptLine();
  if (gSavedCoutBuffer != nullptr) {
    std::cout.rdbuf(gSavedCoutBuffer);
    gSavedCoutBuffer = nullptr;
  }
}

// The copy's cursor is the console's already: text and cursor moves keep them together.
void ShowCursorForInput(bool shown) {
  OutputLock lock;
  if (!gOutputIsConsole || shown == gCursorWanted) {
    return;
  }
  gCursorWanted = shown;
  SetCursorShown(shown);
}

// The rows the key changed are drawn again from the copy, blanks and all, the cursor placed
// after them. The copy never scrolls here: the editor's echo stops before the last cell of
// row 25, and Enter on that row leaves the cursor on it.
void EditLineOnScreen(LineEditor& editor, const DecodedKey& key, std::string_view bytes) {
  OutputLock lock;
  const int rowBefore = gScreen.row;
  std::string terminal;  // what a terminal would be sent; the console is drawn from the copy
  EditLine(editor, gScreen, key, bytes, terminal);
  if (!gOutputIsConsole) {
    if (editor.finished) {
      WriteToOutput(editor.line + "\r\n");  // the line as typed
    }
    return;
  }
  for (int row = std::min(rowBefore, gScreen.row); row <= std::max(rowBefore, gScreen.row); ++row) {
    WriteAt(1, row, RowText(gScreen, row));
  }
  PlaceConsoleCursor();
}

void MoveCursor(int column, int row) {
  OutputLock lock;
  const int rowBefore = gScreen.row;
  if (!PlaceCursor(gScreen, column, row)) {
    return;
  }
  if (row != rowBefore) {
    EndTranscriptLine();
  }
  if (gOutputIsConsole) {
    PlaceConsoleCursor();  // where the copy's cursor now is
  }
}

// What the command interpreter's "cls" does, without starting a process.
void ClearScreen() {
  OutputLock lock;
  EndTranscriptLine();
  ClearModel(gScreen);
  ClearConsoleBuffer();
}
