// The title screen with the name entry, and the farewell that ends a run before any game.
#pragma once

#include "match/match_state.h"

// Shows the title, asks about the instructions and reads the player's name into `match`.
// Does not return when the player leaves through the farewell.
void ShowTitleScreen(MatchState& match);

// Says goodbye, waits for Escape and ends the program.
[[noreturn]] void ShowFarewell();
