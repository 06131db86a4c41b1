// The match in the real game, in a pseudo-terminal: the player's rolls as the terminal shows
// them, Page Down at the computer's roll request, whose second code quits like Q, and the
// same dice from the same seed.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/game_e2e.h"

namespace {

// The prompts of the player's and the computer's rolls, all on row 22.
const std::vector<std::string> kRollPrompts = {
    "Enter a number from 2 to 12 to bet on, 13 for odd, 14 for even",
    "Roll the bonus die",
    "Roll the turnover die",
    "Please roll the dice for me",
};

class MatchEndToEnd : public GameEndToEnd {
 protected:
  // From the title, without instructions, to the first bet prompt of a game with `target`.
  void StartGame(const std::string& target) {
    ASSERT_TRUE(Game().WaitForRow(22, "Do you want instructions?")) << Game().Screen();
    Game().Send("n");
    ASSERT_TRUE(Game().WaitForRow(22, "What is your first name?")) << Game().Screen();
    Game().Send("Ann\r");
    ASSERT_TRUE(
        Game().WaitForRow(22, "Enter the number of points required to win from 1000 to 5000:"))
        << Game().Screen();
    EXPECT_EQ(Game().Row(21), "Time to roll Ann, we each begin with 500 points");
    Answer(target + "\r");
    ASSERT_EQ(NextPrompt(kRollPrompts), kRollPrompts[0]) << Game().Screen();
    EXPECT_EQ(Game().Row(21), "Okay Ann, your turn for three rolls, you have 500 points");
  }

