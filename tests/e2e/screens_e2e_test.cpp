// The screens in the real game, in a pseudo-terminal: a whole run from the title through one
// game's verdict to the closing summary, and the two ways to the farewell.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/case_names.h"
#include "support/game_e2e.h"

namespace {

using namespace std::chrono_literals;
using table::operator<<;

// The version line names the platform the game was built for.
#if defined(__APPLE__)
const std::string kVersionLine = "Version 1.0 for macOS";
#else
const std::string kVersionLine = "Version 1.0 for Linux";
#endif

// What a quick game showed at its verdict, and whether the run reached the summary.
struct GameRecord {
  std::string verdictRow13;
  std::string verdictRow14;
  bool summaryReached = false;
};

class ScreensEndToEnd : public GameEndToEnd {
 protected:
  // The title stands when the instructions question has been written.
  void ExpectTitle() {
    ASSERT_TRUE(Game().WaitForRow(22, "Do you want instructions?  Y or N")) << Game().Screen();
    EXPECT_EQ(Game().Row(7), std::string(33, ' ') + "Tumblebet");
    EXPECT_EQ(Game().Row(9), std::string(35, ' ') + kVersionLine);
    EXPECT_EQ(Game().Row(12), std::string(22, ' ') + "Made by the Tumblebet developers");
    EXPECT_EQ(Game().Row(14),
              std::string(22, ' ') + "Write to us on the Tumblebet project's issue tracker");
    EXPECT_EQ(Game().Row(16).rfind("Tumblebet is free software", 0), 0u) << Game().Row(16);
    EXPECT_FALSE(Game().Row(17).empty());
    // The cursor shows once the question waits for its key, where the question leaves it.
    ASSERT_TRUE(Game().WaitUntil([&] { return Game().CursorVisible(); })) << Game().Screen();
    EXPECT_EQ(Game().CursorAt().row, 22);
    EXPECT_EQ(Game().CursorAt().column, 36);
  }

  // Sends a key that is no Escape and checks the game is still there a moment later: the
  // farewell and the summary ignore such keys, so a wrong end would come at once.
  void ExpectKeyIgnored(const std::string& key) {
    Game().Send(key);
    EXPECT_FALSE(Game().WaitForExit(700ms)) << "the game ended on a key that is no Escape";
  }

  void ExpectFarewell() {
    ASSERT_TRUE(Game().WaitForRow(22, "Press ESCAPE to exit")) << Game().Screen();
    EXPECT_EQ(Game().Row(12),
              std::string(13, ' ') + "So sorry you must leave so soon, come on back for fun");
    EXPECT_EQ(Game().Row(22), std::string(33, ' ') + "Press ESCAPE to exit");
    ASSERT_TRUE(Game().WaitUntil([&] { return Game().CursorVisible(); })) << Game().Screen();
    EXPECT_EQ(Game().CursorAt().column, 55);
  }

