// The screens around the rolls: the title, the pager, the farewell, the start of a game and
// of each turn, the lines the match loop writes on row 3, and the odds.
#pragma once

#include "soak/journal_window.h"
#include "soak/prompts.h"
#include "soak/run_model.h"

namespace soak {

// The title screen, drawn on a cleared screen.
void CheckTitle(JournalWindow& window);

// A page of the instructions, drawn on a cleared screen.
void CheckPage(Prompt page, JournalWindow& window);

// The name prompt's screen: the title lines still there, or after the pager a cleared screen
// with only the game's name.
void CheckNameScreen(bool afterPager, JournalWindow& window);

// The farewell, on a cleared screen.
void CheckFarewell(JournalWindow& window);

// A game's first target prompt: the intro cue before the first game, a cleared screen and
// the opening line on row 21, which also gives the player's name as the game keeps it: the
// first 14 characters of the line typed at the name prompt, as far as they fit in 14 columns.
void CheckGameStart(RunModel& model, JournalWindow& window);

// The turn announcements with the points the soak has followed.
void CheckPlayerTurnStart(const RunModel& model);
void CheckComputerTurnStart(const RunModel& model);

// The match loop's lines on row 3.
void CheckWinnerLine(const RunModel& model);
void CheckWipeOut(const RunModel& model);
void CheckLostShirt(const RunModel& model);

// The payout table on rows 20 and 21, after an entry of 0.
void CheckOdds();

}  // namespace soak
