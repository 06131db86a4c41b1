// The closing summary, the last screen of every played run.
#pragma once

#include <cstdint>
#include <string>

// Shows the run's won/lost breakdown, waits for Escape and ends the program.
[[noreturn]] void ShowClosingSummary(const std::string& playerName, std::int32_t gamesPlayed,
                                     std::int32_t playerWins, std::int32_t computerWins);
