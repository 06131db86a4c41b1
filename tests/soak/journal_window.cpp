// The journal window.
#include "soak/journal_window.h"

#include <utility>

#include "soak/soak_failure.h"

namespace soak {
namespace {

using Kind = scripted::Event::Kind;

// Compares what the game did with what the rules expect, one event at a time. Drain copies new
// cues, draws, clearings and the end from the journal into the pending queue, and notes lines read
// in separate fields. The Take functions then remove the front event or fail with a message naming
// both sides, and ExpectNothingPending fails on what is left. All but Drain look only at the
// queue, so Drain has to run first.
std::string Describe(const scripted::Event& event) {
  switch (event.kind) {
    case Kind::kCue:
      return "the cue " + event.text;
    case Kind::kDraw:
      return "a draw modulo " + event.text + " (giving " + std::to_string(event.value) + ")";
    case Kind::kClear:
      return "a clearing of the screen";
    case Kind::kEnd:
      return "the end of the program (status " + std::to_string(event.value) + ")";
    default:
      return "an input";
  }
}

std::string Found(const JournalWindow& window) {
  return window.pending.empty() ? "nothing more" : Describe(window.pending.front());
}

scripted::Event Take(JournalWindow& window, Kind kind, const std::string& text,
                     const std::string& wanted, const std::string& why) {
  // Emptiness is tested first because an empty deque has no front to read. An empty `text` matches
  // any text, as clearings and the end need.
  if (window.pending.empty() || window.pending.front().kind != kind ||
      (!text.empty() && window.pending.front().text != text)) {
    Fail("expected " + wanted + " (" + why + "), found " + Found(window));
  }
  // This relies on Fail not returning. The event is moved out before pop_front destroys it.
  scripted::Event taken = std::move(window.pending.front());
  window.pending.pop_front();
  return taken;
}

}  // namespace

void Drain(JournalWindow& window) {
  const std::vector<scripted::Event>& journal = scripted::Journal();
  // The position is kept in the window, so each call resumes where the last stopped and no event
  // is queued twice.
  for (; window.nextEvent < journal.size(); ++window.nextEvent) {
    const scripted::Event& event = journal[window.nextEvent];
    switch (event.kind) {
      case Kind::kCue:
      case Kind::kDraw:
      case Kind::kClear:
      case Kind::kEnd:
        window.pending.push_back(event);
        break;
      case Kind::kLine:
        // Several lines in one call leave only the newest here, while linesRead counts them all.
        window.lastLine = event.text;
        window.lineSeen = true;
        ++window.linesRead;
        break;
      case Kind::kPause:
      case Kind::kKey:
        break;
    }
  }
}

void TakeCue(JournalWindow& window, const std::string& file, const std::string& why) {
  Take(window, Kind::kCue, file, "the cue " + file, why);
}

int TakeDraw(JournalWindow& window, int modulus, const std::string& why) {
  // A draw's event holds its modulus as decimal text, so a modulus of 6 is matched as "6".
  return Take(window, Kind::kDraw, std::to_string(modulus),
              "a draw modulo " + std::to_string(modulus), why)
      .value;
}

void TakeClear(JournalWindow& window, const std::string& why) {
  Take(window, Kind::kClear, "", "a clearing of the screen", why);
}

int TakeEnd(JournalWindow& window) {
  return Take(window, Kind::kEnd, "", "the end of the program", "after the exit cue").value;
}

bool NextIsCue(const JournalWindow& window, const std::string& file) {
  return !window.pending.empty() && window.pending.front().kind == Kind::kCue &&
         window.pending.front().text == file;
}

bool HoldsCue(const JournalWindow& window, const std::string& file) {
  // The whole queue is searched and nothing is taken, so this can look ahead past events still to
  // be explained.
  for (const scripted::Event& event : window.pending) {
    if (event.kind == Kind::kCue && event.text == file) {
      return true;
    }
  }
  return false;
}

void ExpectNothingPending(const JournalWindow& window, const std::string& where) {
  if (!window.pending.empty()) {
    Fail("the rules give no " + Describe(window.pending.front()) + " " + where);
  }
}

}  // namespace soak
