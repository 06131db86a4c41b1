// The soak's figures, printed.
#include "soak/figures.h"

namespace soak {

// Writes the counts of a soak to the stream as labelled lines, one topic to a line, and changes
// nothing in them. Two totals are not fields of their own but are summed here: all rolls, from the
// player's and the computer's, and all wrapped texts, from the map.
void PrintFigures(std::ostream& out, const Figures& figures) {
  out << "runs checked: " << figures.runs << " (" << figures.failedRuns << " failed)\n"
      << "prompts checked: " << figures.prompts << " (at most " << figures.mostPromptsInARun
      << " in one run)\n"
      << "rolls checked: " << figures.playerRolls + figures.computerRolls << " (player "
      << figures.playerRolls << ", computer " << figures.computerRolls << ")\n"
      << "games finished: " << figures.games << " (" << figures.tiedGames << " tied, "
      << figures.wipeOuts << " wipe-outs, " << figures.lostShirts << " lost shirts)\n"
      << "special events: " << figures.hotRolls << " hot, " << figures.thunderRolls << " thunder, "
      << figures.bonusRolls << " bonus, " << figures.turnoverRolls << " turnover; "
      << figures.boxcars << " boxcars, " << figures.snakeEyes << " snake eyes, "
      << figures.threeInARow << " three in a row, " << figures.clampedAtZero << " clamped at 0\n"
      << "computer's wagers: " << figures.ordinaryWagers << " ordinary, " << figures.lowFundsWagers
      << " low funds, " << figures.closingWagers << " closing\n"
      << "run ends: " << figures.closingsAfterNo << " after n, " << figures.quitsAtBetPrompts
      << " quits at a bet prompt, " << figures.quitsAtRollRequests << " quits at the roll request, "
      << figures.farewells << " farewells\n"
      << "odds shown: " << figures.oddsShown << "\n";
  // The map has one entry for each distinct text, so the total adds up the counts and not the
  // entries: two texts seen 3 and 4 times give 7, and an empty map gives 0.
  std::int64_t wraps = 0;
  for (const auto& [text, count] : figures.wraps) {
    wraps += count;
  }
  out << "texts past column 80: " << wraps << "\n";
  // A std::map is walked in key order, so the list is sorted by text, not by count.
  for (const auto& [text, count] : figures.wraps) {
    out << "  " << count << " x " << text << "\n";
  }
  out << "echoed lines past column 80: " << figures.echoWraps << "\n";
}

}  // namespace soak
