// The scripted console: the console services of console.h and the cues of sound.h over an
// in-memory 80x25 screen, one ordered script of keys and lines, and a virtual clock. Scenario
// tests link it in place of a platform's console and sound, so they run the real game code
// without a terminal.
//
// Every pause, cue, clearing, input read, draw and the end are written to a journal with
// their virtual time and a copy of the screen as the event saw it, so a test can assert the
// order of cues, the pauses and what stood on screen during each of them.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iosfwd>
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

// The screen as an event saw it: the 25 rows, 80 columns each, and the cursor.
struct ScreenCopy {
  std::vector<std::string> rows;
  int column = 0;
  int row = 0;
};
bool operator==(const ScreenCopy& left, const ScreenCopy& right);
bool operator!=(const ScreenCopy& left, const ScreenCopy& right);
// Every row numbered between frames, and the cursor, for failure messages.
std::ostream& operator<<(std::ostream& out, const ScreenCopy& copy);

struct Event {
  enum class Kind { kPause, kCue, kClear, kKey, kLine, kDraw, kEnd };
  Kind kind;
  std::int64_t time;  // virtual milliseconds since Reset
  int value = 0;      // pause length (as the platform was asked to wait, the pace applied),
                      // how long a cue held the game, key code, draw result, exit status
  std::string text;   // cue file, line read, draw modulus as text
  // What the player sees during the event: for a pause or a cue the screen as it begins,
  // which stands for its whole length; for a clearing the cleared screen; for a key or a
  // line read the screen as the read begins, before a line's echo; for a draw and the end
  // the screen at that moment. No rows while the copies are off.
  ScreenCopy screen;
  bool heard = true;  // a cue: played, or (false) only waited out, muted or unheard
};

// Starts afresh: blank screen, cursor at 1,1, empty script and journal, clock at 0, no
// supplier, screen copies on, cues of no length, the normal pace and cues played. Also
// installs the scripted stream buffer on std::cout (once).
void Reset();

// How long every cue holds the game, in virtual milliseconds, from the next cue on: played
// or muted alike (0 after Reset). A skipped cue (CueMode::kSkipped) takes no time and leaves
// no event.
void CueLength(int milliseconds);

// Whether a played cue is heard (true after Reset); false stands for a machine without sound,
// where the game must still wait each cue out.
void CuesHeard(bool heard);

// The platform's name the scripted console gives, which the title shows.
inline constexpr char kPlatformName[] = "the scripted console";

// Whether events get a copy of the screen (on after Reset). Long randomised runs turn the
// copies off, so the journal stays small.
void CopyScreens(bool on);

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
// The screen and the cursor as they stand now.
ScreenCopy CurrentCopy();
// Times the screen scrolled up because text ran past row 25.
std::int64_t Scrolls();

// The journal, and views of it.
const std::vector<Event>& Journal();
std::int64_t Now();
std::vector<std::string> Cues();  // cue files in the order played
std::vector<int> Pauses();        // pause lengths in order

// Records an event of the draw source in the same journal.
void RecordDraw(int modulus, int value);

}  // namespace scripted
