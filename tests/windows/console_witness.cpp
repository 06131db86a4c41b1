// Runs a program in this console and writes down what it did to the console, for the tests of
// the Windows console under wine, whose terminal shows only part of it:
//   console_witness.exe <report file> [--type-ahead TEXT] [--host FILE] [--code-page N]
//                       <program> [arguments...]
// Before the program starts the witness writes a line of its own into the console, as a
// shell's text would stand there, and types TEXT ahead into the console's input, "^" and a
// letter standing for that Ctrl key (^M is Enter): keys a terminal under wine cannot send. While
// the program runs, every input mode and every size of the active screen buffer it sees is added to
// the report at once, so a test can wait for a mode. With --code-page the console's input and
// output code pages become N first, as a Windows console's are its OEM code page (850, 437 and
// the like) unless someone changes them. Once the program has ended: its exit status,
// the input mode, the active buffer's size and the text of its rows. The witness lives through
// Ctrl+C and Ctrl+Break, and exits with the program's status.
//
// Wine's console never learns that its terminal was resized, so with --host the witness does to
// the active screen buffer what a console's host does when the player resizes its window. Each
// time FILE appears, it is read and removed, and each of its lines is done and noted in the
// report ("host window 60 20"):
//   window W H       the window shows W x H cells from the buffer's top left, as a classic
//                    console's window dragged smaller or larger
//   largest W H      the largest window the host can show becomes W x H, as when wine's
//                    terminal grows (wine keeps this; Windows would not)
//   buffer W H       the buffer blanked and resized to W x H, as a terminal that resizes the
//                    buffer itself and moves its text about (Windows Terminal)
// and one more line reads the active buffer as it is at that moment, for a test to compare:
//   look NAME        notes "NAME cursor C,R shown" (or "hidden"), the cursor's 1-based place
//                    in the window, and "NAME row R TEXT" for each row with text on it
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr char kOwnLine[] = "The witness's own line, before the program";
constexpr DWORD kLookEveryMilliseconds = 20;

struct ConsoleState {
  DWORD inputMode = 0;
  COORD size{0, 0};
};

// CONOUT$ opens the screen buffer active right now.
HANDLE OpenActiveBuffer() {
  return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
}

// The size of the screen buffer active right now; 0x0 when there is none to read.
COORD ActiveSize() {
  COORD size{0, 0};
  HANDLE active = OpenActiveBuffer();
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (active != INVALID_HANDLE_VALUE && GetConsoleScreenBufferInfo(active, &info)) {
    size = info.dwSize;
  }
  if (active != INVALID_HANDLE_VALUE) {
    CloseHandle(active);
  }
  return size;
}

bool SameSize(COORD a, COORD b) {
  return a.X == b.X && a.Y == b.Y;
}

// The input mode, and the size of the screen buffer active right now, as of one moment: the
// mode is read between two reads of the size, again until they agree. A program that takes
// the input mode and its own buffer one just after the other is otherwise seen half-changed,
// with the mode from before its buffer was made active.
ConsoleState LookAt(HANDLE input) {
  ConsoleState state;
  COORD sizeBefore{0, 0};
  do {
    sizeBefore = ActiveSize();
    GetConsoleMode(input, &state.inputMode);
    state.size = ActiveSize();
  } while (!SameSize(sizeBefore, state.size));
  return state;
}

void Note(std::FILE* report, const char* when, const ConsoleState& state) {
  std::fprintf(report, "%s input %#lx size %dx%d\n", when,
               static_cast<unsigned long>(state.inputMode), state.size.X, state.size.Y);
  std::fflush(report);
}

