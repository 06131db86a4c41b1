// What the soak counted: the runs, rolls and prompts it checked, and how often the rarer
// paths of the rules came up.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>

namespace soak {

struct Figures {
  std::int64_t runs = 0;
  std::int64_t failedRuns = 0;
  std::int64_t prompts = 0;
  std::int64_t mostPromptsInARun = 0;
  std::int64_t playerRolls = 0;
  std::int64_t computerRolls = 0;
  std::int64_t games = 0;
  // Special events, fixed totals and the rest of a roll's rarer paths.
  std::int64_t hotRolls = 0;
  std::int64_t thunderRolls = 0;
  std::int64_t bonusRolls = 0;
  std::int64_t turnoverRolls = 0;
  std::int64_t boxcars = 0;
  std::int64_t snakeEyes = 0;
  std::int64_t threeInARow = 0;
  std::int64_t clampedAtZero = 0;
  // Which rule gave the computer's wagers.
  std::int64_t closingWagers = 0;
  std::int64_t ordinaryWagers = 0;
  std::int64_t lowFundsWagers = 0;
  // How games and runs ended.
  std::int64_t wipeOuts = 0;
  std::int64_t lostShirts = 0;
  std::int64_t tiedGames = 0;
  std::int64_t farewells = 0;
  std::int64_t quitsAtBetPrompts = 0;
  std::int64_t quitsAtRollRequests = 0;
  std::int64_t closingsAfterNo = 0;
  std::int64_t oddsShown = 0;
  // Texts that ran past column 80, by the text; and lines whose echo did.
  std::map<std::string, std::int64_t> wraps;
  std::int64_t echoWraps = 0;
};

void PrintFigures(std::ostream& out, const Figures& figures);

}  // namespace soak
