// The program's start on Windows: the arguments from the wide command line, so no character is
// lost to the process's code page (which is UTF-8 only from Windows 10 1903 on), with the
// Windows way of asking for help, /?, given as the game's own --help; and std::cerr writing
// to a console as UTF-16 and elsewhere as UTF-8, with Windows line ends.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <shellapi.h>

#include <iostream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/piece_buffer.h"
#include "console/windows/code_pages.h"
#include "console/windows/windows_console.h"

namespace {

class ErrorBuffer : public PieceBuffer {
 protected:
  void WritePiece(std::string_view piece) override {
    std::string text;
    for (const char byte : piece) {
      text += byte == '\n' ? "\r\n" : std::string(1, byte);
    }
    HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    SendText(error, GetConsoleMode(error, &mode) != 0, text);
  }
};

// The arguments as Windows splits the command line, argv[0] included; nothing when
// Windows cannot give them.
std::vector<std::string> WideArguments() {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) {
    return {};
  }
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) {
    arguments.push_back(Utf8FromWide(wide[i]));
  }
  LocalFree(wide);
  return arguments;
}

}  // namespace

std::vector<std::string> StartProgram(int argc, char* argv[]) {
  // Never destroyed: a message may be written until the very end of the process.
  static ErrorBuffer* errors = new ErrorBuffer();
  std::cerr.rdbuf(errors);
  std::vector<std::string> arguments = WideArguments();
  if (arguments.empty()) {
    arguments.assign(argv, argv + argc);
  }
  for (std::size_t i = 1; i < arguments.size() && arguments[i] != "--"; ++i) {
    if (arguments[i] == "/?") {
      arguments[i] = "--help";
    }
  }
  return arguments;
}