// Each row of the active buffer's window with text on it, as UTF-8 with trailing blanks cut,
// each line opened with `opening`.
void NoteRows(std::FILE* report, const std::string& opening = "") {
  HANDLE active = OpenActiveBuffer();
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
    std::fprintf(report, "%srow %d %.*s\n", opening.c_str(), row - info.srWindow.Top + 1, length,
                 bytes);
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

// The "look NAME" line of the host file: the active buffer's cursor and rows, as of now.
bool Look(std::FILE* report, HANDLE active, const std::string& name) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  CONSOLE_CURSOR_INFO cursor;
  if (!GetConsoleScreenBufferInfo(active, &info) || !GetConsoleCursorInfo(active, &cursor)) {
    return false;
  }
  std::fprintf(report, "%s cursor %d,%d %s\n", name.c_str(),
               info.dwCursorPosition.X - info.srWindow.Left + 1,
               info.dwCursorPosition.Y - info.srWindow.Top + 1,
               cursor.bVisible ? "shown" : "hidden");
  NoteRows(report, name + " ");
  return true;
}

// One line of the host file done to the active buffer; false for a line it does not know.
bool DoAsTheHost(std::FILE* report, HANDLE active, const std::string& line) {
  std::istringstream words(line);
  std::string what;
  if (line.rfind("look ", 0) == 0) {
    return Look(report, active, line.substr(5));
  }
  int columns = 0;
  int rows = 0;
  if (!(words >> what >> columns >> rows) || columns <= 0 || rows <= 0) {
    return false;
  }
  const SMALL_RECT window{0, 0, static_cast<SHORT>(columns - 1), static_cast<SHORT>(rows - 1)};
  const COORD size{static_cast<SHORT>(columns), static_cast<SHORT>(rows)};
  if (what == "window") {
    return SetConsoleWindowInfo(active, TRUE, &window) != 0;
  }
  if (what == "largest") {
    CONSOLE_SCREEN_BUFFER_INFOEX info{};
    info.cbSize = sizeof info;
    if (!GetConsoleScreenBufferInfoEx(active, &info)) {
      return false;
    }
    info.dwMaximumWindowSize = size;
    return SetConsoleScreenBufferInfoEx(active, &info) != 0;
  }
  if (what == "buffer") {
    CONSOLE_SCREEN_BUFFER_INFO info;
    DWORD done = 0;
    if (!GetConsoleScreenBufferInfo(active, &info)) {
      return false;
    }
    const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    FillConsoleOutputCharacterW(active, L' ', cells, COORD{0, 0}, &done);
    SetConsoleWindowInfo(active, TRUE, &window);
    return SetConsoleScreenBufferSize(active, size) != 0;
  }
  return false;
}

// Does what the host file asks, once it is there.
void ActAsTheHost(std::FILE* report, const char* hostFile) {
  std::ifstream file(hostFile);
  if (!file) {
    return;
  }
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  file.close();
  DeleteFileA(hostFile);
  HANDLE active = OpenActiveBuffer();
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const bool done = active != INVALID_HANDLE_VALUE && DoAsTheHost(report, active, line);
    std::fprintf(report, "host %s%s\n", line.c_str(), done ? "" : " failed");
  }
  std::fflush(report);
  if (active != INVALID_HANDLE_VALUE) {
    CloseHandle(active);
  }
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
  const char* hostFile = nullptr;
  for (; program + 2 < argc && argv[program][0] == '-'; program += 2) {
    const std::string option = argv[program];
    if (option == "--type-ahead") {
      TypeAhead(input, argv[program + 1]);
    } else if (option == "--host") {
      hostFile = argv[program + 1];
    } else if (option == "--code-page") {
      const UINT codePage = static_cast<UINT>(std::atoi(argv[program + 1]));
      SetConsoleCP(codePage);
      SetConsoleOutputCP(codePage);
    } else {
      std::fprintf(stderr, "console_witness: unknown option %s\n", option.c_str());
      return 2;
    }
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
    if (hostFile != nullptr) {
      ActAsTheHost(report, hostFile);
    }
    const ConsoleState now = LookAt(input);
    if (now.inputMode != seen.inputMode || !SameSize(now.size, seen.size)) {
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
