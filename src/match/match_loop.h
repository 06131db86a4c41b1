// The loop that plays games one after another until the run ends.
#pragma once

#include "match/match_state.h"

// Plays games for the rest of the run; the run ends inside the closing summary.
[[noreturn]] void RunMatch(MatchState& match);
