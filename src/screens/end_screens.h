// The verdict of each game with the play-again question, and the closing summary.
#pragma once

#include <cstdint>
#include <string>

// Shows who won the game that has just ended and asks whether to play again; returns 'y' or
// 'n'.
char ShowGameResult(const std::string& playerName, std::int32_t playerPoints,
                    std::int32_t computerPoints);

// Shows the run's won/lost breakdown, waits for Escape and ends the program.
[[noreturn]] void ShowClosingSummary(const std::string& playerName, std::int32_t gamesPlayed,
                                     std::int32_t playerWins, std::int32_t computerWins);
