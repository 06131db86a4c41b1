// Standard input from a file or a pipe, read as on POSIX, so that the same keys play the same
// game everywhere: the bytes are decoded into keys as a terminal's would be, each byte a key, a
// line feed Enter; a line ends at a line feed, a carriage return before it dropped, and is
// shown as if typed. The end of the input ends the run; a last line without its line end still
// counts as a line.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "console/console.h"
#include "console/escape_delay.h"
#include "console/key_decoder.h"
#include "console/line_editor.h"
#include "console/windows/windows_console.h"

namespace {

struct ByteQueue {
  std::string bytes;
  bool ended = false;   // no byte will ever come again
  int secondCode = -1;  // the code still owed after a prefix code
};

ByteQueue gQueue;

// How many bytes a pipe holds for a read right now; nothing for what is not a pipe, whose
// read never waits for a writer.
std::optional<DWORD> BytesInPipe(HANDLE input) {
  DWORD waiting = 0;
  if (GetFileType(input) != FILE_TYPE_PIPE ||
      !PeekNamedPipe(input, nullptr, 0, nullptr, &waiting, nullptr)) {
    return std::nullopt;
  }
  return waiting;
}

// Adds what the input holds, waiting for it as long as it takes; nothing comes at its end.
void WaitForInputBytes() {
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  if (BytesInPipe(input) == DWORD{0}) {
    ShowCursorForInput(true);  // the game waits for the pipe's writer
  }
  char chunk[256];
  DWORD got = 0;
  if (ReadFile(input, chunk, sizeof chunk, &got, nullptr) && got > 0) {
    gQueue.bytes.append(chunk, got);
  } else {
    gQueue.ended = true;  // the end of the input, or an error no retry will mend
  }
}

// Whether more bytes come within the Escape wait: always from a file, whose bytes are all
// there; from a pipe only when its writer sends them in that time.
bool MoreComesSoon() {
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  if (BytesInPipe(input).value_or(1) > 0) {
    return true;
  }
  Sleep(static_cast<DWORD>(EscapeDelayFrom(std::getenv("ESCDELAY"))));
  return BytesInPipe(input).value_or(1) > 0;
}

// The next key, with its bytes; nothing at the end of the input.
std::optional<DecodedKey> NextKey(std::string& bytes) {
  for (;;) {
    if (std::optional<DecodedKey> key = TakeKey(gQueue.bytes, gQueue.ended, bytes)) {
      return key;
    }
    if (gQueue.ended) {
      return std::nullopt;
    }
    if (!gQueue.bytes.empty() && !MoreComesSoon()) {
      return TakeKey(gQueue.bytes, true, bytes);  // the start of a sequence, decided as it is
    }
    WaitForInputBytes();
  }
}

DecodedKey NextKeyOrEnd(std::string& bytes) {
  const std::optional<DecodedKey> key = NextKey(bytes);
  if (!key) {
    EndProgram();
  }
  return *key;
}

void WhileReadingKeys(bool reading) {
  if (!reading) {
    ShowCursorForInput(false);
  }
}

}  // namespace

int ReadRedirectedKey() {
  const int code = ReadKeyCode(gQueue.secondCode, NextKeyOrEnd, WhileReadingKeys);
  return code == kLineFeedKey ? kEnterKey : code;
}

std::string ReadRedirectedLine() {
  LineEditor editor;
  editor.lineFeedOnly = true;
  std::string bytes;
  while (!editor.finished) {
    const std::optional<DecodedKey> key = NextKey(bytes);
    if (!key && editor.placed.empty()) {
      EndProgram();
    }
    EditLineOnScreen(editor, key ? *key : DecodedKey{KeyKind::kCode, 0, 0, kLineFeedKey},
                     key ? std::string_view(bytes) : std::string_view("\n"));
  }
  ShowCursorForInput(false);
  return editor.line;
}
