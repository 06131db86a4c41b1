// The screens in the real game, in a pseudo-terminal: a whole run from the title through one
// game's verdict to the closing summary, and the two ways to the farewell.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "support/pty_session.h"

namespace {

using namespace std::chrono_literals;

// A working folder without cue files, so no cue holds the run up.
std::string EmptyFolder() {
  char folder[] = "/tmp/tumblebet-screens-e2e-XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    throw std::runtime_error("cannot make a working folder");
  }
  return folder;
}

class ScreensEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = EmptyFolder();
    pty::SessionOptions options;
    options.arguments = {TUMBLEBET_GAME_PATH};
    options.workingDirectory = folder_;
    game_ = std::make_unique<pty::Session>(options);
  }
  void TearDown() override {
    if (HasFailure()) {
      std::cerr << game_->Screen();
    }
    game_.reset();
    rmdir(folder_.c_str());
  }

  pty::Session& Game() { return *game_; }

  // The title stands when the instructions question has been written.
  void ExpectTitle() {
    ASSERT_TRUE(Game().WaitForRow(22, "Do you want instructions?  Y or N")) << Game().Screen();
    EXPECT_EQ(Game().Row(7), std::string(33, ' ') + "Tumblebet");
    EXPECT_EQ(Game().Row(9), std::string(35, ' ') + "Version 1.0 for Windows");
    EXPECT_EQ(Game().Row(12), std::string(22, ' ') + "Made by the Tumblebet developers");
    EXPECT_EQ(Game().Row(14),
              std::string(22, ' ') + "Write to us on the Tumblebet project's issue tracker");
    EXPECT_EQ(Game().Row(16).rfind("Tumblebet is free software", 0), 0u) << Game().Row(16);
    EXPECT_FALSE(Game().Row(17).empty());
    EXPECT_EQ(Game().CursorAt().row, 22);
    EXPECT_EQ(Game().CursorAt().column, 36);
  }

  // The game has ended with status 0 and left the terminal's settings as they were.
  void ExpectCleanExit() {
    ASSERT_TRUE(Game().WaitForExit()) << Game().Screen();
    EXPECT_EQ(pty::Describe(Game().Status()), "exit status 0");
    EXPECT_TRUE(pty::SameSettings(Game().Settings(), Game().InitialSettings()))
        << "after: " << pty::DescribeSettings(Game().Settings())
        << "\nbefore: " << pty::DescribeSettings(Game().InitialSettings());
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
    EXPECT_EQ(Game().CursorAt().column, 55);
  }

 private:
  std::string folder_;
  std::unique_ptr<pty::Session> game_;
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
  Game().Send("\x03");
  ExpectFarewell();
  Game().Send("\x1b");
  ExpectCleanExit();
}

// Answers the game's prompts until the closing summary's prompt stands, playing the quickest
// game the rules allow: the target 1000 and every stake the most the player may bet on 2,
// so the game ends soon with a big win or a wipe-out. Each prompt is answered once: only
// when its text has been written again since the last answer.
struct GameRecord {
  std::string verdictRow13;
  std::string verdictRow14;
  bool summaryReached = false;
};

GameRecord PlayQuickGame(pty::Session& game) {
  GameRecord record;
  std::size_t answeredAt = game.Output().size();
  const auto deadline = std::chrono::steady_clock::now() + 10min;
  auto freshPrompt = [&](const std::string& text) {
    return game.Row(22).rfind(text, 0) == 0 &&
           game.Output().find(text, answeredAt) != std::string::npos;
  };
  auto answer = [&](const std::string& bytes) {
    game.Send(bytes);
    answeredAt = game.Output().size();
  };
  while (std::chrono::steady_clock::now() < deadline) {
    std::string prompt;
    const bool seen = game.WaitUntil(
        [&] {
          for (const char* text :
               {"Enter the number of points required to win", "Enter a number from 2 to 12",
                "Enter a bet", "Please roll the dice for me", "Roll the bonus die",
                "Roll the turnover die", "Do you want to play again?", "Press escape to exit"}) {
            if (freshPrompt(text)) {
              prompt = text;
              return true;
            }
          }
          return false;
        },
        60s);
    if (!seen) {
      ADD_FAILURE() << "no prompt came\n" << game.Screen();
      return record;
    }
    if (prompt == "Enter the number of points required to win") {
      answer("1000\r");
    } else if (prompt == "Enter a number from 2 to 12") {
      answer("2\r");
    } else if (prompt == "Enter a bet") {
      // "Enter a bet from 10 to N " or "Enter a bet of N ": the most allowed is the last number.
      const std::string row = game.Row(22);
      const std::size_t last = row.find_last_of(' ', row.find_last_of("0123456789")) + 1;
      answer(row.substr(last) + "\r");
    } else if (prompt == "Do you want to play again?") {
      record.verdictRow13 = game.Row(13);
      record.verdictRow14 = game.Row(14);
      answer("n");
    } else if (prompt == "Press escape to exit") {
      record.summaryReached = true;
      return record;
    } else {
      answer(" ");
    }
  }
  ADD_FAILURE() << "the game did not end in time\n" << game.Screen();
  return record;
}

// The whole run: the pager turned and left with R, a name longer than 14 characters in a
// script of two-byte characters, one game, its verdict, n, and the summary.
TEST_F(ScreensEndToEnd, WholeRunFromTitleToClosingSummary) {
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
  Game().Send(typed + "\r");
  const GameRecord record = PlayQuickGame(Game());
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

}  // namespace
