// The fixture of scenario tests: a fresh scripted console and draw source for each test,
// and the screen and journal printed whenever a test fails.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/scripted_console.h"
#include "support/scripted_draws.h"

class ScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs `play`, which must return normally with every scripted input and draw used.
  void Play(const std::function<void()>& play);

  // Runs `play`, which must end the program; gives the exit status (-1 when it did not end).
  int PlayToEnd(const std::function<void()>& play);
};

// A table of scenarios, each row its own test with a fresh console and draws, so that a failing
// row prints the screen and the journal it saw.
template <class Case>
class ScenarioTable : public ScenarioTest, public ::testing::WithParamInterface<Case> {};

// The screen and the journal, for failure messages.
std::string ScenarioReport();
