// The verdict of each game with the play-again question.
#pragma once

#include <cstdint>
#include <string>

// Shows who won the game that has just ended and asks whether to play again; returns 'y' or
// 'n'.
char ShowGameResult(const std::string& playerName, std::int32_t playerPoints,
                    std::int32_t computerPoints);
