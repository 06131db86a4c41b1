// The fixture of the game's end-to-end tests: the real game started in a pseudo-terminal in
// an empty working folder (no cue files, so no cue holds the game up), answers typed to its
// prompts, and the screen printed whenever a test fails.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "support/pty_session.h"

class GameEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The options of the session SetUp starts, for a fixture to change first (the size of the
  // terminal, say).
  virtual void Configure(pty::SessionOptions&) {}

  pty::Session& Game() { return *game_; }

  // Ends the game under test and starts it afresh in the same folder, with the command line
  // `arguments` and the "NAME=value" entries of `environment`.
  void Restart(const std::vector<std::string>& arguments,
               const std::vector<std::string>& environment = {});

  // Sends what is typed in answer to the prompt on screen; a prompt counts as fresh only
  // when it has been written since.
  void Answer(const std::string& bytes);

  // Waits for a fresh prompt on row 22: one of `prompts` at the row's start, written since
  // the last answer. Gives it, or "" when none came in time.
  std::string NextPrompt(const std::vector<std::string>& prompts,
                         std::chrono::milliseconds timeout = pty::kDefaultTimeout);

  // The game has ended with status 0, left the terminal's settings as they were and the
  // cursor shown.
  void ExpectCleanExit();

 private:
  std::string folder_;
  std::unique_ptr<pty::Session> game_;
  std::size_t answeredAt_ = 0;
};
