// The scripted console: console.h over an in-memory screen, a script and a virtual clock.
#include "support/scripted_console.h"

#include <deque>
#include <iostream>
#include <sstream>

#include "console/console.h"
#include "console/line_editor.h"
#include "console/piece_buffer.h"
#include "console/screen_model.h"
#include "sound/cue_backend.h"
#include "sound/sound.h"

namespace scripted {
namespace {

// Holds the state shared by the functions below. Text the game writes to std::cout passes through
// ScreenBuffer onto the screen, input comes from the script and then from the supplier, and the
// console services append their events to the journal. The clock stands still except when a pause
// or a cue moves it, so times in the journal are exact. Reset has to run before the game writes
// anything, because it puts the buffer on std::cout.
struct ScriptedConsole {
  ScreenModel screen;
  Utf8Decoder decoder;
  std::deque<Input> script;
  InputSupplier supplier;
  std::vector<Event> journal;
  std::int64_t now = 0;
  bool copyScreens = true;
  int cueLength = 0;
  bool cuesHeard = true;
};

// Made on first use and never deleted, since the last flush of std::cout at exit still writes
// through ScreenBuffer into this state.
ScriptedConsole& Console() {
  static ScriptedConsole* console = new ScriptedConsole();
  return *console;
}

// Every character written to std::cout lands on the in-memory screen at once.
class ScreenBuffer : public PieceBuffer {
 protected:
  void WritePiece(std::string_view piece) override {
    std::string ignored;
    ScriptedConsole& console = Console();
    // The decoder is kept between calls, so a character whose bytes are split over two pieces can
    // still be put together.
    WriteText(console.screen, console.decoder, piece, ignored);
  }
};

// The copy an event keeps of the screen: none while the copies are off.
ScreenCopy EventCopy() {
  return Console().copyScreens ? CurrentCopy() : ScreenCopy{};
}

// The default for the screen is evaluated at each call, so an event normally sees the screen as it
// is when Record runs. The time is read here too, so callers that move the clock do so afterwards,
// which leaves the event with its starting time.
void Record(Event::Kind kind, int value, std::string text = {}, ScreenCopy screen = EventCopy()) {
  ScriptedConsole& console = Console();
  console.journal.push_back(Event{kind, console.now, value, std::move(text), std::move(screen)});
}

const char* KindName(InputKind kind) {
  return kind == InputKind::kKey ? "a key" : "a line";
}

// Scripted input goes first, and the supplier is asked only once the script is empty. An answer
// from either must be of the wanted kind. A scripted input is taken off the queue before that
// check, so a mismatch uses it up.
Input NextInput(InputKind wanted) {
  ScriptedConsole& console = Console();
  std::optional<Input> input;
  if (!console.script.empty()) {
    input = console.script.front();
    console.script.pop_front();
  } else if (console.supplier) {
    input = console.supplier(wanted);
  }
  if (!input) {
    throw ScriptError(std::string("the game asks for ") + KindName(wanted) +
                      " but the script has ended");
  }
  if (input->kind != wanted) {
    throw ScriptError(std::string("the game asks for ") + KindName(wanted) +
                      " but the script holds " + KindName(input->kind));
  }
  return *input;
}

}  // namespace

void Reset() {
  // Never destroyed: std::cout is flushed after static objects are gone, at the very end.
  static ScreenBuffer* buffer = new ScreenBuffer();
  std::cout.rdbuf(buffer);
  ScriptedConsole& console = Console();
  console.screen.scrolls = 0;
  ClearModel(console.screen);
  // A fresh decoder drops any half-received character, which would otherwise spoil the first text
  // of the next test.
  console.decoder = Utf8Decoder{};
  console.script.clear();
  console.supplier = nullptr;
  console.journal.clear();
  console.now = 0;
  console.copyScreens = true;
  console.cueLength = 0;
  console.cuesHeard = true;
  // The pace and the cue mode are kept outside ScriptedConsole, so they need resetting separately
  // or one test's choice would carry into the next.
  SetPace(Pace::kNormal);
  SetCueMode(CueMode::kPlayed);
}

void CueLength(int milliseconds) {
  Console().cueLength = milliseconds;
}

void CuesHeard(bool heard) {
  Console().cuesHeard = heard;
}

void CopyScreens(bool on) {
  Console().copyScreens = on;
}

void Key(int code) {
  Console().script.push_back(Input{InputKind::kKey, code, {}});
}

void Keys(std::initializer_list<int> codes) {
  for (int code : codes) {
    Key(code);
  }
}

void Line(std::string text) {
  Console().script.push_back(Input{InputKind::kLine, 0, std::move(text)});
}

void SupplyInput(InputSupplier supplier) {
  Console().supplier = std::move(supplier);
}

// Counts the script alone; what a supplier might still give is not included.
std::size_t InputsLeft() {
  return Console().script.size();
}

std::string RawRow(int row) {
  return RowText(Console().screen, row);
}

std::string Row(int row) {
  std::string text = RawRow(row);
  // On a blank row find_last_not_of gives npos, and adding 1 wraps it to 0, so the whole row is
  // erased and the result is empty.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

int CursorColumn() {
  return Console().screen.column;
}

int CursorRow() {
  return Console().screen.row;
}

std::int64_t Scrolls() {
  return Console().screen.scrolls;
}

ScreenCopy CurrentCopy() {
  ScreenCopy copy;
  // Screen rows count from 1 but the vector from 0, so row 1 is found at rows[0].
  for (int row = 1; row <= kScreenRows; ++row) {
    copy.rows.push_back(RawRow(row));
  }
  copy.column = CursorColumn();
  copy.row = CursorRow();
  return copy;
}

bool operator==(const ScreenCopy& left, const ScreenCopy& right) {
  return left.rows == right.rows && left.column == right.column && left.row == right.row;
}

bool operator!=(const ScreenCopy& left, const ScreenCopy& right) {
  return !(left == right);
}

namespace {

void WriteFramed(std::ostream& out, const ScreenCopy& copy) {
  out << "    +" << std::string(kLineWidth, '-') << "+\n";
  for (std::size_t row = 0; row < copy.rows.size(); ++row) {
    // Pads the row numbers to one width: index 8 prints as 9 after two blanks, index 9 as 10 after
    // one.
    out << (row < 9 ? "  " : " ") << row + 1 << " |" << copy.rows[row] << "|\n";
  }
  out << "    +" << std::string(kLineWidth, '-') << "+\n";
  out << "    cursor at column " << copy.column << ", row " << copy.row << "\n";
}

}  // namespace

// On a line of its own, so that it stands below the test framework's "Which is:".
std::ostream& operator<<(std::ostream& out, const ScreenCopy& copy) {
  out << "\n";
  WriteFramed(out, copy);
  return out;
}

std::string ScreenDump() {
  std::ostringstream dump;
  WriteFramed(dump, CurrentCopy());
  return dump.str();
}

// A reference to the live journal: later events show up in it and Reset empties it, so a test that
// needs the old events must copy them first.
const std::vector<Event>& Journal() {
  return Console().journal;
}

std::int64_t Now() {
  return Console().now;
}

// Cues that were only waited out are listed too, since WaitOutCue records the same kind of event;
// the heard flag tells them apart.
std::vector<std::string> Cues() {
  std::vector<std::string> cues;
  for (const Event& event : Journal()) {
    if (event.kind == Event::Kind::kCue) {
      cues.push_back(event.text);
    }
  }
  return cues;
}

std::vector<int> Pauses() {
  std::vector<int> pauses;
  for (const Event& event : Journal()) {
    if (event.kind == Event::Kind::kPause) {
      pauses.push_back(event.value);
    }
  }
  return pauses;
}

void RecordDraw(int modulus, int value) {
  // A draw of 2 with modulus 6 is stored as value 2 and text "6".
  Record(Event::Kind::kDraw, value, std::to_string(modulus));
}

}  // namespace scripted

// The console services themselves.

void OpenConsole() {
  scripted::Reset();
}

void MoveCursor(int column, int row) {
  // Text still held by the stream belongs at the old cursor position, so it must reach the screen
  // before the cursor moves.
  std::cout.flush();
  PlaceCursor(scripted::Console().screen, column, row);
}

void ClearScreen() {
  // Cleared before recording, so that the event's copy shows the blank screen.
  ClearModel(scripted::Console().screen);
  scripted::Record(scripted::Event::Kind::kClear, 0);
}

void WaitMilliseconds(int milliseconds) {
  // Recorded before the clock moves: a pause of 250 begun at 0 is journaled at 0, and the next
  // event at 250. A pause of zero or less is journaled but takes no time.
  scripted::Record(scripted::Event::Kind::kPause, milliseconds);
  if (milliseconds > 0) {
    scripted::Console().now += milliseconds;
  }
}

int ReadKey() {
  // When no fitting input is there, NextInput throws before anything is recorded, so a failed read
  // leaves no event.
  const int code = scripted::NextInput(scripted::InputKind::kKey).key;
  scripted::Record(scripted::Event::Kind::kKey, code);
  return code;
}

std::string ReadLine() {
  // Taken before the echo changes the screen, and handed to Record in place of its default copy.
  scripted::ScreenCopy screen = scripted::EventCopy();
  const std::string typed = scripted::NextInput(scripted::InputKind::kLine).line;
  // The line is edited as typed keys are: echoed where it is typed, a Backspace removes a
  // character, control bytes and escape sequences are not kept; Enter goes to the next row.
  std::string ignored;
  std::string line = EditTypedLine(scripted::Console().screen, typed, ignored);
  scripted::Record(scripted::Event::Kind::kLine, 0, line, std::move(screen));
  return line;
}

const char* PlatformName() {
  return scripted::kPlatformName;
}

// Beneath the game's PlayCue, which applies the cue mode: every cue is found, lasts the length
// CueLength set, and is heard unless CuesHeard(false) said otherwise.
std::optional<LoadedCue> LoadCue(const char* file) {
  WavSound sound{};
  sound.format = WavSampleFormat::kSigned16;
  sound.channels = 1;
  sound.rate = 1000;  // a frame a millisecond
  sound.bytesPerFrame = 2;
  // At 1000 frames a second the frame count equals the milliseconds: a cue length of 250 gives 250
  // frames, a quarter of a second.
  sound.frameCount = static_cast<std::size_t>(scripted::Console().cueLength);
  return LoadedCue{file, sound, {}};
}

// An unheard cue returns false with the journal and the clock untouched, so waiting it out through
// WaitOutCue journals it once, not twice. The time point is ignored because time here is virtual.
bool PlayLoadedCue(LoadedCue cue, CueClock::time_point) {
  scripted::ScriptedConsole& console = scripted::Console();
  if (!console.cuesHeard) {
    return false;
  }
  scripted::Record(scripted::Event::Kind::kCue, console.cueLength, cue.path);
  console.now += console.cueLength;
  return true;
}

void WaitOutCue(const char* file, CueClock::time_point) {
  scripted::ScriptedConsole& console = scripted::Console();
  scripted::Record(scripted::Event::Kind::kCue, console.cueLength, file);
  // Record has no parameter for this flag, so it is set on the event just appended; nothing may be
  // recorded between the two lines.
  console.journal.back().heard = false;
  console.now += console.cueLength;
}

// Throws where a real console would exit, so control returns to the test with the end already in
// the journal.
void EndProgram() {
  scripted::Record(scripted::Event::Kind::kEnd, 0);
  throw scripted::ProgramEnded{0};
}
