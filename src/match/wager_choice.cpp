// The computer's three wager rules and the choice between them.
#include "match/wager_choice.h"

#include <algorithm>
#include <iterator>

#include "match/bet_rules.h"
#include "match/draws.h"

namespace {

// The ordinary rule's stake before division, for bet numbers 2 to 14.
constexpr std::int32_t kBaseStakes[] = {20, 30, 40, 50, 60, 70, 60, 50, 40, 30, 20, 100, 100};

// The ordinary rule's divisor: the first band whose lowest points the computer holds.
struct DivisorBand {
  std::int32_t lowestPoints;
  std::int32_t divisor;
};
// The order matters: DivisorFor takes the first band that fits, so the bands must run from the
// highest points to the lowest.
constexpr DivisorBand kDivisorBands[] = {{300, 1}, {200, 2}, {100, 5}, {50, 10}};

constexpr std::int32_t kLowestStake = 10;
constexpr std::int32_t kHighestStake = 100;
constexpr std::int32_t kOrdinaryRulePoints = 50;

// 2..14, from one draw.
std::int32_t DrawBetNumber() {
  return Draw(13) + 2;
}

std::int32_t DivisorFor(std::int32_t computerPoints) {
  for (const DivisorBand& band : kDivisorBands) {
    if (computerPoints >= band.lowestPoints) {
      return band.divisor;
    }
  }
  // Reached only below 50 points, where no band fits; the last divisor, 10, then serves.
  return kDivisorBands[std::size(kDivisorBands) - 1].divisor;
}

}  // namespace

Wager ChooseComputerWager(std::int32_t computerPoints) {
  const std::int32_t betNumber = DrawBetNumber();
  // Bet number 2 sits at index 0, hence the shift. With 240 points, bet 7 gives 70 / 2 = 35; with
  // 120 points, bet 2 gives 20 / 5 = 4, which the next line raises to 10.
  const std::int32_t stake = kBaseStakes[betNumber - 2] / DivisorFor(computerPoints);
  return Wager{betNumber, std::max(stake, kLowestStake)};
}

Wager ChooseClosingWager(std::int32_t computerPoints, std::int32_t playerPoints) {
  const std::int32_t gap = playerPoints - computerPoints;
  // The gap is zero or negative when the computer is level or ahead, and those cases take this
  // branch too.
  if (gap <= 100) {
    return Wager{kEvenBet, kHighestStake};
  }
  return Wager{7, std::min(computerPoints, kHighestStake)};
}

Wager ChooseLowFundsWager(std::int32_t computerPoints) {
  const std::int32_t betNumber = DrawBetNumber();
  return Wager{betNumber, std::min(computerPoints, kLowestStake)};
}

Wager ChooseWagerForRoll(const MatchState& match) {
  // Tested first, so the closing rule wins even when the computer holds fewer than 50 points.
  if (match.playerPoints >= match.targetPoints) {
    return ChooseClosingWager(match.computerPoints, match.playerPoints);
  }
  if (match.computerPoints >= kOrdinaryRulePoints) {
    return ChooseComputerWager(match.computerPoints);
  }
  return ChooseLowFundsWager(match.computerPoints);
}
