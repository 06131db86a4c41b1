// The settlement of the player's roll against the scripted console: each way a bet is
// settled, with its texts, cues and pauses, and boxcars and snake eyes.
#include <string>
#include <vector>

#include "match_scenario.h"
#include "support/case_names.h"

namespace {

using namespace match_test;
using table::operator<<;

// The fields up to eventDie set up the roll, and the rest is what it must produce. The expected
// texts and points are written out rather than computed, so a changed stake or die has to be
// carried through outcomeRows, wagerLine, pointsAfter and summary by hand.
struct SettlementCase {
  const char* what;
  std::int32_t playerPoints;
  // 13 bets on odd and 14 on even; the wager line then shows the word instead of the number.
  int betNumber;
  int stake;
  int die1;
  int die2;
  // Past 600 points a turnover is drawn for as well, so the rows starting at 700 or 900 without an
  // event use kNoneAfterTurnoverDraw, and those starting at 500 use kNone.
  Event event;
  // Selects the opening of the lost-bet line: 0 gives "So sorry Ann", 13 gives "Not good". A loss
  // with a hot or thunder roll has a text of its own and takes no taunt, so it needs -1 just as a
  // win does.
  int taunt;     // the taunt's draw, or -1 for none
  // A bonus die is worth 100 points a pip and a turnover die 50: a bonus of 2 gives 200, a
  // turnover of 6 hands over 300.
  int eventDie;  // the bonus or turnover die, or 0 for none
  // The order is fixed: the two rolling cues, the event's pair, the won or lost bet, boxcars or
  // snake eyes, and last a second rodi.wav when an extra die is rolled.
  Strings cues;
  // A plain win takes 500, 200, 500, 500. A lost bet adds one 500 unless it came with a hot roll,
  // an extra die adds another 500, and boxcars or snake eyes add a 200 and a 500.
  std::vector<int> pauses;  // from the wager line's to the summary line's
  // Row 1 holds the bet's result. Row 2 holds a hot or thunder roll on a won bet, the turnover's
  // thanks, or boxcars and snake eyes. Row 3 holds the extra die. On a lost bet the hot or thunder
  // text takes over row 1 and row 2 stays empty.
  Strings outcomeRows;      // rows 1 to 3
  std::string wagerLine;
  std::int32_t pointsAfter;
  // Gives the net change of the whole roll, not of the bet alone. The target note needs a gain
  // that ends at 1000 or more: 1000 exactly has it, 940 does not.
  std::string summary;
};

class PlayerSettlementTest : public MatchTable<SettlementCase> {
 protected:
  // Plays the first roll of the row, rolling an extra die with `dieKey`, then checks what the
  // roll showed, played and paused for, and the points it left on both sides.
  void ExpectFirstRoll(int dieKey) {
    const SettlementCase& c = GetParam();
    match.playerPoints = c.playerPoints;
    ExpectPlayerRoll({c.betNumber, c.stake, c.die1, c.die2, c.event, c.taunt, c.eventDie, dieKey});
    const Strings screen = PlayPlayersFirstRoll(false);
    EXPECT_EQ(Rows(screen, 1, 3), c.outcomeRows) << c.what;
    EXPECT_EQ(Trimmed(screen, 5), c.wagerLine) << c.what;
    EXPECT_EQ(Trimmed(screen, 6), RollLine("You rolled ", c.die1, c.die2)) << c.what;
    EXPECT_EQ(Trimmed(screen, 23), c.summary) << c.what;
    EXPECT_EQ(match.playerPoints, c.pointsAfter) << c.what;
    // Only a turnover moves points to the computer, so a 6 leaves it with 800. A bonus die or a
    // lost stake must leave its 500 unchanged.
    EXPECT_EQ(match.computerPoints, c.event == Event::kTurnover ? 500 + 50 * c.eventDie : 500)
        << c.what;
    // The run is ended by quitting after the roll, which adds these two cues behind the roll's
    // own.
    EXPECT_EQ(scripted::Cues(), Then(c.cues, {"quit.wav", "exit.wav"})) << c.what;
    // The bet and stake prompts account for two of these pauses. The row's own pauses follow, then
    // those of the quit, so a row lists just the part that its settlement changes.
    std::vector<int> pauses = {500, 500, 500};
    pauses.insert(pauses.end(), c.pauses.begin(), c.pauses.end());
    pauses.insert(pauses.end(), {500, 500, 3000});
    EXPECT_EQ(scripted::Pauses(), pauses) << c.what;
  }
};

// In these rows a bet on a total pays 36 divided by the ways to roll it, less one, times the
// stake: 7 has six ways, so 10 wins 50; 5 has four, so 30 wins 240. Odd and even pay the stake
// itself. A hot or thunder roll adds or takes twice the stake on a won bet, 50 + 20 = 70 or 50 -
// 20 = 30, but on a lost bet it replaces the loss: 500 becomes 520 or 480, not 510 or 470.
const SettlementCase kSettlements[] = {
    {"won bet",
     500,
     7,
     10,
     3,
     4,
     Event::kNone,
     -1,
     0,
     {"shdi.wav", "rodi.wav", "wibe.wav"},
     {500, 200, 500, 500},
     {"Good job, you won 50 points on your bet", "", ""},
     "You bet 10 on 7",
     550,
     "You won 50 and now have 550 points"},
    {"won bet with a hot roll",
     500,
     7,
     10,
     3,
     4,
     Event::kHot,
     -1,
     0,
     {"shdi.wav", "rodi.wav", "mali.wav", "horo.wav", "wibe.wav"},
     {500, 200, 500, 500},
     {"Good job, you won 50 points on your bet", "You also won twice your bet on a hot roll", ""},
     "You bet 10 on 7",
     570,
     "You won 70 and now have 570 points"},
    {"won bet with a thunder roll",
     500,
     7,
     10,
     3,
     4,
     Event::kThunder,
     -1,
     0,
     {"shdi.wav", "rodi.wav", "thun.wav", "thro.wav", "wibe.wav"},
     {500, 200, 500, 500},
     {"Good job, you won 50 points on your bet",
      "But  you lose twice your 10 point bet due to  a thunder  roll", ""},
     "You bet 10 on 7",
     530,
     "You won 30 and now have 530 points"},
    {"won bet on even with a thunder roll loses on the roll",
     500,
     14,
     100,
     3,
     3,
     Event::kThunder,
     -1,
     0,
     {"shdi.wav", "rodi.wav", "thun.wav", "thro.wav", "wibe.wav"},
     {500, 200, 500, 500},
     {"Good job, you won 100 points on your bet",
      "But  you lose twice your 100 point bet due to  a thunder  roll", ""},
     "You bet 100 on even",
     400,
     "You lost 100 and now have 400 points"},
    {"plain lost bet, taunt with the name",
     500,
     7,
     20,
     1,
     2,
     Event::kNone,
     0,
     0,
     {"shdi.wav", "rodi.wav", "lobe.wav"},
     {500, 200, 500, 500, 500},
     {"So sorry Ann, you lost your bet of 20", "", ""},
     "You bet 20 on 7",
     480,
     "You lost 20 and now have 480 points"},
    {"plain lost bet on odd, taunt without the name",
     500,
     13,
     10,
     2,
     2,
     Event::kNone,
     13,
     0,
     {"shdi.wav", "rodi.wav", "lobe.wav"},
     {500, 200, 500, 500, 500},
     {"Not good, you lost your bet of 10", "", ""},
     "You bet 10 on odd",
     490,
     "You lost 10 and now have 490 points"},
    {"lost bet with a hot roll",
     500,
     7,
     10,
     1,
     2,
     Event::kHot,
     -1,
     0,
     {"shdi.wav", "rodi.wav", "mali.wav", "horo.wav", "lobe.wav"},
     {500, 200, 500, 500},
     {"How fortunate, you  won twice your bet on a hot roll", "", ""},
     "You bet 10 on 7",
     520,
     "You won 20 and now have 520 points"},
    {"lost bet with a thunder roll, no taunt",
     500,
     7,
     10,
     1,
     2,
     Event::kThunder,
     -1,
     0,
     {"shdi.wav", "rodi.wav", "thun.wav", "thro.wav", "lobe.wav"},
     {500, 200, 500, 500, 500},
     {"How nasty, you lost  double your 10 point bet  on a thunder roll", "", ""},
     "You bet 10 on 7",
     480,
     "You lost 20 and now have 480 points"},
    {"lost bet on even with a bonus roll",
     500,
     14,
     10,
     2,
     3,
     Event::kBonus,
     4,
     2,
     {"shdi.wav", "rodi.wav", "harp.wav", "boro.wav", "lobe.wav", "rodi.wav"},
     {500, 200, 500, 500, 500, 500},
     {"No luck Ann, you lost your bet of 10", "", "Your bonus die rolled 2 for 200 points"},
     "You bet 10 on even",
     690,
     "You won 190 and now have 690 points"},
    {"won bet past 600 points, the turnover draw missed",
     700,
     5,
     30,
     1,
     4,
     Event::kNoneAfterTurnoverDraw,
     -1,
     0,
     {"shdi.wav", "rodi.wav", "wibe.wav"},
     {500, 200, 500, 500},
     {"Good job, you won 240 points on your bet", "", ""},
     "You bet 30 on 5",
     940,
     "You won 240 and now have 940 points"},
    {"won bet reaching the target",
     900,
     11,
     10,
     5,
     6,
     Event::kNoneAfterTurnoverDraw,
     -1,
     0,
     {"shdi.wav", "rodi.wav", "wibe.wav"},
     {500, 200, 500, 500},
     {"Good job, you won 170 points on your bet", "", ""},
     "You bet 10 on 11",
     1070,
     "You won 170 and now have 1070 points, reaching the target number"},
    {"won bet landing exactly on the target",
     900,
     13,
     100,
     1,
     2,
     Event::kNoneAfterTurnoverDraw,
     -1,
     0,
     {"shdi.wav", "rodi.wav", "wibe.wav"},
     {500, 200, 500, 500},
     {"Good job, you won 100 points on your bet", "", ""},
     "You bet 100 on odd",
     1000,
     "You won 100 and now have 1000 points, reaching the target number"},
    {"lost bet with a turnover roll",
     700,
     9,
     10,
     3,
     4,
     Event::kTurnover,
     7,
     6,
     {"shdi.wav", "rodi.wav", "gasp.wav", "turo.wav", "lobe.wav", "rodi.wav"},
     {500, 200, 500, 500, 500, 500},
     {"Keep trying, you lost your bet of 10", "Oh thanks Ann, you give me 300 points, so generous",
      "Your turnover  die rolled 6 for a turnover of 300 points"},
     "You bet 10 on 9",
     390,
     "You lost 310 and now have 390 points"},
};

// Enter rolls the extra die here and Space in the fixed-total suite, so both accepted keys are
// covered. The key matters only to rows with an eventDie.
TEST_P(PlayerSettlementTest, EachSettlementWithItsTextsCuesAndPauses) {
  ExpectFirstRoll(kEnterKey);
}

INSTANTIATE_TEST_SUITE_P(Settlements, PlayerSettlementTest, ::testing::ValuesIn(kSettlements),
                         table::CaseName<SettlementCase>);

// Boxcars and snake eyes, their extra die rolled with Space.
class PlayerFixedTotalTest : public PlayerSettlementTest {};

// Boxcars add 200 and snake eyes take 100 on top of the bet: 350 + 200 = 550 on a won 12, and 100
// - 100 = 0 on a won even, which gives the break-even summary. In the last row the wording follows
// the 60 points left after the bet, while the sum is 70 - 10 - 100 + 300 = 260.
const SettlementCase kFixedTotals[] = {
    {"boxcars on a won bet on 12",
     500,
     12,
     10,
     6,
     6,
     Event::kNone,
     -1,
     0,
     {"shdi.wav", "rodi.wav", "wibe.wav", "wi12.wav"},
     {500, 200, 200, 500, 500, 500},
     {"Good job, you won 350 points on your bet", "Lucky roll, you got boxcars for 200 points!",
      ""},
     "You bet 10 on 12",
     1050,
     "You won 550 and now have 1050 points, reaching the target number"},
    {"boxcars on a lost bet",
     500,
     7,
     10,
     6,
     6,
     Event::kNone,
     2,
     0,
     {"shdi.wav", "rodi.wav", "lobe.wav", "wi12.wav"},
     {500, 200, 200, 500, 500, 500, 500},
     {"What a shame Ann, you lost your bet of 10", "Lucky roll, you got boxcars for 200 points!",
      ""},
     "You bet 10 on 7",
     690,
     "You won 190 and now have 690 points"},
    {"snake eyes on a won bet on even breaks even",
     500,
     14,
     100,
     1,
     1,
     Event::kNone,
     -1,
     0,
     {"shdi.wav", "rodi.wav", "wibe.wav", "los2.wav"},
     {500, 200, 200, 500, 500, 500},
     {"Good job, you won 100 points on your bet",
      "Oh no,  you got snake eyes  and lose  one hundred points!", ""},
     "You bet 100 on even",
     500,
     "You broke even on this roll and still have 500 points"},
    {"snake eyes on a won bet on 2",
     500,
     2,
     10,
     1,
     1,
     Event::kNone,
     -1,
     0,
     {"shdi.wav", "rodi.wav", "wibe.wav", "los2.wav"},
     {500, 200, 200, 500, 500, 500},
     {"Good job, you won 350 points on your bet",
      "Oh no,  you got snake eyes  and lose  one hundred points!", ""},
     "You bet 10 on 2",
     750,
     "You won 250 and now have 750 points"},
    {"snake eyes with 60 points left and a bonus die of 3",
     70,
     7,
     10,
     1,
     1,
     Event::kBonus,
     15,
     3,
     {"shdi.wav", "rodi.wav", "harp.wav", "boro.wav", "lobe.wav", "los2.wav", "rodi.wav"},
     {500, 200, 200, 500, 500, 500, 500, 500},
     {"Hold it together Ann, you lost your bet of 10",
      "Oh no,  you got snake eyes  and lose  all  of your points!",
      "Your bonus die rolled 3 for 300 points"},
     "You bet 10 on 7",
     260,
     "You won 190 and now have 260 points"},
};

// Only the last row has an extra die, so it alone exercises Space.
TEST_P(PlayerFixedTotalTest, BoxcarsAndSnakeEyesOnRowTwo) {
  ExpectFirstRoll(kSpaceKey);
}

INSTANTIATE_TEST_SUITE_P(FixedTotals, PlayerFixedTotalTest, ::testing::ValuesIn(kFixedTotals),
                         table::CaseName<SettlementCase>);

}  // namespace
