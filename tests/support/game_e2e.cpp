// The fixture of the game's end-to-end tests.
#include "support/game_e2e.h"

#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <stdexcept>

// Each test gets a fresh folder under /tmp and a game started in it; SetUp makes the first start
// through Restart, so both take the same path. Answer notes how much output had been read when
// something was typed, and NextPrompt accepts a prompt only if it stands on row 22 and its text
// was also read past that mark. TearDown prints a failed test's screen before it drops the
// session, which holds that screen.
void GameEndToEnd::SetUp() {
  char folder[] = "/tmp/tumblebet-e2e-XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    throw std::runtime_error("cannot make a working folder");
  }
  folder_ = folder;
  Restart({});
}

void GameEndToEnd::Restart(const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment) {
  // The old session goes first, which kills and reaps its child, so two games never run in the
  // folder at once.
  game_.reset();
  pty::SessionOptions options;
  options.arguments = {TUMBLEBET_GAME_PATH};
  options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
  options.environment = environment;
  options.workingDirectory = folder_;
  Configure(options);
  game_ = std::make_unique<pty::Session>(options);
  answeredAt_ = 0;
}

void GameEndToEnd::TearDown() {
  if (HasFailure() && game_) {
    std::cerr << game_->Screen();
  }
  game_.reset();
  rmdir(folder_.c_str());
}

void GameEndToEnd::Answer(const std::string& bytes) {
  Game().Send(bytes);
  answeredAt_ = Game().Output().size();
}

std::string GameEndToEnd::NextPrompt(const std::vector<std::string>& prompts,
                                     std::chrono::milliseconds timeout) {
  std::string prompt;
  Game().WaitUntil(
      [&] {
        for (const std::string& text : prompts) {
          // Row 22 alone may still show the prompt already answered, and the output alone may hold
          // one since erased, so both are checked.
          if (Game().Row(22).rfind(text, 0) == 0 &&
              Game().Output().find(text, answeredAt_) != std::string::npos) {
            prompt = text;
            return true;
          }
        }
        return false;
      },
      timeout);
  return prompt;
}

void GameEndToEnd::ExpectCleanExit() {
  ASSERT_TRUE(Game().WaitForExit()) << Game().Screen();
  EXPECT_EQ(pty::Describe(Game().Status()), "exit status 0");
  EXPECT_TRUE(pty::SameSettings(Game().Settings(), Game().InitialSettings()))
      << "after: " << pty::DescribeSettings(Game().Settings())
      << "\nbefore: " << pty::DescribeSettings(Game().InitialSettings());
  EXPECT_TRUE(pty::EndsShowingTheCursor(Game().Output())) << "the cursor is left hidden";
}
