// One roll checked from its draws, cues and rows.
#include "soak/roll_check.h"

#include <string>

#include "soak/bet_tables.h"
#include "soak/screen_rows.h"
#include "soak/settlement_rows.h"
#include "soak/soak_failure.h"
#include "soak/text_pattern.h"
#include "soak/wager_check.h"
#include "support/scripted_console.h"

namespace soak {
namespace {

// Replays one finished roll from its recorded draws and cues, then compares the result with the
// screen. CheckRoll leads: it takes cues and draws from the JournalWindow in the order the rules
// produce them, and DrawnEvent does the same for the special event. From those draws it works out
// both sides' points and holds the wager, roll and summary rows against them, with ReadSummary and
// SummaryText covering row 23. Since the takes follow one sequence, moving one changes what the
// check demands of the game. The two SideWords tables let the same code serve player and computer.
struct SideWords {
  const char* bet;     // "You bet " / "I bet "
  const char* rolled;  // "You rolled " / "I rolled "
  const char* won;     // the summary lines' openings
  const char* lost;
  const char* even;
  int remarkModulus;  // the taunts' or the laments' table
};

constexpr SideWords kPlayerWords = {"You bet ",
                                    "You rolled ",
                                    "You won ",
                                    "You lost ",
                                    "You broke even on this roll and still have ",
                                    16};
constexpr SideWords kComputerWords = {
    "I bet ", "I rolled ", "I won ", "I lost ", "I broke even on this roll and still have ", 20};

// Bets up to 12 name an exact total, 13 covers the odd totals and 14 the even ones. Totals stop at
// 12, so 13 and 14 cannot match as exact totals. A total of 7 wins for bets 7 and 13, a total of 8
// for bets 8 and 14.
bool IsWinning(std::int32_t betNumber, int total) {
  return betNumber == total || (betNumber == 13 && total % 2 == 1) ||
         (betNumber == 14 && total % 2 == 0);
}

// The special-event draws after the dice, with the event's two cues.
Special DrawnEvent(JournalWindow& window, int total, std::int32_t betNumber,
                   std::int32_t rollingPoints) {
  // Totals 2 and 12 are shut out of hot, thunder and turnover rolls but can still bring a bonus
  // roll.
  const bool eligible = total >= 3 && total <= 11;
  // The draw stands first in the condition so that it is taken on each roll, whatever the total or
  // bet. A 7 that fails the other tests, say on bet 13, falls through to the second draw.
  if (TakeDraw(window, 10, "the hot-roll draw") == 7 && eligible && betNumber <= 12) {
    TakeCue(window, "mali.wav", "a hot roll");
    TakeCue(window, "horo.wav", "a hot roll");
    return Special::kHot;
  }
  // One draw decides two events: 9 gives thunder on an eligible total, 13 gives a bonus on any
  // total. A 9 on a total of 2 or 12 ends as no event, because the turnover test below needs an
  // eligible total too.
  const int second = TakeDraw(window, 15, "the thunder and bonus draw");
  if (second == 9 && eligible) {
    TakeCue(window, "thun.wav", "a thunder roll");
    TakeCue(window, "thro.wav", "a thunder roll");
    return Special::kThunder;
  }
  if (second == 13) {
    TakeCue(window, "harp.wav", "a bonus roll");
    TakeCue(window, "boro.wav", "a bonus roll");
    return Special::kBonus;
  }
  // The order of the tests matters: the turnover draw is taken only for an eligible total and more
  // than 600 points before the roll. With exactly 600 points no draw of 20 is expected here.
  if (eligible && rollingPoints > 600 && TakeDraw(window, 20, "the turnover draw") == 0) {
    TakeCue(window, "gasp.wav", "a turnover roll");
    TakeCue(window, "turo.wav", "a turnover roll");
    return Special::kTurnover;
  }
  return Special::kNone;
}

// Each event sounds two cues, so a count above 2 means a second event on the same roll. It reads
// the pending events without taking them, and CheckRoll calls it before its first take so that
// this fault gets its own message.
void ExpectOneEventAtMost(const JournalWindow& window) {
  int eventCues = 0;
  for (const scripted::Event& event : window.pending) {
    for (const char* cue : {"mali.wav", "horo.wav", "thun.wav", "thro.wav", "harp.wav", "boro.wav",
                            "gasp.wav", "turo.wav"}) {
      eventCues += event.kind == scripted::Event::Kind::kCue && event.text == cue ? 1 : 0;
    }
  }
  if (eventCues > 2) {
    Fail("more than one special event on one roll: " + std::to_string(eventCues) + " event cues");
  }
}

// Special holds one value, so at most one of the four counters rises, and kNone raises none.
void CountEvent(Special special, Figures& figures) {
  figures.hotRolls += special == Special::kHot ? 1 : 0;
  figures.thunderRolls += special == Special::kThunder ? 1 : 0;
  figures.bonusRolls += special == Special::kBonus ? 1 : 0;
  figures.turnoverRolls += special == Special::kTurnover ? 1 : 0;
}

// The summary line on row 23, read back: never below 0, and its gain or loss is the change
// from the points before the roll.
std::int32_t ReadSummary(const SideWords& words, std::int32_t before, std::int32_t target,
                         bool player) {
  const std::string shown = scripted::Row(23);
  const std::string won = std::string(words.won) + "{#} and now have {#} points";
  const std::string lost = std::string(words.lost) + "{#} and now have {#} points";
  const std::string even = std::string(words.even) + "{#} points";
  std::int64_t points = 0;
  std::int64_t change = 0;
  bool agrees = false;
  // Each pattern yields the numbers in the order they stand in the line. This plain form is
  // refused for a player at or above the target, who must get the longer line below; the computer
  // gets the plain form at any score.
  if (auto gain = MatchText(shown, won, "")) {
    change = (*gain)[0];
    points = (*gain)[1];
    agrees = change > 0 && !(player && points >= target);
  } else if (auto reached = MatchText(shown, won + ", reaching the target number", "")) {
    change = (*reached)[0];
    points = (*reached)[1];
    agrees = player && change > 0 && points >= target;
  } else if (auto loss = MatchText(shown, lost, "")) {
    // The line shows a loss as a positive number, so the sign is turned here to let one comparison
    // below serve gains and losses.
    change = -(*loss)[0];
    points = (*loss)[1];
    agrees = change < 0;
  } else if (auto still = MatchText(shown, even, "")) {
    points = (*still)[0];
    agrees = true;
  } else {
    Fail("row 23 should hold the roll's summary line, not \"" + shown + "\"");
  }
  if (points < 0) {
    Fail("the roll left " + std::to_string(points) + " points: \"" + shown + "\"");
  }
  // Compares the line with itself and the earlier points: from 500, "You won 60 and now have 560
  // points" passes as 560 - 500 = 60. Whether 60 is the right gain is left to CheckRoll.
  if (!agrees || points - before != change) {
    Fail("the summary line \"" + shown + "\" does not agree with the " + std::to_string(before) +
         " points before the roll (the target is " + std::to_string(target) + ")");
  }
  return static_cast<std::int32_t>(points);
}

// Builds the line from the net change, after every bonus and the floor at 0. A side with 30 points
// whose roll would cost 50 reads "lost 30 and now have 0". A lost stake of 100 made good by a
// bonus die of 1 reads as breaking even.
std::string SummaryText(const SideWords& words, std::int32_t before, std::int32_t after,
                        std::int32_t target, bool player) {
  if (after > before) {
    return words.won + std::to_string(after - before) + " and now have " + std::to_string(after) +
           " points" + (player && after >= target ? ", reaching the target number" : "");
  }
  if (after < before) {
    return words.lost + std::to_string(before - after) + " and now have " + std::to_string(after) +
           " points";
  }
  return words.even + std::to_string(after) + " points";
}

}  // namespace

RollSettled CheckRoll(const RollInHand& roll, const TurnSoFar& turn, std::int32_t otherBefore,
                      std::int32_t targetPoints, const std::string& name, JournalWindow& window,
                      Figures& figures) {
  const bool player = roll.side == Side::kPlayer;
  const SideWords& words = player ? kPlayerWords : kComputerWords;
  const bool firstRoll = roll.number == 1;
  ExpectOneEventAtMost(window);

  // The player's first roll clears the screen before anything is rolled.
  if (player && firstRoll) {
    TakeClear(window, "the player's first roll of the turn");
  }
  TakeCue(window, "shdi.wav", "the rolling cues");
  TakeCue(window, "rodi.wav", "the rolling cues");
  // Draws count from 0, so 1 is added to get the face: draws of 2 and 3 are dice of 3 and 4, total
  // 7.
  const int die1 = TakeDraw(window, 6, "the first die") + 1;
  const int die2 = TakeDraw(window, 6, "the second die") + 1;
  const int total = die1 + die2;
  const Special special = DrawnEvent(window, total, roll.betNumber, roll.rollingBefore);
  CountEvent(special, figures);
  // The computer's first roll clears the screen only once the event cues have sounded.
  if (!player && firstRoll) {
    TakeClear(window, "the computer's first roll of the turn");
  }

  const bool won = IsWinning(roll.betNumber, total);
  TakeCue(window, won ? "wibe.wav" : "lobe.wav", "the outcome of the bet");
  if (total == 12) {
    TakeCue(window, "wi12.wav", "boxcars");
  } else if (total == 2) {
    TakeCue(window, "los2.wav", "snake eyes");
  }
  // Needs the two earlier totals of the turn, which ResolveRoll stores after each CheckRoll.
  // Totals 2 and 12 are left out, so three boxcars in a row earn just the boxcars bonus each time.
  const bool threeInARow = roll.number == 3 && turn.totals[0] == total && turn.totals[1] == total &&
                           total != 2 && total != 12;
  if (threeInARow) {
    for (int time = 0; time < 3; ++time) {
      TakeCue(window, "repe.wav", "three in a row");
    }
  }

  // The settlement of the bet, then boxcars or snake eyes, three in a row and the extra die.
  Settlement settlement{roll.side, roll.betNumber, roll.stake,  total, won, 0, special,
                        -1,        false,          threeInARow, 0};
  std::int32_t points = roll.rollingBefore;
  std::int32_t other = otherBefore;
  const std::int32_t stake = roll.stake;
  if (won) {
    // A won bet adds the multiplier times the stake without taking the stake off first. With a
    // multiplier of 5 and a stake of 50, a plain win adds 250, a hot roll makes it 350 and a
    // thunder roll 150.
    settlement.winnings = ValueFor(kPayoutMultipliers, roll.betNumber) * stake;
    points += settlement.winnings;
    // Bets 13 and 14 do not reach the hot case, since DrawnEvent refuses a hot roll above bet 12.
    points += special == Special::kHot ? 2 * stake : special == Special::kThunder ? -2 * stake : 0;
  } else if (special == Special::kHot) {
    // A hot roll pays two stakes even on a lost bet, and the lost stake itself is not taken. No
    // remark is drawn.
    points += 2 * stake;
  } else if (special == Special::kThunder) {
    // On a thunder loss the computer still draws its lament, while the player's roll draws no
    // taunt and keeps the remark at -1. Taking a draw for the player here would shift every later
    // one.
    if (!player) {
      settlement.remark = TakeDraw(window, 20, "the lament before a bet lost on a thunder roll");
    }
    points -= 2 * stake;
  } else {
    settlement.remark = TakeDraw(window, words.remarkModulus, player ? "the taunt" : "the lament");
    points -= stake;
  }
  // Noted after the bet is settled and before the 100 comes off, so the settlement rows can tell a
  // full loss of 100 from one that the floor at 0 cuts short.
  settlement.snakeEyesTakeHundred = points >= 100;
  if (total == 12) {
    points += 200;
    ++figures.boxcars;
  } else if (total == 2) {
    points -= 100;
    ++figures.snakeEyes;
  }
  if (threeInARow) {
    // The computer's line adds a fourth sounding of the cue. It comes after the remark draw, so it
    // cannot be merged with the three taken earlier.
    if (!player) {
      TakeCue(window, "repe.wav", "the computer's three-in-a-row line");
    }
    points += 300;
    ++figures.threeInARow;
  }
  if (special == Special::kBonus || special == Special::kTurnover) {
    // Taken last, because this die is rolled after a key at its own prompt. ResolveRoll therefore
    // holds CheckRoll back until that key has been accepted.
    settlement.eventDie = TakeDraw(window, 6, "the extra die") + 1;
    TakeCue(window, "rodi.wav", "the extra die rolled");
    if (special == Special::kBonus) {
      points += 100 * settlement.eventDie;
    } else {
      // A turnover moves points between the sides: a die of 4 takes 200 from the roller and gives
      // 200 to the other.
      points -= 50 * settlement.eventDie;
      other += 50 * settlement.eventDie;
    }
  }
  // The floor applies once, after all gains and losses. With 50 points, a thunder loss on a stake
  // of 50 gives -50 and three in a row then brings 250; a floor after the bet would give 300.
  if (points < 0) {
    points = 0;
    ++figures.clampedAtZero;
  }

  // The lines on screen: the wager and the roll in the turn's rows, the summary on row 23.
  const int wagerRow = 3 + 2 * roll.number;
  const ShownWager shown = ReadWagerRow(wagerRow, words.bet);
  // The stake is judged by the points before the roll, since the points now computed already
  // include its outcome.
  if (player) {
    ExpectPlayerStakeAllowed(shown, roll.rollingBefore);
  } else {
    ExpectComputerStakeAllowed(shown, roll.rollingBefore);
  }
  ExpectRow(wagerRow, WagerText(words.bet, roll.betNumber, roll.stake), "the roll's wager line");
  ExpectRow(wagerRow + 1,
            words.rolled + std::to_string(die1) + " and " + std::to_string(die2) + " totaling " +
                std::to_string(total),
            "the roll line of the dice drawn");
  const std::int32_t summarised = ReadSummary(words, roll.rollingBefore, targetPoints, player);
  // The line has proved consistent in itself; this holds its points against the total worked out
  // from the draws. The full text is compared afterwards, so a wrong score is reported as such.
  if (summarised != points) {
    Fail("the roll of " + std::to_string(total) + " left " + std::to_string(summarised) +
         " points where the rules give " + std::to_string(points));
  }
  ExpectRow(23, SummaryText(words, roll.rollingBefore, points, targetPoints, player),
            "the summary line");
  ++(player ? figures.playerRolls : figures.computerRolls);
  return {points, other, total, SettlementRows(settlement, name)};
}

}  // namespace soak
