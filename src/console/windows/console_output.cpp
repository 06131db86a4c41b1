// The Windows console's output side: std::cout's stream buffer, cursor placement, clearing,
// and the console settings taken over for the run and put back at its end.
//
// The game's text goes through the shared screen copy, which wraps eagerly at column 80 and
// writes every wrap out as an explicit CR LF. The console's own wrapping at the end of a row
// is switched off meanwhile, so that CR LF is the only wrap, whatever the console's width.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "console/console.h"
#include "console/piece_buffer.h"
#include "console/screen_model.h"
#include "console/windows/code_pages.h"
#include "console/windows/windows_console.h"

namespace {

ScreenModel gScreen;
Utf8Decoder gDecoder;

HANDLE gOutput = INVALID_HANDLE_VALUE;
bool gOutputIsConsole = false;
DWORD gSavedOutputMode = 0;
WORD gSavedAttributes = FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE;
std::streambuf* gSavedCoutBuffer = nullptr;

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
    std::string shown;
    WriteText(gScreen, gDecoder, piece, shown);
    WriteToOutput(shown);
  }
};

// Ctrl+C outside a key read, closing the window, logging off: the settings go back first,
// then the default handling ends the process as it always does.
BOOL WINAPI RestoreBeforeTheEnd(DWORD) {
  RestoreConsole();
  return FALSE;
}

void CloseConsole() {
  RestoreConsole();
  if (gSavedCoutBuffer != nullptr) {
    std::cout.rdbuf(gSavedCoutBuffer);
    gSavedCoutBuffer = nullptr;
  }
}

}  // namespace

void LetConsoleWrap(bool wrap) {
  if (!gOutputIsConsole) {
    return;
  }
  DWORD mode = gSavedOutputMode | ENABLE_PROCESSED_OUTPUT;
  mode = wrap ? (mode | ENABLE_WRAP_AT_EOL_OUTPUT) : (mode & ~DWORD{ENABLE_WRAP_AT_EOL_OUTPUT});
  SetConsoleMode(gOutput, mode);
}

void RestoreConsole() {
  if (gOutputIsConsole) {
    SetConsoleMode(gOutput, gSavedOutputMode);
  }
}

void NoteEchoedText(std::string_view text) {
  std::string ignored;
  WriteText(gScreen, gDecoder, text, ignored);
}

void OpenConsole() {
  static ConsoleBuffer buffer;
  gOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  gOutputIsConsole =
      gOutput != INVALID_HANDLE_VALUE && gOutput != nullptr && GetConsoleMode(gOutput, &mode);
  if (gOutputIsConsole) {
    gSavedOutputMode = mode;
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(gOutput, &info)) {
      gSavedAttributes = info.wAttributes;
    }
    SetConsoleCtrlHandler(RestoreBeforeTheEnd, TRUE);
    LetConsoleWrap(false);
  }
  gSavedCoutBuffer = std::cout.rdbuf(&buffer);
  // Registered after the buffer exists, so it runs before the buffer goes away.
  std::atexit(CloseConsole);
  ClearModel(gScreen);
}

void MoveCursor(int column, int row) {
  if (PlaceCursor(gScreen, column, row) && gOutputIsConsole) {
    SetConsoleCursorPosition(gOutput,
                             COORD{static_cast<SHORT>(column - 1), static_cast<SHORT>(row - 1)});
  }
}

// The whole buffer blank in the colours the run started with, the window at its top and the
// cursor at its first cell: what the command interpreter's "cls" does, without a process.
void ClearScreen() {
  ClearModel(gScreen);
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
  window.Bottom = static_cast<SHORT>(window.Bottom - window.Top);
  window.Top = 0;
  SetConsoleWindowInfo(gOutput, TRUE, &window);
  SetConsoleCursorPosition(gOutput, origin);
}

void EndProgram() {
  CloseConsole();
  std::exit(0);
}
