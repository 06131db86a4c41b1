// The closing summary: the run's won/lost breakdown, the last screen of every played run.
#include "screens/closing_summary.h"

#include <iostream>

#include "console/console.h"
#include "screens/screen_steps.h"
#include "sound/cues.h"
#include "sound/sound.h"

namespace {

// Row 13: who won more games, and by what tallies.
void WriteBreakdown(const std::string& playerName, std::int32_t playerWins,
                    std::int32_t computerWins) {
  // Ties are in neither tally, so the two may add up to less than the games played: two wins each
  // and one tie in five games is still a push. Quitting during the first game also lands in the
  // push line, with 0 won.
  if (playerWins > computerWins) {
    std::cout << "Nice job " << playerName << ", you won " << playerWins << " and I won  "
              << computerWins;
  } else if (computerWins > playerWins) {
    std::cout << "I beat you this time " << playerName << ", I  won " << computerWins
              << " and you won  " << playerWins;
  } else {
    std::cout << "It is a push  " << playerName << ", we both won  " << playerWins;
  }
}

}  // namespace

void ShowClosingSummary(const std::string& playerName, std::int32_t gamesPlayed,
                        std::int32_t playerWins, std::int32_t computerWins) {
  ClearScreen();
  PrepareRow(12);
  // Only 1 takes the singular; a run quit before any game finished reads 0 games.
  if (gamesPlayed == 1) {
    std::cout << "We played one game";
  } else {
    std::cout << "We played " << gamesPlayed << " games";
  }
  PrepareRow(13);
  WriteBreakdown(playerName, playerWins, computerWins);
  Pause(500);
  PrepareRow(16);
  std::cout << "Tumblebet is free software, and contributions of every kind are welcome:\n"
            << "ideas, fixes and code, through the Tumblebet project's issue tracker.\n\n";
  PrepareRow(21);
  std::cout << "Tumblebet " << playerName;
  Pause(3000);
  PrepareRow(22);
  std::cout << "Press escape to exit ";
  WaitForEscape();
  PlayCue(kExitCue);
  // This has to stay the last step and must not return: RunMatch has no exit from its loop and
  // would go on to start another game.
  EndProgram();
}
