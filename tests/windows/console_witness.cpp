// Runs a program in this console and writes down what it did to the console, for the tests of
// the Windows console under wine, whose terminal shows only part of it:
//   console_witness.exe <report file> [--type-ahead TEXT] <program> [its arguments...]
// Before the program starts the witness writes a line of its own into the console, as a
// shell's text would stand there, and types TEXT ahead into the console's input, "^" and a
// letter standing for that Ctrl key (^M is Enter): keys a terminal under wine cannot send. While
// the program runs, every input mode and every size of the active screen buffer it sees is added to
// the report at once, so a test can wait for a mode. Once the program has ended: its exit status,
// the input mode, the active buffer's size and the text of its rows. The witness lives through
// Ctrl+C and Ctrl+Break, and exits with the program's status.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr char kOwnLine[] = "The witness's own line, before the program";
constexpr DWORD kLookEveryMilliseconds = 20;

struct ConsoleState {
  DWORD inputMode = 0;
  COORD size{0, 0};
};

// The input mode, and the size of the screen buffer active right now (CONOUT$ opens the active
// one).
ConsoleState LookAt(HANDLE input) {
  ConsoleState state;
  GetConsoleMode(input, &state.inputMode);
  HANDLE active =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (active != INVALID_HANDLE_VALUE && GetConsoleScreenBufferInfo(active, &info)) {
    state.size = info.dwSize;
  }
  if (active != INVALID_HANDLE_VALUE) {
    CloseHandle(active);
  }
  return state;
}

void Note(std::FILE* report, const char* when, const ConsoleState& state) {
  std::fprintf(report, "%s input %#lx size %dx%d\n", when,
               static_cast<unsigned long>(state.inputMode), state.size.X, state.size.Y);
  std::fflush(report);
}

// Each row of the active buffer's window with text on it, as UTF-8 with trailing blanks cut.
void NoteRows(std::FILE* report) {
  HANDLE active =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (active == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(active, &info)) {
    return;
  }
  for (SHORT row = info.srWindow.Top; row <= info.srWindow.Bottom; ++row) {
    std::wstring text(static_cast<std::size_t>(info.dwSize.X), L' ');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(active, text.data(), static_cast<DWORD>(text.size()), COORD{0, row},
                                &read);
    text.resize(text.find_last_not_of(L' ') + 1);
    if (text.empty()) {
      continue;
    }
    char bytes[1024];
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           bytes, sizeof bytes, nullptr, nullptr);
    std::fprintf(report, "row %d %.*s\n", row - info.srWindow.Top + 1, length, bytes);
  }
  CloseHandle(active);
}

// Key presses for the text, as the console's input records of a keyboard.
void TypeAhead(HANDLE input, const std::string& text) {
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  for (std::size_t i = 0; i < wide.size(); ++i) {
    INPUT_RECORD press{};
    press.EventType = KEY_EVENT;
    KEY_EVENT_RECORD& key = press.Event.KeyEvent;
    key.bKeyDown = TRUE;
    key.wRepeatCount = 1;
    key.uChar.UnicodeChar = wide[i];
    if (wide[i] == L'^' && i + 1 < wide.size()) {
      const wchar_t letter = wide[++i];
      const bool enter = letter == L'M';
      key.wVirtualKeyCode = enter ? VK_RETURN : static_cast<WORD>(letter);
      key.uChar.UnicodeChar = static_cast<wchar_t>(letter - L'A' + 1);
      key.dwControlKeyState = enter ? 0 : LEFT_CTRL_PRESSED;
    }
    DWORD written = 0;
    WriteConsoleInputW(input, &press, 1, &written);
  }
}

BOOL WINAPI OutliveBreaks(DWORD event) {
  return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
}

std::string CommandLineOf(int argc, char** argv) {
  std::string line;
  for (int i = 0; i < argc; ++i) {
    line += (i > 0 ? " \"" : "\"") + std::string(argv[i]) + "\"";
  }
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: console_witness <report file> <program> [arguments...]\n");
    return 2;
  }
  std::FILE* report = std::fopen(argv[1], "wb");
  if (report == nullptr) {
    std::perror(argv[1]);
    return 2;
  }
  SetConsoleCtrlHandler(OutliveBreaks, TRUE);
  HANDLE input =
      CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  DWORD written = 0;
  const std::string ownLine = std::string(kOwnLine) + "\r\n";
  WriteConsoleA(GetStdHandle(STD_OUTPUT_HANDLE), ownLine.data(), static_cast<DWORD>(ownLine.size()),
                &written, nullptr);
  ConsoleState seen = LookAt(input);
  Note(report, "before", seen);

  int program = 2;
  if (argc > 4 && std::string(argv[2]) == "--type-ahead") {
    TypeAhead(input, argv[3]);
    program = 4;
  }
  std::string command = CommandLineOf(argc - program, argv + program);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    std::fprintf(report, "cannot start %s: error %lu\n", command.c_str(), GetLastError());
    return 2;
  }
  while (WaitForSingleObject(process.hProcess, kLookEveryMilliseconds) == WAIT_TIMEOUT) {
    const ConsoleState now = LookAt(input);
    if (now.inputMode != seen.inputMode || now.size.X != seen.size.X || now.size.Y != seen.size.Y) {
      Note(report, "during", now);
      seen = now;
    }
  }
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  std::fprintf(report, "status %lu\n", static_cast<unsigned long>(status));
  Note(report, "after", LookAt(input));
  NoteRows(report);
  std::fprintf(report, "end\n");
  std::fclose(report);
  return static_cast<int>(status);
}
