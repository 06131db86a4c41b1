// The records that live for the whole run: the state of the run and of its game, and the
// one bet record that both sides write.
#pragma once

#include <cstdint>
#include <string>

constexpr std::int32_t kStartingPoints = 500;

// Value of the target and of both wager fields before their first entry in a run. Their
// entry prompts refuse it without any other effect (0 would show the odds and 999 quit), so
// a first line without a number is simply asked again.
constexpr std::int32_t kNotYetEntered = -1;

struct MatchState {
  std::string playerName;  // at most 14 characters, possibly empty
  std::int32_t playerPoints = kStartingPoints;
  std::int32_t computerPoints = kStartingPoints;
  std::int32_t targetPoints = kNotYetEntered;
  std::int32_t gamesPlayed = 0;
  std::int32_t playerWins = 0;
  std::int32_t computerWins = 0;
};

// What a bet is on and what it risks. Bet numbers 2..12 are an exact total, 13 odd, 14 even.
struct Wager {
  std::int32_t betNumber = kNotYetEntered;
  std::int32_t stake = kNotYetEntered;
};
