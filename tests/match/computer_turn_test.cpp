// The computer's turn against the scripted console: the order of one roll's steps, the
// roll request and its keys, and each way its bet is settled.
#include <iostream>
#include <string>
#include <vector>

#include "match/computer_turn.h"
#include "match_scenario.h"

namespace {

using namespace match_test;

class ComputerTurnTest : public MatchScenario {
 protected:
  // Plays the turn through its first roll and gives the screen as that roll left it: the turn
  // ends by itself when its continuation rule says so, otherwise the player quits at the
  // next roll request, after the computer has drawn its next wager.
  Strings PlayFirstRoll(bool turnEnds) {
    return PlayThroughFirstRoll([&] { PlayComputerTurn(match, wager); }, turnEnds,
                                [] {
                                  ExpectDrawnBet(7);
                                  QuitAtRollRequest();
                                });
  }
};

TEST_F(ComputerTurnTest, ARollRunsItsStepsInOrderWithTheEventCuesBeforeTheClearing) {
  // What the player's turn and the announcement left on screen.
  MoveCursor(1, 5);
  std::cout << "You bet 10 on 7";
  MoveCursor(1, 20);
  std::cout << "My turn Ann, I have 500 points";
  MoveCursor(1, 23);
  std::cout << "You won 50 and now have 550 points";
  ExpectDrawnBet(7);
  scripted::Key(kEnterKey);
  ExpectDice(3, 4);
  ExpectEvent(Event::kHot);
  const Strings screen = PlayFirstRoll(false);

  const Strings roll = {
      "pause 500", "draw 13",    "pause 500", "key 13",       "cue shdi.wav", "cue rodi.wav",
      "draw 6",    "draw 6",     "draw 10",   "cue mali.wav", "cue horo.wav", "clear",
      "pause 500", "pause 1000", "pause 200", "cue wibe.wav", "pause 500",    "pause 500",
      "pause 500", "draw 13",    "pause 500", "key 113",      "cue quit.wav",
  };
  const Strings steps = Steps();
  ASSERT_GE(steps.size(), roll.size());
  EXPECT_EQ(Strings(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(roll.size())), roll);

  // The roll request stands over the player's last roll and the announcement.
  const Strings atRequest = ScreensAtInputs()[0];
  EXPECT_EQ(Trimmed(atRequest, 5), "You bet 10 on 7");
  EXPECT_EQ(Trimmed(atRequest, 20), "My turn Ann, I have 500 points");
  EXPECT_EQ(Trimmed(atRequest, 21), "I bet 70 on 7");
  EXPECT_EQ(Trimmed(atRequest, 22), "Please roll the dice for me");
  EXPECT_EQ(Trimmed(atRequest, 23), "You won 50 and now have 550 points");

  const Strings expected = {
      "Yay yippey, I  won 350 points on my bet",
      "I also won twice my bet on a hot roll",
      "",
      "",
      "I bet 70 on 7",
      "I rolled 3 and 4 totaling 7",
  };
  EXPECT_EQ(Rows(screen, 1, 6), expected);
  EXPECT_EQ(Rows(screen, 7, 20), Strings(14, ""));
  EXPECT_EQ(Trimmed(screen, 21), "I bet 70 on 7") << "the next roll's wager";
  EXPECT_EQ(Trimmed(screen, 23), "I won 490 and now have 990 points");
  EXPECT_EQ(match.computerPoints, 990);
  EXPECT_EQ(wager.betNumber, 7);
  EXPECT_EQ(wager.stake, 70);
}

struct SettlementCase {
  const char* what;
  std::int32_t computerPoints;
  int drawnBet;
  int die1;
  int die2;
  Event event;
  int lament;    // the lament's draw, or -1 for none
  int eventDie;  // the bonus or turnover die, or 0 for none
  Strings cues;
  std::vector<int> pauses;  // from the bookkeeping's to the summary line's
  Strings outcomeRows;      // rows 1 to 3
  std::string wagerLine;
  std::int32_t pointsAfter;
  std::int32_t playerAfter;
  std::string summary;
  bool turnEnds;
};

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
     0,
     6,
     {"shdi.wav", "rodi.wav", "gasp.wav", "turo.wav", "lobe.wav", "rodi.wav"},
     {500, 1000, 200, 500, 500, 500, 500},
     {"Darn it Ann, I lost 50 points on my  bet",
      "You really got me on that one Ann, but I will get you back",
      "My turnover  die rolled 6 for a turnover to you of 300 points"},
     "I bet 50 on 9",
     350,
     800,
     "I lost 350 and now have 350 points",
     false},
};

