// The two tables of the rules that go by the bet number: what a winning bet pays for each
// point staked, and the computer's ordinary stake before its points' divisor.
#pragma once

#include <cstdint>

namespace soak {

struct ByBetNumber {
  std::int32_t betNumber;
  std::int32_t value;
};
using BetTable = ByBetNumber[13];

inline constexpr BetTable kPayoutMultipliers = {{2, 35},  {12, 35}, {3, 17}, {11, 17}, {4, 11},
                                                {10, 11}, {5, 8},   {9, 8},  {6, 6},   {8, 6},
                                                {7, 5},   {13, 1},  {14, 1}};
inline constexpr BetTable kBaseStakes = {{2, 20},  {12, 20},  {3, 30},  {11, 30}, {4, 40},
                                         {10, 40}, {5, 50},   {9, 50},  {6, 60},  {8, 60},
                                         {7, 70},  {13, 100}, {14, 100}};

// The table's value for a bet number of 2 to 14.
inline std::int32_t ValueFor(const BetTable& table, std::int32_t betNumber) {
  for (const ByBetNumber& entry : table) {
    if (entry.betNumber == betNumber) {
      return entry.value;
    }
  }
  return 0;
}

}  // namespace soak
