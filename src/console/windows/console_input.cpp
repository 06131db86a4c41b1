// The Windows console's input side: single keys through the C run time's console key read,
// lines from standard input with the console in its line mode.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <conio.h>

#include <iostream>
#include <optional>
#include <string>

#include "console/console.h"
#include "console/windows/code_pages.h"
#include "console/windows/key_read.h"
#include "console/windows/windows_console.h"

namespace {

// The key read opens the console's input itself, not standard input, so this asks the
// same: is there a console to read keys from at all?
bool ConsoleInputOpen() {
  HANDLE input =
      CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (input == INVALID_HANDLE_VALUE) {
    return false;
  }
  DWORD mode = 0;
  const bool open = GetConsoleMode(input, &mode) != 0;
  CloseHandle(input);
  return open;
}

}  // namespace

// _getch reads the console without echo, with line input and break handling off for the
// read, so Ctrl+C arrives as 3; keys without a character come as a prefix and a code.
int ReadKey() {
  const int result = _getch();
  const bool consoleOpen = result != kKeyReadFailed || ConsoleInputOpen();
  const std::optional<int> code = KeyCodeFromConsoleRead(result, consoleOpen);
  if (!code) {
    EndProgram();
  }
  return *code;
}

// The console echoes and edits the line itself; the screen copy is told what it echoed.
// Read from a file or pipe, the line is shown as if typed. The end of input ends the run.
std::string ReadLine() {
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD savedMode = 0;
  const bool fromConsole = GetConsoleMode(input, &savedMode) != 0;
  if (fromConsole) {
    SetConsoleMode(input,
                   savedMode | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT);
    LetConsoleWrap(true);
  }
  std::string line;
  const bool gotLine = static_cast<bool>(std::getline(std::cin, line));
  if (fromConsole) {
    SetConsoleMode(input, savedMode);
    LetConsoleWrap(false);
  }
  if (!gotLine) {
    EndProgram();
  }
  if (!line.empty() && line.back() == '\r') {
    line.pop_back();
  }
  if (!fromConsole) {
    std::cout << line << '\n';
    return line;
  }
  const unsigned codePage = GetConsoleCP();
  if (codePage != CP_UTF8) {
    line = Utf8FromWide(WideFromCodePage(line, codePage));
  }
  NoteEchoedText(line);
  NoteEchoedText("\n");
  return line;
}