  GameRecord PlayQuickGame();
};

TEST_F(ScreensEndToEnd, EscapeAtTheInstructionsQuestionLeavesThroughTheFarewell) {
  ExpectTitle();
  Game().Send("\x1b");
  ExpectFarewell();
  ExpectKeyIgnored("y");
  ExpectKeyIgnored("\r");
  Game().Send("\x1b");
  ExpectCleanExit();
}

// Ctrl+C in the pager is a key that leads to the farewell; it does not interrupt the game.
TEST_F(ScreensEndToEnd, CtrlCInThePagerLeadsToTheFarewell) {
  ExpectTitle();
  Game().Send("Y");
  ASSERT_TRUE(Game().WaitForRow(25, "Press C to continue or R to return to the game"))
      << Game().Screen();
  EXPECT_EQ(Game().Row(1).rfind("Instructions for Tumblebet", 0), 0u) << Game().Row(1);
  EXPECT_EQ(Game().Row(10),
            "Payouts are: 2 and 12 are 35 to 1, 3 and 11 are 17 to 1, 4 and 10 are 11 to 1,");
  EXPECT_EQ(Game().Row(11), "5 and 9 are 8 to 1, 6 and 8 are 6 to 1, and 7 is 5 to 1.");
  EXPECT_FALSE(Game().Row(23).empty());
  EXPECT_EQ(Game().Row(24), "");
  Game().Send("c");
  ASSERT_TRUE(Game().WaitForRow(25, "Press B to back up or R to return to the game"))
      << Game().Screen();
  EXPECT_NE(Game().Row(15).find("December 2026"), std::string::npos) << Game().Screen();
  EXPECT_EQ(Game().Row(16), "");
  ASSERT_TRUE(Game().WaitForKeyRead()) << Game().Screen();
  Game().Send("\x03");
  ExpectFarewell();
  Game().Send("\x1b");
  ExpectCleanExit();
}

// Answers the game's prompts until the closing summary's prompt stands, playing the quickest
// game the rules allow: the target 1000 and every stake the most the player may bet on 2,
// so the game ends soon with a big win or a wipe-out. Each prompt is answered once: only
// when its text has been written again since the last answer, the name typed before it
// among them.
GameRecord ScreensEndToEnd::PlayQuickGame() {
  GameRecord record;
  const auto deadline = std::chrono::steady_clock::now() + 2min;
  while (std::chrono::steady_clock::now() < deadline) {
    const std::string prompt =
        NextPrompt({"Enter the number of points required to win", "Enter a number from 2 to 12",
                    "Enter a bet", "Please roll the dice for me", "Roll the bonus die",
                    "Roll the turnover die", "Do you want to play again?", "Press escape to exit"},
                   60s);
    if (prompt.empty()) {
      ADD_FAILURE() << "no prompt came\n" << Game().Screen();
      return record;
    }
    if (prompt == "Enter the number of points required to win") {
      Answer("1000\r");
    } else if (prompt == "Enter a number from 2 to 12") {
      Answer("2\r");
    } else if (prompt == "Enter a bet") {
      // "Enter a bet from 10 to N " or "Enter a bet of N ": the most allowed is the last number.
      const std::string row = Game().Row(22);
      const std::size_t last = row.find_last_of(' ', row.find_last_of("0123456789")) + 1;
      Answer(row.substr(last) + "\r");
    } else if (prompt == "Do you want to play again?") {
      record.verdictRow13 = Game().Row(13);
      record.verdictRow14 = Game().Row(14);
      Answer("n");
    } else if (prompt == "Press escape to exit") {
      record.summaryReached = true;
      return record;
    } else {
      Answer(" ");
    }
  }
  ADD_FAILURE() << "the game did not end in time\n" << Game().Screen();
  return record;
}

// The whole run: the pager turned and left with R, a name longer than 14 characters in a
// script of two-byte characters, one game, its verdict, n, and the summary. At the game's own
// pace, with dice seeded so that every run plays the same game and takes the same time: with
// this seed the player is wiped out within two cycles, some 20 seconds after the start.
TEST_F(ScreensEndToEnd, WholeRunFromTitleToClosingSummary) {
  Restart({"--seed", "49"});
  ExpectTitle();
  Game().Send("y");
  ASSERT_TRUE(Game().WaitForRow(25, "Press C to continue")) << Game().Screen();
  Game().Send("C");
  ASSERT_TRUE(Game().WaitForRow(25, "Press B to back up")) << Game().Screen();
  Game().Send("b");
  ASSERT_TRUE(Game().WaitForRow(25, "Press C to continue")) << Game().Screen();
  Game().Send("r");
  ASSERT_TRUE(Game().WaitForRow(22, "What is your first name?")) << Game().Screen();
  for (int row = 1; row <= 25; ++row) {
    if (row != 9 && row != 22) {
      EXPECT_EQ(Game().Row(row), "") << "row " << row;
    }
  }
  EXPECT_EQ(Game().Row(9), std::string(33, ' ') + "Tumblebet");

  const std::string typed = "Ελένη Παπαδοπούλου";
  const std::string kept = "Ελένη Παπαδοπο";  // the first 14 characters, the space among them
  Answer(typed + "\r");
  const GameRecord record = PlayQuickGame();
  ASSERT_TRUE(record.summaryReached);

  const bool won = record.verdictRow13.rfind("Congratulations " + kept + ", you beat me ", 0) == 0;
  const bool lost =
      record.verdictRow13.rfind("Hehehehehehehehehehehehehehehe, too bad " + kept + ", I beat you ",
                                0) == 0;
  const bool tied = record.verdictRow13.rfind("Incredible " + kept + ", we tie with ", 0) == 0;
  EXPECT_TRUE(won || lost || tied) << record.verdictRow13;
  if (lost) {
    EXPECT_EQ(record.verdictRow14.rfind("Better luck next time", 0), 0u) << record.verdictRow14;
  }

  EXPECT_EQ(Game().Row(12), "We played one game");
  const std::string breakdown = won ? "Nice job " + kept + ", you won 1 and I won  0"
                                : lost
                                    ? "I beat you this time " + kept + ", I  won 1 and you won  0"
                                    : "It is a push  " + kept + ", we both won  0";
  EXPECT_EQ(Game().Row(13), breakdown);
  EXPECT_FALSE(Game().Row(16).empty());
  EXPECT_FALSE(Game().Row(17).empty());
  EXPECT_EQ(Game().Row(21), "Tumblebet " + kept);
  EXPECT_EQ(Game().Row(22), "Press escape to exit");
  ExpectKeyIgnored("n");
  Game().Send("\x1b");
  ExpectCleanExit();
}

struct NameCase {
  const char* what;
  std::string typed;
  std::string kept;
};

const NameCase kNameCases[] = {
    // Fourteen wide characters would take 28 columns: seven fill the name's 14.
    {"FourteenWideCharacters", "山田太郎花子次郎三郎四郎五郎", "山田太郎花子次"},
    // A right-to-left override and a right-to-left mark would reorder what the terminal shows.
    {"BidirectionalControls",
     "\u202E"
     "Ann\u202C \u200F"
     "Bo\u2066b\u2069",
     "Ann Bob"},
};

class NameEndToEnd : public ScreensEndToEnd, public ::testing::WithParamInterface<NameCase> {};

// The name keeps to its room through a whole game: the verdict and the summary stay on their
// rows, and nothing the name was typed with that the screen would not show reaches the terminal.
TEST_P(NameEndToEnd, TheNameFitsItsRoomThroughTheVerdict) {
  Restart({"--fast", "--seed", "7"});
  ASSERT_TRUE(Game().WaitForRow(22, "Do you want instructions?")) << Game().Screen();
  Game().Send("n");
  ASSERT_TRUE(Game().WaitForRow(22, "What is your first name?")) << Game().Screen();
  Answer(GetParam().typed + "\r");
  const GameRecord record = PlayQuickGame();
  ASSERT_TRUE(record.summaryReached);
  const std::string& kept = GetParam().kept;
  const std::vector<std::string> verdicts = {
      "Congratulations " + kept + ", you beat me ",
      "Hehehehehehehehehehehehehehehe, too bad " + kept + ", I beat you ",
      "Incredible " + kept + ", we tie with ",
  };
  const std::vector<std::string> seconds = {"", "Better luck next time",
                                            "But I will get you next time"};
  bool found = false;
  for (std::size_t i = 0; i < verdicts.size(); ++i) {
    if (record.verdictRow13.rfind(verdicts[i], 0) == 0) {
      found = true;
      EXPECT_EQ(record.verdictRow14, seconds[i]) << "the verdict's second line, on its own row";
    }
  }
  EXPECT_TRUE(found) << record.verdictRow13;
  EXPECT_EQ(Game().Row(21), "Tumblebet " + kept);
  for (const char* control : {"\u202E", "\u202C", "\u200F", "\u2066", "\u2069"}) {
    EXPECT_EQ(Game().Output().find(control), std::string::npos) << "a format control was sent";
  }
  Game().Send("\x1b");
  ExpectCleanExit();
}

INSTANTIATE_TEST_SUITE_P(Names, NameEndToEnd, ::testing::ValuesIn(kNameCases),
                         table::CaseName<NameCase>);

}  // namespace
