// The verdict of a finished game and the play-again question.
#include "screens/game_result.h"

#include <iostream>

#include "console/console.h"
#include "sound/cues.h"
#include "sound/sound.h"

namespace {

// Rows 13 and, for a loss or a tie, 14: the winner's points first.
void WriteVerdict(const std::string& playerName, std::int32_t playerPoints,
                  std::int32_t computerPoints) {
  // The higher points decide, not who reached the target first: a player at 2100 with a target of
  // 2000 still loses if the computer's last rolls bring it to 2300. CountGame compares the same
  // way, so verdict and tally agree. A tie plays no cue.
  if (playerPoints > computerPoints) {
    PlayCue(kPlayerWinsCue);
    std::cout << "Congratulations " << playerName << ", you beat me " << playerPoints << " to "
              << computerPoints;
  } else if (computerPoints > playerPoints) {
    PlayCue(kPlayerLosesCue);
    std::cout << "Hehehehehehehehehehehehehehehe, too bad " << playerName << ", I beat you "
              << computerPoints << " to " << playerPoints << "\n"
              << "Better luck next time";
  } else {
    std::cout << "Incredible " << playerName << ", we tie with " << playerPoints << " points\n"
              << "But I will get you next time";
  }
}

}  // namespace

char ShowGameResult(const std::string& playerName, std::int32_t playerPoints,
                    std::int32_t computerPoints) {
  Pause(4000);
  PrepareRow(13);
  WriteVerdict(playerName, playerPoints, computerPoints);
  for (;;) {
    PrepareRow(22);
    Pause(1000);
    std::cout << "Do you want to play again?  y or n ";
    // The test knows only the lowercase letters, so the key is folded first. Any other key asks
    // again, which matters because RunMatch takes every answer but 'y' as the end of the run.
    const int answer = FoldKey(ReadKey());
    if (answer == 'y' || answer == 'n') {
      return static_cast<char>(answer);
    }
  }
}
