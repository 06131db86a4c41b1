// The run: games one after another, each a loop of cycles of the player's and the computer's
// turns, with the tallies of won and lost games.
#include "match/match_loop.h"

#include <iostream>

#include "console/console.h"
#include "match/computer_turn.h"
#include "match/player_turn.h"
#include "screens/closing_summary.h"
#include "screens/game_result.h"

namespace {

constexpr std::int32_t kLowestTarget = 1000;
constexpr std::int32_t kHighestTarget = 5000;

// Clears the screen, gives both sides their starting points and asks for the target.
void StartGame(MatchState& match) {
  ClearScreen();
  MoveCursor(1, 21);
  std::cout << "Time to roll " << match.playerName << ", we each begin with 500 points";
  match.playerPoints = kStartingPoints;
  match.computerPoints = kStartingPoints;
  do {
    PrepareRow(22);
    Pause(500);
    std::cout << "Enter the number of points required to win from 1000 to 5000:  ";
    ReadNumber(match.targetPoints);
  } while (match.targetPoints < kLowestTarget || match.targetPoints > kHighestTarget);
}

// One cycle: the player's turn and, unless the player was wiped out, the computer's. False
// when the game is over.
bool PlayCycle(MatchState& match, Wager& wager) {
  PlayPlayerTurn(match, wager);
  if (match.playerPoints < 1) {
    PrepareRow(3);
    std::cout << "Hehehehehehehehehe " << match.playerName << ", you got wiped out!";
    return false;
  }
  if (match.playerPoints >= match.targetPoints) {
    PrepareRow(3);
    std::cout << "You look like a winner " << match.playerName << ", but I get the last rolls ";
  }
  Pause(500);
  PrepareRow(20);
  std::cout << "My turn " << match.playerName << ", I have " << match.computerPoints << " points";
  PlayComputerTurn(match, wager);
  if (match.computerPoints < 1) {
    Pause(500);
    PrepareRow(3);
    std::cout << "Darn it " << match.playerName << ", I lost my shirt!";
  }
  return match.playerPoints > 0 && match.playerPoints < match.targetPoints &&
         match.computerPoints > 0 && match.computerPoints < match.targetPoints;
}

// Counts the finished game for the side with more points; a tie counts for neither.
void CountGame(MatchState& match) {
  ++match.gamesPlayed;
  if (match.playerPoints > match.computerPoints) {
    ++match.playerWins;
  } else if (match.computerPoints > match.playerPoints) {
    ++match.computerWins;
  }
}

}  // namespace

void RunMatch(MatchState& match) {
  match.gamesPlayed = 0;
  match.playerWins = 0;
  match.computerWins = 0;
  Wager wager;
  for (;;) {
    StartGame(match);
    while (PlayCycle(match, wager)) {
    }
    CountGame(match);
    if (ShowGameResult(match.playerName, match.playerPoints, match.computerPoints) != 'y') {
      ShowClosingSummary(match.playerName, match.gamesPlayed, match.playerWins, match.computerWins);
    }
  }
}
