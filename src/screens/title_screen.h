// The title screen with the name entry, and the farewell that ends a run before any game.
#pragma once

#include <string>

// Shows the title, asks about the instructions and gives the player's name as kept from the
// typed line (PlayerNameFrom). Does not return when the player leaves through the farewell.
std::string ShowTitleScreen();

// Says goodbye, waits for Escape and ends the program.
[[noreturn]] void ShowFarewell();