TEST_F(ComputerTurnTest, EachSettlementWithItsTextsCuesAndPauses) {
  for (const SettlementCase& c : kSettlements) {
    scripted::Reset();
    scripted::ResetDraws();
    match.computerPoints = c.computerPoints;
    match.playerPoints = 500;
    ExpectDrawnBet(c.drawnBet);
    scripted::Key(kSpaceKey);
    ExpectDice(c.die1, c.die2);
    ExpectEvent(c.event);
    if (c.lament >= 0) {
      ExpectLament(c.lament);
    }
    if (c.eventDie > 0) {
      ExpectEventDie(c.eventDie);
      scripted::Key(kEnterKey);
    }
    const Strings screen = PlayFirstRoll(c.turnEnds);
    EXPECT_EQ(Rows(screen, 1, 3), c.outcomeRows) << c.what;
    EXPECT_EQ(Trimmed(screen, 5), c.wagerLine) << c.what;
    EXPECT_EQ(Trimmed(screen, 6), "I rolled " + std::to_string(c.die1) + " and " +
                                      std::to_string(c.die2) + " totaling " +
                                      std::to_string(c.die1 + c.die2))
        << c.what;
    EXPECT_EQ(Trimmed(screen, 23), c.summary) << c.what;
    EXPECT_EQ(match.computerPoints, c.pointsAfter) << c.what;
    EXPECT_EQ(match.playerPoints, c.playerAfter) << c.what;
    std::vector<int> pauses = {500, 500};
    pauses.insert(pauses.end(), c.pauses.begin(), c.pauses.end());
    Strings cues = c.cues;
    if (!c.turnEnds) {
      pauses.insert(pauses.end(), {500, 500, 500, 3000});
      cues = Then(cues, {"quit.wav", "exit.wav"});
    }
    EXPECT_EQ(scripted::Pauses(), pauses) << c.what;
    EXPECT_EQ(scripted::Cues(), cues) << c.what;
  }
}

struct QuitCase {
  const char* what;
  std::vector<int> keys;
};

const QuitCase kQuits[] = {
    {"q", {'q'}},
    {"Q", {'Q'}},
    {"Escape", {kEscapeKey}},
    {"Page Down, whose second code is that of Q", {224, 81}},
};

TEST_F(ComputerTurnTest, QuitKeysAtTheRollRequestEndTheRunWithTheTalliesAsTheyStand) {
  for (const QuitCase& c : kQuits) {
    scripted::Reset();
    scripted::ResetDraws();
    match.gamesPlayed = 2;
    match.playerWins = 2;
    match.computerWins = 0;
    ExpectDrawnBet(13);
    for (int key : c.keys) {
      scripted::Key(key);
    }
    scripted::Key(kEscapeKey);
    EXPECT_EQ(PlayToEnd([&] { PlayComputerTurn(match, wager); }), 0) << c.what;
    EXPECT_EQ(scripted::Cues(), (Strings{"quit.wav", "exit.wav"})) << c.what;
    EXPECT_EQ(scripted::Row(12), "We played 2 games") << c.what;
    EXPECT_EQ(scripted::Row(13), "Nice job Ann, you won 2 and I won  0") << c.what;
    EXPECT_EQ(match.computerPoints, 500) << c.what;
  }
}

TEST_F(ComputerTurnTest, AnyOtherKeyBringsTheRollRequestBackAfterAPause) {
  ExpectDrawnBet(13);
  // A letter, both codes of F1, y, Ctrl+C, then Enter rolls.
  scripted::Keys({'x', 0, 59, 'y', kBreakKey, kEnterKey});
  ExpectDice(1, 2);
  ExpectEvent(Event::kNone);
  const Strings screen = PlayFirstRoll(false);
  const std::vector<Strings> screens = ScreensAtInputs();
  ASSERT_EQ(screens.size(), 6u + 2u);
  for (std::size_t key = 0; key < 6; ++key) {
    EXPECT_EQ(Trimmed(screens[key], 21), "I bet 100 on odd") << "key " << key;
    EXPECT_EQ(Trimmed(screens[key], 22), "Please roll the dice for me") << "key " << key;
  }
  const Strings request = {"pause 500", "draw 13",   "pause 500", "key 120",   "pause 500",
                           "key 0",     "pause 500", "key 59",    "pause 500", "key 121",
                           "pause 500", "key 3",     "pause 500", "key 13",    "cue shdi.wav"};
  const Strings steps = Steps();
  ASSERT_GE(steps.size(), request.size());
  EXPECT_EQ(Strings(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(request.size())),
            request);
  EXPECT_EQ(Trimmed(screen, 1), "Yay yippey, I  won 100 points on my bet");
}

}  // namespace
