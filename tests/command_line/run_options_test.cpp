// What the options change in a whole scripted run, from the command line as main reads and
// applies it: one game to its end, played three times with the same keys and draws, as it
// always is, with --fast and with --mute. Its length is the virtual clock's: every pause as
// the platform was asked to wait it and every cue for the time it held the game.
#include <gtest/gtest.h>

#include <ctime>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "console/console.h"
#include "match/match_loop.h"
#include "match/match_state.h"
#include "run_options.h"
#include "screens/title_screen.h"
#include "support/journal_views.h"
#include "support/scenario.h"

namespace {

using Kind = scripted::Event::Kind;

// How long every cue lasts in these runs, about as long as the game's own.
constexpr int kCueMilliseconds = 400;
// The draws of the game played, the same in every run.
constexpr std::uint32_t kDrawSeed = 20261220;
// Past this many prompts the player quits, so a run always ends.
constexpr int kPatience = 400;

// The last number on the row, as the stake prompt names it ("Enter a bet from 10 to 100 ").
std::string LastNumberOn(const std::string& row) {
  const std::size_t end = row.find_last_of("0123456789") + 1;
  const std::size_t start = row.find_last_not_of("0123456789", end - 1) + 1;
  return row.substr(start, end - start);
}

// The player: no instructions, Ann, a target of 1000, odd at the highest stake allowed, every
// roll made, no second game, and Escape at the end.
std::optional<scripted::Input> Answer(scripted::InputKind wanted, int& prompts) {
  const std::string prompt = scripted::Row(22);
  const bool quit = ++prompts > kPatience;
  auto key = [](int code) { return scripted::Input{scripted::InputKind::kKey, code, ""}; };
  auto line = [](std::string text) {
    return scripted::Input{scripted::InputKind::kLine, 0, std::move(text)};
  };
  auto startsWith = [&](const char* text) { return prompt.rfind(text, 0) == 0; };
  if (wanted == scripted::InputKind::kKey) {
    if (startsWith("Do you want instructions?") || startsWith("Do you want to play again?")) {
      return key('n');
    }
    if (startsWith("Press escape to exit")) {
      return key(kEscapeKey);
    }
    if (startsWith("Please roll the dice for me")) {
      return key(quit ? 'q' : kEnterKey);
    }
    return key(kEnterKey);  // the bonus or turnover die
  }
  if (startsWith("What is your first name?")) {
    return line("Ann");
  }
  if (startsWith("Enter the number of points required to win")) {
    return line("1000");
  }
  if (startsWith("Enter a number from 2 to 12")) {
    return line(quit ? "999" : "13");
  }
  if (startsWith("Enter a bet")) {
    return line(LastNumberOn(prompt));
  }
  return std::nullopt;  // no prompt this player knows: the script ends and the test fails
}

struct PlayedRun {
  std::vector<scripted::Event> journal;
  std::int64_t length = 0;  // virtual milliseconds from the title to the end
};

class RunOptionsTest : public ScenarioTest {
 protected:
  // Plays the run with the command line `arguments` (after the program's name), as main
  // reads and applies it.
  PlayedRun PlayWith(std::vector<std::string> arguments, bool soundHeard = true) {
    scripted::Reset();
    scripted::CuesHeard(soundHeard);
    scripted::ResetDraws();
    scripted::CopyScreens(false);
    scripted::CueLength(kCueMilliseconds);
    scripted::DrawRandomlyWhenEmpty(kDrawSeed);
    int prompts = 0;
    scripted::SupplyInput([&](scripted::InputKind wanted) { return Answer(wanted, prompts); });
    std::vector<const char*> argv = {"tumblebet"};
    for (const std::string& argument : arguments) {
      argv.push_back(argument.c_str());
    }
    argv.push_back(nullptr);
    const CommandLine command = ParseCommandLine(static_cast<int>(argv.size()) - 1, argv.data());
    EXPECT_EQ(command.action, CommandAction::kPlay) << command.error;
    ApplyRunOptions(command.options);
    EXPECT_EQ(PlayToEnd([] {
                MatchState match;
                match.playerName = ShowTitleScreen();
                RunMatch(match);
              }),
              0);
    scripted::SupplyInput(nullptr);
    return PlayedRun{scripted::Journal(), scripted::Now()};
  }
};

// The events that are the game itself, whatever its pace: what was read, drawn, cleared,
// and the end.
journal::Strings GameSteps(const PlayedRun& run) {
  journal::Strings steps;
  for (const scripted::Event& event : run.journal) {
    if (event.kind != Kind::kPause && event.kind != Kind::kCue) {
      steps.push_back(journal::StepName(event) + " = " + std::to_string(event.value));
    }
  }
  return steps;
}

std::vector<int> PausesOf(const PlayedRun& run) {
  std::vector<int> pauses;
  for (const scripted::Event& event : run.journal) {
    if (event.kind == Kind::kPause) {
      pauses.push_back(event.value);
    }
  }
  return pauses;
}

std::vector<const scripted::Event*> CuesOf(const PlayedRun& run) {
  std::vector<const scripted::Event*> cues;
  for (const scripted::Event& event : run.journal) {
    if (event.kind == Kind::kCue) {
      cues.push_back(&event);
    }
  }
  return cues;
}

TEST_F(RunOptionsTest, FastPlaysTheSameGameInAQuarterOfThePausesAndNoCues) {
  const PlayedRun normal = PlayWith({});
  const PlayedRun fast = PlayWith({"--fast"});
  ASSERT_GT(CuesOf(normal).size(), 10u) << "a game with rolls plays cues";
  std::cerr << journal::JournalText();
  EXPECT_EQ(GameSteps(fast), GameSteps(normal));

  const std::vector<int> normalPauses = PausesOf(normal);
  std::vector<int> quarters;
  for (int pause : normalPauses) {
    quarters.push_back(pause / 4);
  }
  EXPECT_EQ(PausesOf(fast), quarters);
  EXPECT_TRUE(CuesOf(fast).empty()) << "a cue was played or waited for";

  EXPECT_GT(fast.length, 0);
  EXPECT_GE(normal.length, 3 * fast.length)
      << "normal " << normal.length << " ms, fast " << fast.length << " ms";
}

// --mute, and a machine where no cue can be heard, keep the pace: every cue is waited out for
// its length, unheard, at the moment it would have played.
TEST_F(RunOptionsTest, MuteAndNoSoundKeepThePaceWithEveryCueWaitedOutUnheard) {
  const PlayedRun normal = PlayWith({});
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    bool soundHeard;
  };
  for (const Case& c : {Case{"--mute", {"--mute"}, true}, Case{"no sound", {}, false},
                        Case{"--mute without sound", {"--mute"}, false}}) {
    SCOPED_TRACE(c.name);
    const PlayedRun muted = PlayWith(c.arguments, c.soundHeard);
    EXPECT_EQ(GameSteps(muted), GameSteps(normal));
    EXPECT_EQ(PausesOf(muted), PausesOf(normal));
    const std::vector<const scripted::Event*> heard = CuesOf(normal);
    const std::vector<const scripted::Event*> waited = CuesOf(muted);
    ASSERT_EQ(waited.size(), heard.size());
    for (std::size_t cue = 0; cue < heard.size(); ++cue) {
      EXPECT_TRUE(heard[cue]->heard);
      EXPECT_FALSE(waited[cue]->heard) << "cue " << cue << " was played: " << waited[cue]->text;
      EXPECT_EQ(waited[cue]->text, heard[cue]->text);
      EXPECT_EQ(waited[cue]->value, kCueMilliseconds);
      EXPECT_EQ(waited[cue]->time, heard[cue]->time);
    }
    EXPECT_EQ(muted.length, normal.length);
  }
}

TEST_F(RunOptionsTest, FastWithMuteIsFast) {
  const PlayedRun fast = PlayWith({"--fast"});
  const PlayedRun both = PlayWith({"--mute", "--fast"});
  EXPECT_EQ(GameSteps(both), GameSteps(fast));
  EXPECT_EQ(PausesOf(both), PausesOf(fast));
  EXPECT_TRUE(CuesOf(both).empty());
}

TEST_F(RunOptionsTest, TheDrawsAreSeededWithTheSeedGivenOrElseTheTime) {
  PlayWith({"--seed", "4294967295"});
  ASSERT_TRUE(scripted::WasSeeded());
  EXPECT_EQ(scripted::LastSeed(), 4294967295u);

  const auto before = static_cast<unsigned>(std::time(nullptr));
  PlayWith({});
  const auto after = static_cast<unsigned>(std::time(nullptr));
  ASSERT_TRUE(scripted::WasSeeded());
  EXPECT_GE(scripted::LastSeed(), before);
  EXPECT_LE(scripted::LastSeed(), after);
}

}  // namespace
