// The entry point: take over the console, seed the draws once, show the title, play.
#include <ctime>

#include "console/console.h"
#include "match/draws.h"
#include "match/match_loop.h"
#include "match/match_state.h"
#include "screens/title_screen.h"

int main() {
  OpenConsole();
  // The low 32 bits of the calendar time in seconds.
  SeedDraws(static_cast<unsigned>(std::time(nullptr)));
  MatchState match;
  match.playerName = ShowTitleScreen();
  RunMatch(match);
}
