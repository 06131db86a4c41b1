// First cut of the POSIX console: output through the screen copy, cursor placement,
// clearing and pauses; keys and lines read raw from standard input.
//
// Escape sequences sent: CSI row;col H (place the cursor), CSI H CSI 2J (clear).
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <streambuf>
#include <string>

#include "console/console.h"
#include "console/screen_model.h"

namespace {

ScreenModel gScreen;
// Kept across calls because overflow passes on single bytes, so one UTF-8 character can arrive in
// several pieces.
Utf8Decoder gDecoder;

// Loops because write may take only part of the bytes; an interrupted call is retried, any other
// failure drops the rest.
void WriteAll(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return;
    }
    done += static_cast<std::size_t>(written);
  }
}

// Sets up no put area, so nothing waits for a flush: single characters arrive through overflow,
// runs through xsputn.
class TerminalBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) {
      const char byte = traits_type::to_char_type(c);
      xsputn(&byte, 1);
    }
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    std::string terminal;
    WriteText(gScreen, gDecoder, std::string_view(bytes, count), terminal);
    WriteAll(terminal);
    return count;
  }
};

// Returns 0 to 255; end of input or a read error ends the run here, so callers need no failure
// check.
int ReadByte() {
  unsigned char byte = 0;
  for (;;) {
    const ssize_t got = read(STDIN_FILENO, &byte, 1);
    if (got == 1) {
      return byte;
    }
    if (got < 0 && errno == EINTR) {
      continue;
    }
    EndProgram();
  }
}

}  // namespace

void OpenConsole() {
  static TerminalBuffer buffer;
  std::cout.rdbuf(&buffer);
  ClearModel(gScreen);
}

void MoveCursor(int column, int row) {
  // The sequence takes the row first: column 5, row 3 sends "3;5H".
  if (PlaceCursor(gScreen, column, row)) {
    WriteAll("\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H");
  }
}

void ClearScreen() {
  ClearModel(gScreen);
  WriteAll("\x1b[H\x1b[2J");
}

void Pause(int milliseconds) {
  if (milliseconds <= 0) {
    return;
  }
  timespec deadline{};
  clock_gettime(CLOCK_MONOTONIC, &deadline);
  deadline.tv_sec += milliseconds / 1000;
  deadline.tv_nsec += static_cast<long>(milliseconds % 1000) * 1000000L;
  // Carries into seconds, as tv_nsec must stay below one second: 1500 ms from 10 s 700000000 ns
  // gives 11 s 1200000000 ns, then 12 s 200000000 ns.
  if (deadline.tv_nsec >= 1000000000L) {
    deadline.tv_sec += 1;
    deadline.tv_nsec -= 1000000000L;
  }
  // The deadline is absolute, so sleeping again after a signal adds no time.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
  }
}

int ReadKey() {
  const int byte = ReadByte();
  return byte == '\n' ? kEnterKey : byte;
}

std::string ReadLine() {
  std::string line;
  for (int byte = ReadByte(); byte != '\n' && byte != '\r'; byte = ReadByte()) {
    line += static_cast<char>(byte);
  }
  // Echoed through std::cout so that the screen copy takes in the typed line too.
  std::cout << line << '\n';
  return line;
}

void EndProgram() { std::exit(0); }
