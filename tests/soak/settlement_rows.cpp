// The settlement's rows, sketched from the rules.
#include "soak/settlement_rows.h"

#include "match/remarks.h"
#include "soak/screen_rows.h"

namespace soak {
namespace {

// Works out the text of rows 1 to 3 after a roll by writing it to a blank sketch screen in the
// order the rules give. SettlementRows picks one side's word table, lets BetOutcome build the
// bet's sentence, then lays the dice messages over it. Each message clears its whole row first, so
// a later one replaces what an earlier one left there, wrapped text included. The order of the
// writes is therefore part of the expected result.
struct SettlementWords {
  const char* wonBefore;
  const char* wonAfter;
  const char* wonHot;
  const char* wonThunderBefore;
  const char* wonThunderAfter;
  const char* plainLossBefore;  // after the remark
  const char* plainLossAfter;
  const char* lostHot;
  const char* lostThunderBefore;  // after the remark, for the computer
  const char* lostThunderAfter;
  const char* boxcars;
  const char* snakeEyesHundred;
  const char* snakeEyesAll;
  const char* threeBefore;
  const char* threeAfter;
  int threeRow;
  const char* bonusBefore;
  const char* turnoverBefore;
  const char* turnoverBetween;
};

// The tables are filled by position in the order of the fields, so two strings swapped by mistake
// still compile. Double spaces and leading line ends count too, because the finished rows are
// compared cell by cell.
constexpr SettlementWords kPlayer = {
    "Good job, you won ",
    " points on your bet",
    "\nYou also won twice your bet on a hot roll",
    "\nBut  you lose twice your ",
    " point bet due to  a thunder  roll",
    ", you lost your bet of ",
    "",
    "How fortunate, you  won twice your bet on a hot roll",
    "How nasty, you lost  double your ",
    " point bet  on a thunder roll",
    "Lucky roll, you got boxcars for 200 points!",
    "Oh no,  you got snake eyes  and lose  one hundred points!",
    "Oh no,  you got snake eyes  and lose  all  of your points!",
    "Wow, you rolled ",
    " three  consecutive times  for 300 points!",
    3,
    "Your bonus die rolled ",
    "Your turnover  die rolled ",
    " for a turnover of ",
};

// Three in a row goes on row 2 for this side and on row 3 for the player. Here it replaces a
// boxcars or snake eyes line from the same roll, while the player's table leaves both standing.
constexpr SettlementWords kComputer = {
    "Yay yippey, I  won ",
    " points on my bet",
    "\nI also won twice my bet on a hot roll",
    "\nBut darn it, I  lost twice my bet of ",
    " points on   a thunder roll",
    ", I lost ",
    " points on my  bet",
    "What luck, I   win  twice my bet due to  a hot roll",
    ", I  lose twice my ",
    " points on a thunder roll",
    "Alright, yeah yeah hehehehehehehe, I  got boxcars for 200 points!",
    "No way, oh man,   I  got snake eyes  and lose  one hundred points!",
    "No way, oh man,   I  got snake eyes  and lose  all of my  points!",
    "Nice job by me, I rolled ",
    " three consecutive times   for 300 points!",
    2,
    "My bonus die rolled ",
    "My turnover  die rolled ",
    " for a turnover to you of ",
};

// The draw indexes a different table for each side, taunts for the player and laments for the
// computer, and must lie within that table. A negative draw gives an empty string, so the loss
// sentence then starts with its own words.
std::string Remarked(const Settlement& settlement, const std::string& name) {
  if (settlement.remark < 0) {
    return "";
  }
  const Remark& remark =
      settlement.side == Side::kPlayer ? kTaunts[settlement.remark] : kLaments[settlement.remark];
  return std::string(remark.text) + (remark.nameFollows ? name : "");
}

// Row 1 on: the outcome of the bet.
std::string BetOutcome(const Settlement& settlement, const SettlementWords& words,
                       const std::string& name) {
  const std::string stake = std::to_string(settlement.stake);
  if (settlement.won) {
    std::string text = words.wonBefore + std::to_string(settlement.winnings) + words.wonAfter;
    if (settlement.special == Special::kHot) {
      text += words.wonHot;
    } else if (settlement.special == Special::kThunder) {
      text += words.wonThunderBefore + stake + words.wonThunderAfter;
    }
    return text;
  }
  // A lost bet on a hot roll is told as a win, with no remark and no stake.
  if (settlement.special == Special::kHot) {
    return words.lostHot;
  }
  // The remark goes in front for both sides, so the player's sentence starts at "How nasty" only
  // when the remark is -1.
  if (settlement.special == Special::kThunder) {
    return Remarked(settlement, name) + words.lostThunderBefore + stake + words.lostThunderAfter;
  }
  return Remarked(settlement, name) + words.plainLossBefore + stake + words.plainLossAfter;
}

}  // namespace

std::array<std::string, 3> SettlementRows(const Settlement& settlement, const std::string& name) {
  const SettlementWords& words = settlement.side == Side::kPlayer ? kPlayer : kComputer;
  Sketch& sketch = FreshSketch();
  SketchPrepareRow(sketch, 1);
  SketchWrite(sketch, BetOutcome(settlement, words, name));
  // A hot win puts its second sentence on row 2 through the line end in its text. With a total of
  // 12 that sentence is wiped here, and only the boxcars line remains.
  if (settlement.total == 12 || settlement.total == 2) {
    SketchPrepareRow(sketch, 2);
    SketchWrite(sketch, settlement.total == 12            ? words.boxcars
                        : settlement.snakeEyesTakeHundred ? words.snakeEyesHundred
                                                          : words.snakeEyesAll);
  }
  if (settlement.threeInARow) {
    SketchPrepareRow(sketch, words.threeRow);
    SketchWrite(sketch, words.threeBefore + std::to_string(settlement.total) + words.threeAfter);
  }
  const std::string die = std::to_string(settlement.eventDie);
  // The bonus pays 100 points a pip and the turnover 50, so a die of 4 reads 400 or 200 points.
  if (settlement.special == Special::kBonus) {
    SketchPrepareRow(sketch, 3);
    SketchWrite(sketch, words.bonusBefore + die + " for " +
                            std::to_string(100 * settlement.eventDie) + " points");
  } else if (settlement.special == Special::kTurnover) {
    const std::string turnover = std::to_string(50 * settlement.eventDie);
    SketchPrepareRow(sketch, 3);
    SketchWrite(sketch, words.turnoverBefore + die + words.turnoverBetween + turnover + " points");
    // Row 2 is written last on a turnover, so this remark replaces a long bet outcome's second row
    // and any dice message already there.
    SketchPrepareRow(sketch, 2);
    SketchWrite(sketch,
                settlement.side == Side::kPlayer
                    ? "Oh thanks " + name + ", you give me " + turnover + " points, so generous"
                    : "You really got me on that one " + name + ", but I will get you back");
  }
  return {SketchRow(sketch, 1), SketchRow(sketch, 2), SketchRow(sketch, 3)};
}

}  // namespace soak
