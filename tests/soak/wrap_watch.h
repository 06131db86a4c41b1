// Text past column 80: a watch between std::cout and the scripted screen sees every piece the
// game writes and catches a character that lands on the next row because its own row was
// full, then tells whether the text that ran over is one the rules make that long.
#pragma once

#include <string>
#include <vector>

#include "soak/figures.h"

namespace soak {

// Puts the watch between std::cout and the scripted screen; after every scripted::Reset.
void InstallWrapWatch();

// The texts that ran past column 80 since the last call, each as the game wrote it from the
// cursor placement before it to the next one.
std::vector<std::string> TakeOverflows();

// Fails unless `text` is one of the game's texts that the player's name (up to 14
// characters, which may each be two columns wide) or its numbers can make longer than a
// row; counts it in the figures by its kind.
void ExpectLongByDesign(const std::string& text, const std::string& name, Figures& figures);

}  // namespace soak
