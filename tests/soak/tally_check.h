// The end of each game and of the run: the verdict for the final points, and the closing
// summary's tallies against the verdicts seen.
#pragma once

#include "soak/figures.h"
#include "soak/journal_window.h"
#include "soak/run_model.h"

namespace soak {

// At the play-again question after a game: the verdict's cue and rows 13 on for the final
// points; the game is counted for the side the verdict names.
void CheckVerdict(RunModel& model, JournalWindow& window, Figures& figures);

// At the closing summary: a cleared screen with the games played on row 12 and the
// breakdown on row 13, which must agree with the verdicts seen, the games played being the
// wins of both sides plus the ties.
void CheckClosingSummary(const RunModel& model, JournalWindow& window);

}  // namespace soak