  // Bets 10 on 7 at the bet prompt on screen and rolls any extra die with Enter; gives the
  // prompt that follows the roll.
  std::string BetTenOnSeven() {
    Answer("7\r");
    EXPECT_TRUE(Game().WaitForRow(22, "Enter a bet from 10 to 100")) << Game().Screen();
    // The stake is typed one blank after the prompt, where the cursor shows once it is read.
    EXPECT_TRUE(Game().WaitUntil([&] { return Game().CursorVisible(); })) << Game().Screen();
    EXPECT_EQ(Game().CursorAt().column, 28);
    Answer("10\r");
    std::string prompt = NextPrompt(kRollPrompts);
    while (prompt == kRollPrompts[1] || prompt == kRollPrompts[2]) {
      Answer("\r");
      prompt = NextPrompt(kRollPrompts);
    }
    return prompt;
  }
};

// The points a summary line reports, checked against the points before the roll.
int PointsAfter(const std::string& summary, int before) {
  int amount = 0;
  int after = 0;
  if (std::sscanf(summary.c_str(), "You won %d and now have %d points", &amount, &after) == 2) {
    EXPECT_EQ(after, before + amount) << summary;
  } else if (std::sscanf(summary.c_str(), "You lost %d and now have %d points", &amount, &after) ==
             2) {
    EXPECT_EQ(after, before - amount) << summary;
  } else if (std::sscanf(summary.c_str(), "You broke even on this roll and still have %d points",
                         &after) == 1) {
    EXPECT_EQ(after, before) << summary;
  } else {
    ADD_FAILURE() << "not a summary line: " << summary;
  }
  return after;
}

// Whether `text` ends with `end`.
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST_F(MatchEndToEnd, ThePlayersRollsStandOnTheirRowsAndNineNineNineQuits) {
  StartGame("1000");
  int points = 500;
  for (int roll = 0; roll < 2; ++roll) {
    ASSERT_EQ(BetTenOnSeven(), kRollPrompts[0]) << Game().Screen();
    EXPECT_EQ(Game().Row(5 + 2 * roll), "You bet 10 on 7");
    int die1 = 0;
    int die2 = 0;
    int total = 0;
    ASSERT_EQ(std::sscanf(Game().Row(6 + 2 * roll).c_str(), "You rolled %d and %d totaling %d",
                          &die1, &die2, &total),
              3)
        << Game().Screen();
    EXPECT_TRUE(die1 >= 1 && die1 <= 6 && die2 >= 1 && die2 <= 6) << Game().Row(6 + 2 * roll);
    EXPECT_EQ(total, die1 + die2);
    const std::string settlement = Game().Row(1);
    if (total == 7) {
      EXPECT_EQ(settlement.rfind("Good job, you won 50 points on your bet", 0), 0u) << settlement;
    } else {
      EXPECT_TRUE(EndsWith(settlement, ", you lost your bet of 10") ||
                  settlement == "How fortunate, you  won twice your bet on a hot roll" ||
                  settlement == "How nasty, you lost  double your 10 point bet  on a thunder roll")
          << settlement;
    }
    points = PointsAfter(Game().Row(23), points);
    EXPECT_EQ(Game().Row(21), "") << "the first roll cleared the screen";
  }
  Answer("999\r");
  ASSERT_TRUE(Game().WaitForRow(22, "Press escape to exit")) << Game().Screen();
  EXPECT_EQ(Game().Row(12), "We played 0 games");
  EXPECT_EQ(Game().Row(13), "It is a push  Ann, we both won  0");
  Game().Send("\x1b");
  ExpectCleanExit();
}

TEST_F(MatchEndToEnd, PageDownAtTheComputersRollRequestQuitsAsQ) {
  // With a stake of 10 the player can neither be wiped out nor end the game in one turn.
  StartGame("5000");
  std::string prompt;
  for (int roll = 0; roll < 3; ++roll) {
    prompt = BetTenOnSeven();
  }
  ASSERT_EQ(prompt, kRollPrompts[3]) << Game().Screen();
  EXPECT_EQ(Game().Row(20).rfind("My turn Ann, I have ", 0), 0u) << Game().Row(20);
  EXPECT_EQ(Game().Row(21).rfind("I bet ", 0), 0u) << Game().Row(21);
  Game().SendKey(VTERM_KEY_PAGEDOWN);
  ASSERT_TRUE(Game().WaitForRow(22, "Press escape to exit")) << Game().Screen();
  EXPECT_EQ(Game().Row(12), "We played 0 games");
  Game().Send("\x1b");
  ExpectCleanExit();
}

// Two lines pasted at once at the bet prompts, each long enough for its echo to reach row 25:
// ending them scrolls nothing, so the first roll's lines stay on rows 5 and 6 and the second
// roll's come on rows 7 and 8.
TEST_F(MatchEndToEnd, LongLinesPastedAtTheBetPromptsNeverScrollTheScreen) {
  Restart({"--fast", "--seed", "20261220"});
  StartGame("1000");
  ASSERT_EQ(BetTenOnSeven(), kRollPrompts[0]) << Game().Screen();
  const std::string firstBet = Game().Row(5);
  const std::string firstRoll = Game().Row(6);
  ASSERT_EQ(firstBet, "You bet 10 on 7") << Game().Screen();
  Answer("7" + std::string(199, 'x') + "\r" + "10" + std::string(258, 'y') + "\r");
  std::string prompt = NextPrompt(kRollPrompts);
  while (prompt == kRollPrompts[1] || prompt == kRollPrompts[2]) {
    Answer("\r");
    prompt = NextPrompt(kRollPrompts);
  }
  ASSERT_EQ(prompt, kRollPrompts[0]) << Game().Screen();
  EXPECT_EQ(Game().Row(4), "") << Game().Screen();
  EXPECT_EQ(Game().Row(5), firstBet) << Game().Screen();
  EXPECT_EQ(Game().Row(6), firstRoll) << Game().Screen();
  EXPECT_EQ(Game().Row(7), "You bet 10 on 7") << Game().Screen();
  EXPECT_EQ(Game().Row(8).rfind("You rolled ", 0), 0u) << Game().Screen();
  EXPECT_EQ(Game().Row(9), "") << Game().Screen();
  Answer("999\r");
  ASSERT_TRUE(Game().WaitForRow(22, "Press escape to exit")) << Game().Screen();
  Game().Send("\x1b");
  ExpectCleanExit();
}

// Two runs with the same seed and the same keys roll the same dice: their screens after the
// first two rolls are the same, row for row.
TEST_F(MatchEndToEnd, TheSameSeedRollsTheSameDice) {
  std::vector<std::string> screens;
  for (int run = 0; run < 2; ++run) {
    Restart({"--fast", "--seed", "20261220"});
    StartGame("1000");
    for (int roll = 0; roll < 2; ++roll) {
      ASSERT_EQ(BetTenOnSeven(), kRollPrompts[0]) << Game().Screen();
    }
    std::string rows;
    for (int row = 1; row <= 25; ++row) {
      rows += Game().Row(row) + "\n";
    }
    EXPECT_EQ(Game().Row(6).rfind("You rolled ", 0), 0u) << Game().Screen();
    screens.push_back(rows);
    Answer("999\r");
    ASSERT_TRUE(Game().WaitForRow(22, "Press escape to exit")) << Game().Screen();
    Game().Send("\x1b");
    ExpectCleanExit();
  }
  EXPECT_EQ(screens[0], screens[1]);
}

}  // namespace
