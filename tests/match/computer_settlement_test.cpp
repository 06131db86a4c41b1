// The settlement of the computer's roll against the scripted console: each way its bet is
// settled, with its texts, cues and pauses, boxcars, snake eyes and the extra die.
#include <string>
#include <vector>

#include "match_scenario.h"
#include "support/case_names.h"

namespace {

using namespace match_test;
using table::operator<<;

// One roll of the computer, from the points it starts with to the screen, cues, pauses and points
// it leaves. The stake is not a field of its own; it shows in `wagerLine`: 70 on 7 from 500
// points, but 10 on 7 from 70.
struct SettlementCase {
  const char* what;
  std::int32_t computerPoints;
  // The bet number, with 13 for odd and 14 for even as in the bet rules' tests.
  int drawnBet;
  int die1;
  int die2;
  Event event;
  // A won bet and a hot roll draw no lament. In this table the even draws give a lament that names
  // the player, the odd ones a lament that does not.
  int lament;    // the lament's draw, or -1 for none
  // A bonus pip is worth 100 points to the computer; a turnover pip moves 50 from the computer to
  // the player, so a 6 takes 300.
  int eventDie;  // the bonus or turnover die, or 0 for none
  // The roll's own cues; the test adds those of leaving the game when the turn goes on.
  Strings cues;
  std::vector<int> pauses;  // from the bookkeeping's to the summary line's
  // Row 1 tells how the bet went, row 2 boxcars, snake eyes, a thunder roll after a win or the
  // remark on a turnover, and row 3 the extra die.
  Strings outcomeRows;      // rows 1 to 3
  std::string wagerLine;
  std::int32_t pointsAfter;
  // 500 except after a turnover, where the player gains what the computer gives up.
  std::int32_t playerAfter;
  // Gives the net change of the whole roll, not of the bet alone: a win of 350 less a thunder
  // roll's 140 reads as 210 won.
  std::string summary;
  // True for a computer left at 0, or at the target with the player behind; the points are judged
  // after the extra die.
  bool turnEnds;
};

// Snake eyes cost 100 on top of the lost stake, and the points are held at 0 only after the extra
// die. From 70 points with a stake of 10 the sum is 70 - 10 - 100 = -40, shown as 0; with a bonus
// die of 3 it is -40 + 300 = 260, where stopping at 0 first would give 300. On a lost bet a hot
// roll replaces the loss with a win of twice the stake, 500 + 140 = 640, and a thunder roll
// doubles the loss, 500 - 140 = 360.
const SettlementCase kSettlements[] = {
    {"won bet",
     500,
     7,
     3,
     4,
     Event::kNone,
     -1,
     0,
     {"shdi.wav", "rodi.wav", "wibe.wav"},
     {500, 1000, 200, 500, 500},
     {"Yay yippey, I  won 350 points on my bet", "", ""},
     "I bet 70 on 7",
     850,
     500,
     "I won 350 and now have 850 points",
     false},
    {"won bet with a thunder roll",
     500,
     7,
     3,
     4,
     Event::kThunder,
     -1,
     0,
     {"shdi.wav", "rodi.wav", "thun.wav", "thro.wav", "wibe.wav"},
     {500, 1000, 200, 500, 500},
     {"Yay yippey, I  won 350 points on my bet",
      "But darn it, I  lost twice my bet of 70 points on   a thunder roll", ""},
     "I bet 70 on 7",
     710,
     500,
     "I won 210 and now have 710 points",
     false},
    {"plain lost bet, lament with the name",
     500,
     7,
     1,
     2,
     Event::kNone,
     6,
     0,
     {"shdi.wav", "rodi.wav", "lobe.wav"},
     {500, 1000, 200, 500, 500, 500},
     {"Shucks Ann, I lost 70 points on my  bet", "", ""},
     "I bet 70 on 7",
     430,
     500,
     "I lost 70 and now have 430 points",
     false},
    {"plain lost bet on odd, lament without the name",
     500,
     13,
     2,
     2,
     Event::kNone,
     1,
     0,
     {"shdi.wav", "rodi.wav", "lobe.wav"},
     {500, 1000, 200, 500, 500, 500},
     {"No way, I lost 100 points on my  bet", "", ""},
     "I bet 100 on odd",
     400,
     500,
     "I lost 100 and now have 400 points",
     false},
    {"lost bet with a hot roll, no lament",
     500,
     7,
     1,
     2,
     Event::kHot,
     -1,
     0,
     {"shdi.wav", "rodi.wav", "mali.wav", "horo.wav", "lobe.wav"},
     {500, 1000, 200, 500, 500},
     {"What luck, I   win  twice my bet due to  a hot roll", "", ""},
     "I bet 70 on 7",
     640,
     500,
     "I won 140 and now have 640 points",
     false},
    {"lost bet with a thunder roll opens with a lament",
     500,
     7,
     1,
     2,
     Event::kThunder,
     14,
     0,
     {"shdi.wav", "rodi.wav", "thun.wav", "thro.wav", "lobe.wav"},
     {500, 1000, 200, 500, 500, 500},
     {"I know you loaded those dice Ann, I  lose twice my 70 points on a thunder roll", "", ""},
     "I bet 70 on 7",
     360,
     500,
     "I lost 140 and now have 360 points",
     false},
    {"lost bet on even with a thunder roll, lament without the name",
     500,
     14,
     1,
     2,
     Event::kThunder,
     3,
     0,
     {"shdi.wav", "rodi.wav", "thun.wav", "thro.wav", "lobe.wav"},
     {500, 1000, 200, 500, 500, 500},
     {"What a nightmare, I  lose twice my 100 points on a thunder roll", "", ""},
     "I bet 100 on even",
     300,
     500,
     "I lost 200 and now have 300 points",
     false},
    {"snake eyes with 100 points or more",
     500,
     7,
     1,
     1,
     Event::kNone,
     9,
     0,
     {"shdi.wav", "rodi.wav", "lobe.wav", "los2.wav"},
     {500, 1000, 200, 200, 500, 500, 500, 200, 500},
     {"What a scam, I lost 70 points on my  bet",
      "No way, oh man,   I  got snake eyes  and lose  one hundred points!", ""},
     "I bet 70 on 7",
     330,
     500,
     "I lost 170 and now have 330 points",
     false},
    {"snake eyes with 60 points left ends the turn at 0",
     70,
     7,
     1,
     1,
     Event::kNone,
     11,
     0,
     {"shdi.wav", "rodi.wav", "lobe.wav", "los2.wav"},
     {500, 1000, 200, 200, 500, 500, 500, 200, 500},
     {"How could I lose that one, I lost 10 points on my  bet",
      "No way, oh man,   I  got snake eyes  and lose  all of my  points!", ""},
     "I bet 10 on 7",
     0,
     500,
     "I lost 70 and now have 0 points",
     true},
    {"snake eyes with 60 points left and a bonus die of 3: the clamp comes after the die",
     70,
     7,
     1,
     1,
     Event::kBonus,
     4,
     3,
     {"shdi.wav", "rodi.wav", "harp.wav", "boro.wav", "lobe.wav", "los2.wav", "rodi.wav"},
     {500, 1000, 200, 200, 500, 500, 500, 200, 500, 500},
     {"I cannot believe it Ann, I lost 10 points on my  bet",
      "No way, oh man,   I  got snake eyes  and lose  all of my  points!",
      "My bonus die rolled 3 for 300 points"},
     "I bet 10 on 7",
     260,
     500,
     "I won 190 and now have 260 points",
     false},
    {"starting its turn past the target, it still makes its first roll",
     1100,
     13,
     1,
     2,
     Event::kNoneAfterTurnoverDraw,
     -1,
     0,
     {"shdi.wav", "rodi.wav", "wibe.wav"},
     {500, 1000, 200, 500, 500},
     {"Yay yippey, I  won 100 points on my bet", "", ""},
     "I bet 100 on odd",
     1200,
     500,
     "I won 100 and now have 1200 points",
     true},
    {"boxcars reaching the target ends the turn",
     500,
     12,
     6,
     6,
     Event::kNone,
     -1,
     0,
     {"shdi.wav", "rodi.wav", "wibe.wav", "wi12.wav"},
     {500, 1000, 200, 200, 500, 500, 500},
     {"Yay yippey, I  won 700 points on my bet",
      "Alright, yeah yeah hehehehehehehe, I  got boxcars for 200 points!", ""},
     "I bet 20 on 12",
     1400,
     500,
     "I won 900 and now have 1400 points",
     true},
    {"bonus die",
     500,
     13,
     2,
     3,
     Event::kBonus,
     -1,
     2,
     {"shdi.wav", "rodi.wav", "harp.wav", "boro.wav", "wibe.wav", "rodi.wav"},
     {500, 1000, 200, 500, 500, 500},
     {"Yay yippey, I  won 100 points on my bet", "", "My bonus die rolled 2 for 200 points"},
     "I bet 100 on odd",
     800,
     500,
     "I won 300 and now have 800 points",
     false},
    {"turnover die goes to the player",
     700,
     9,
     3,
     4,
     Event::kTurnover,
     12,
     6,
     {"shdi.wav", "rodi.wav", "gasp.wav", "turo.wav", "lobe.wav", "rodi.wav"},
     {500, 1000, 200, 500, 500, 500, 500},
     {"You rigged this game Ann, I lost 50 points on my  bet",
      "You really got me on that one Ann, but I will get you back",
      "My turnover  die rolled 6 for a turnover to you of 300 points"},
     "I bet 50 on 9",
     350,
     800,
     "I lost 350 and now have 350 points",
     false},
};

using ComputerSettlementTest = MatchTable<SettlementCase>;

TEST_P(ComputerSettlementTest, EachSettlementWithItsTextsCuesAndPauses) {
  const SettlementCase& c = GetParam();
  // Has to be set before the play, since the stake depends on these points.
  match.computerPoints = c.computerPoints;
  // Space rolls the dice and Enter the extra die, the other way round from the turns' tests.
  ExpectComputerRoll(
      {c.drawnBet, c.die1, c.die2, c.event, c.lament, c.eventDie, kSpaceKey, kEnterKey});
  const Strings screen = PlayComputersFirstRoll(c.turnEnds);
  EXPECT_EQ(Rows(screen, 1, 3), c.outcomeRows) << c.what;
  EXPECT_EQ(Trimmed(screen, 5), c.wagerLine) << c.what;
  // Built from the dice, so the table needs no roll line of its own.
  EXPECT_EQ(Trimmed(screen, 6), RollLine("I rolled ", c.die1, c.die2)) << c.what;
  EXPECT_EQ(Trimmed(screen, 23), c.summary) << c.what;
  EXPECT_EQ(match.computerPoints, c.pointsAfter) << c.what;
  EXPECT_EQ(match.playerPoints, c.playerAfter) << c.what;
  // Two pauses come before the bookkeeping's in each case. For the plain won bet the full list is
  // 2 + 5 + 4 = 11 pauses.
  std::vector<int> pauses = {500, 500};
  pauses.insert(pauses.end(), c.pauses.begin(), c.pauses.end());
  Strings cues = c.cues;
  // If the turn goes on, the play is stopped by leaving the game, which adds four pauses and the
  // quit and exit cues. A turn that ends has no such tail, so one that ends or goes on against
  // `turnEnds` fails here.
  if (!c.turnEnds) {
    pauses.insert(pauses.end(), {500, 500, 500, 3000});
    cues = Then(cues, {"quit.wav", "exit.wav"});
  }
  EXPECT_EQ(scripted::Pauses(), pauses) << c.what;
  EXPECT_EQ(scripted::Cues(), cues) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Settlements, ComputerSettlementTest, ::testing::ValuesIn(kSettlements),
                         table::CaseName<SettlementCase>);

}  // namespace
