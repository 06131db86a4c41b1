// One whole run of the game against the scripted console, as main plays it: the title
// screen, then the match, until the program ends.
#pragma once

#include <cstdint>
#include <ostream>

#include "soak/figures.h"

namespace soak {

// Plays the run that `seed` makes (the same seed plays the same run) and checks it; counts
// it in `figures`. A failing run writes its seed, the failure, the screen and the end of the
// journal to `report` and gives false.
bool PlayRun(std::uint64_t seed, Figures& figures, std::ostream& report);

}  // namespace soak
