// Stakes and the computer's wager rules, checked.
#include "soak/wager_check.h"

#include <algorithm>

#include "soak/bet_tables.h"
#include "soak/screen_rows.h"
#include "soak/soak_failure.h"
#include "soak/text_pattern.h"
#include "support/scripted_console.h"

namespace soak {
namespace {

// Works out what the computer must bet from the points and the target, and fails when the row on
// the screen says otherwise. ReadWagerRow turns a row into a ShownWager and WagerText turns a bet
// into words, so both must agree on 13 for odd and 14 for even. CheckComputerWager picks the rule,
// takes a draw from the window where that rule needs one, checks the row, and then stores the bet
// in the model.
std::string Described(const ShownWager& wager) {
  return "a stake of " + std::to_string(wager.stake) + " on bet number " +
         std::to_string(wager.betNumber);
}

// The ordinary rule: a base stake by the bet number, divided by the points' band, at least 10.
std::int32_t OrdinaryStake(std::int32_t betNumber, std::int32_t computerPoints) {
  const std::int32_t divisor = computerPoints >= 300   ? 1
                               : computerPoints >= 200 ? 2
                               : computerPoints >= 100 ? 5
                                                       : 10;
  // The division drops the fraction: with 150 points a base stake of 64 gives 64 / 5 = 12, and
  // with 60 points 64 / 10 = 6 is raised to 10. The caller comes here only from 50 points up, so
  // the computer can cover that minimum.
  return std::max(ValueFor(kBaseStakes, betNumber) / divisor, 10);
}

}  // namespace

std::string WagerText(const std::string& opening, std::int32_t betNumber, std::int32_t stake) {
  const std::string on = betNumber == 13   ? "odd"
                         : betNumber == 14 ? "even"
                                           : std::to_string(betNumber);
  return opening + std::to_string(stake) + " on " + on;
}

ShownWager ReadWagerRow(int row, const std::string& opening) {
  const std::string shown = scripted::Row(row);
  // The row names the stake first and the bet number second, the reverse of the struct, hence the
  // swapped indexes. The name is empty because these patterns have no place for one.
  if (auto numbers = MatchText(shown, opening + "{#} on {#}", "")) {
    return {static_cast<std::int32_t>((*numbers)[1]), static_cast<std::int32_t>((*numbers)[0])};
  }
  if (auto numbers = MatchText(shown, opening + "{#} on odd", "")) {
    return {13, static_cast<std::int32_t>((*numbers)[0])};
  }
  if (auto numbers = MatchText(shown, opening + "{#} on even", "")) {
    return {14, static_cast<std::int32_t>((*numbers)[0])};
  }
  // No return follows, so this function relies on Fail not coming back.
  Fail("row " + std::to_string(row) + " should hold a wager line \"" + opening + "...\", not \"" +
       shown + "\"");
}

void ExpectPlayerStakeAllowed(const ShownWager& wager, std::int32_t playerPoints) {
  // With 7 points the only stake is 7; with 60 the range is 10 to 60, and with 250 it is 10 to
  // 100.
  const std::int32_t lowest = std::min(10, playerPoints);
  const std::int32_t highest = std::min(100, playerPoints);
  if (wager.betNumber < 2 || wager.betNumber > 14 || wager.stake < lowest ||
      wager.stake > highest) {
    Fail("the player rolled with " + Described(wager) + " while holding " +
         std::to_string(playerPoints) + " points: the rules allow stakes of " +
         std::to_string(lowest) + " to " + std::to_string(highest) + " on 2 to 14");
  }
}

void ExpectComputerStakeAllowed(const ShownWager& wager, std::int32_t computerPoints) {
  // With no points left no stake passes, as it would have to be at least 1 and at most 0.
  if (wager.betNumber < 2 || wager.betNumber > 14 || wager.stake < 1 || wager.stake > 100 ||
      wager.stake > computerPoints) {
    Fail("the computer bet " + Described(wager) + " while holding " +
         std::to_string(computerPoints) + " points");
  }
}

void CheckComputerWager(RunModel& model, JournalWindow& window, Figures& figures) {
  const std::int32_t points = model.computerPoints;
  ShownWager expected{};
  std::string rule;
  if (model.playerPoints >= model.targetPoints) {
    // The closing rule draws nothing: even while the player leads by 100 or less, else 7.
    rule = "the closing rule";
    ++figures.closingWagers;
    // A player at 1050 against 950 gives a gap of 100, so 100 on even; at 1051 the bet moves to 7.
    // A gap of zero or less, with the computer level or ahead, also goes to even.
    const std::int32_t gap = model.playerPoints - points;
    expected = gap <= 100 ? ShownWager{14, 100} : ShownWager{7, std::min(points, 100)};
  } else {
    // The draw is taken before the points are looked at, since both remaining rules use it. Adding
    // 2 moves the 13 outcomes onto bet numbers 2 to 14.
    const std::int32_t betNumber =
        TakeDraw(window, 13, "the bet number of the computer's wager") + 2;
    if (points >= 50) {
      rule = "the ordinary rule";
      ++figures.ordinaryWagers;
      expected = {betNumber, OrdinaryStake(betNumber, points)};
    } else {
      rule = "the low-funds rule";
      ++figures.lowFundsWagers;
      // With 30 points the stake is 10, with 7 it is 7.
      expected = {betNumber, std::min(points, 10)};
    }
  }
  // The shown bet is first held against the general limits, apart from the expected one, so a bet
  // that breaks them is reported as such before the exact row is compared.
  const ShownWager shown = ReadWagerRow(21, "I bet ");
  ExpectComputerStakeAllowed(shown, points);
  ExpectRow(21, WagerText("I bet ", expected.betNumber, expected.stake),
            "the computer's wager by " + rule + " (the computer has " + std::to_string(points) +
                ", the player " + std::to_string(model.playerPoints) + ", the target is " +
                std::to_string(model.targetPoints) + ")");
  model.betNumber = expected.betNumber;
  model.stake = expected.stake;
}

}  // namespace soak
