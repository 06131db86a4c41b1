// Follows a run from what the game shows and plays: at every read of a key or a line it takes
// the journal's new events, settles the roll that ended, checks the screen against the rules
// and says which prompt the rules put next; after every input it works out what that input
// makes the game do.
#pragma once

#include "soak/figures.h"
#include "soak/input_generator.h"
#include "soak/journal_window.h"
#include "soak/run_model.h"

namespace soak {

struct RunObserver {
  RunModel model;
  JournalWindow window;
  Figures* figures;
  int promptLimit;  // prompts after which the run has failed to end
  int linesCounted = 0;
};

// At a read of `wanted` (a key or a line): checks everything up to this read and gives the
// prompt the game shows.
Prompt OnRead(RunObserver& observer, scripted::InputKind wanted);

// After `typed` was given at `prompt`.
void OnInput(RunObserver& observer, Prompt prompt, const Typed& typed);

// When the program has ended with `status`.
void OnEnd(RunObserver& observer, int status);

}  // namespace soak
