// The two pages of instructions.
#pragma once

// Pages through the instructions. Returns when the player goes back to the game, leaving a
// cleared screen with only the game's name at column 34, row 9; on Escape or Ctrl+C it ends
// the program through the farewell.
void ShowInstructions();
