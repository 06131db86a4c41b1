// The scenario fixture.
#include "support/scenario.h"

#include <iostream>

#include "support/journal_views.h"

namespace {

// Runs `play`, turning the scripted sources' errors into test failures. True when the
// program ended, with its status in `status`.
bool RunScripted(const std::function<void()>& play, int& status) {
  try {
    play();
  } catch (const scripted::ProgramEnded& ended) {
    status = ended.status;
    return true;
  } catch (const scripted::ScriptError& error) {
    ADD_FAILURE() << "script: " << error.what();
  } catch (const scripted::DrawError& error) {
    ADD_FAILURE() << "draws: " << error.what();
  }
  // Reached after a normal return and also after a reported script or draw error. So Play still
  // makes its leftover checks after such an error, and PlayToEnd adds "the program did not end" to
  // it.
  return false;
}

}  // namespace

void ScenarioTest::SetUp() {
  // Both sources are process-wide statics, so whatever one test left queued or journaled would
  // otherwise reach the next.
  scripted::Reset();
  scripted::ResetDraws();
}

void ScenarioTest::TearDown() {
  // The screen and journal still hold this test's run here, since nothing clears them before the
  // next reset.
  if (HasFailure()) {
    std::cerr << ScenarioReport();
  }
}

void ScenarioTest::Play(const std::function<void()>& play) {
  int status = 0;
  if (RunScripted(play, status)) {
    ADD_FAILURE() << "the program ended with status " << status << " where it should go on";
  }
  EXPECT_EQ(scripted::InputsLeft(), 0u) << "scripted input left unread";
  EXPECT_EQ(scripted::DrawsLeft(), 0u) << "expected draws left undrawn";
}

int ScenarioTest::PlayToEnd(const std::function<void()>& play) {
  int status = -1;
  if (!RunScripted(play, status)) {
    ADD_FAILURE() << "the program did not end";
    // Leaves before the leftover checks: a run cut short naturally has input and draws unused.
    return -1;
  }
  EXPECT_EQ(scripted::InputsLeft(), 0u) << "scripted input left unread";
  EXPECT_EQ(scripted::DrawsLeft(), 0u) << "expected draws left undrawn";
  return status;
}

std::string ScenarioReport() {
  return "Screen:\n" + scripted::ScreenDump() + "Journal:\n" + journal::JournalText();
}
