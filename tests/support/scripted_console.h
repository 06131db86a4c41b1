// The scripted console: the console services of console.h over an in-memory 80x25 screen,
// one ordered script of keys and lines, and a virtual clock. Scenario tests link it in
// place of a platform's console, so they run the real game code without a terminal.
//
// Every pause, cue, clearing and input read is written to a journal with its virtual time,
// so a test can assert the order of cues, the pauses and what was on screen at each prompt.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace scripted {

// Thrown by EndProgram, so a test can play a run to its end.
struct ProgramEnded {
  int status;
};

// Thrown when the game asks for input the script does not have, or for a key where the
// script holds a line (or the other way round).
struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class InputKind { kKey, kLine };

struct Input {
  InputKind kind;
  int key = 0;
  std::string line;
};

struct Event {
  enum class Kind { kPause, kCue, kClear, kKey, kLine, kDraw, kEnd };
  Kind kind;
  std::int64_t time;  // virtual milliseconds since Reset
  int value = 0;      // pause length, key code, draw result, exit status
  std::string text;   // cue file, line read, draw modulus as text
  // The screen's 25 rows at the moment of an input read (empty for other events).
  std::vector<std::string> screen;
};

// Starts afresh: blank screen, cursor at 1,1, empty script and journal, clock at 0, no
// supplier. Also installs the scripted stream buffer on std::cout (once).
void Reset();

// Appends to the script.
void Key(int code);
void Keys(std::initializer_list<int> codes);
void Line(std::string text);

// Called when the script is empty and the game asks for input: gives what is typed next,
// or nothing to end the script (the read then fails as with an empty script).
using InputSupplier = std::function<std::optional<Input>(InputKind wanted)>;
void SupplyInput(InputSupplier supplier);

// How many scripted inputs are still unread.
std::size_t InputsLeft();

// The screen: a row as 80 columns, a row without its trailing blanks, the cursor, the dump.
std::string RawRow(int row);
std::string Row(int row);
int CursorColumn();
int CursorRow();
std::string ScreenDump();
// Times the screen scrolled up because text ran past row 25.
std::int64_t Scrolls();

// The journal, and views of it.
const std::vector<Event>& Journal();
std::int64_t Now();
std::vector<std::string> Cues();     // cue files in the order played
std::vector<int> Pauses();           // pause lengths in order
std::string JournalText();           // one event a line, for failure messages

// Records an event of the draw source in the same journal.
void RecordDraw(int modulus, int value);

}  // namespace scripted
