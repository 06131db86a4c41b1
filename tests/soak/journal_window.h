// The cues, draws and clearings the game made since the checks last looked, taken one by one
// in the order the rules give them, so none goes unexplained.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "support/scripted_console.h"

namespace soak {

struct JournalWindow {
  std::deque<scripted::Event> pending;  // cues, draws, clearings and the end, oldest first
  std::size_t nextEvent = 0;            // the first journal event not yet looked at
  std::string lastLine;                 // the last line the game read, as edited
  bool lineSeen = false;                // a line was read since the last look
  int linesRead = 0;                    // lines the game has read in the run
};

// Moves the journal's new events into the window.
void Drain(JournalWindow& window);

// Takes the oldest pending event, which must be the cue `file`, a draw modulo `modulus`
// (giving its value), a clearing or the end. `why` says what the rules play, draw or clear.
void TakeCue(JournalWindow& window, const std::string& file, const std::string& why);
int TakeDraw(JournalWindow& window, int modulus, const std::string& why);
void TakeClear(JournalWindow& window, const std::string& why);
int TakeEnd(JournalWindow& window);

// Whether the oldest pending event is the cue `file`.
bool NextIsCue(const JournalWindow& window, const std::string& file);

// Whether any pending event is the cue `file`.
bool HoldsCue(const JournalWindow& window, const std::string& file);

// Fails unless every event has been explained.
void ExpectNothingPending(const JournalWindow& window, const std::string& where);

}  // namespace soak
