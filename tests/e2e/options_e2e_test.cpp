// The command line in the real game, in a pseudo-terminal: help and the version go to
// standard output and a usage error to standard error, all without a single escape sequence
// and with the terminal's settings as they were; ESCDELAY lengthens the wait that tells a
// lone Escape from a key's sequence; --mute waits the cues out without opening the device.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "command_line.h"
#include "home_address.h"
#include "support/case_names.h"
#include "support/game_e2e.h"
#include "support/journal_views.h"
#include "support/pty_session.h"

namespace {

using namespace std::chrono_literals;

// A fresh folder of the test's own, removed with what is in it.
class TempFolder {
 public:
  TempFolder() {
    char path[] = "/tmp/tumblebet-options-XXXXXX";
    if (mkdtemp(path) != nullptr) {
      path_ = path;
    }
  }
  ~TempFolder() {
    for (const std::string& file : files_) {
      unlink(file.c_str());
    }
    rmdir(path_.c_str());
  }
  // A path in the folder, removed with it.
  std::string File(const std::string& name) {
    files_.push_back(path_ + "/" + name);
    return files_.back();
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::vector<std::string> files_;
};

std::string ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

// What the game printed: on the terminal (its standard output, with the terminal's CR
// before each line feed taken out again), on standard error, and how it ended.
struct Printed {
  std::string output;
  std::string errors;
  pty::ExitStatus status;
  bool settingsKept = false;
};

// Runs the game with `arguments` in a terminal, its standard error to a file of its own.
Printed RunGame(const std::vector<std::string>& arguments) {
  TempFolder folder;
  const std::string errors = folder.File("stderr");
  pty::SessionOptions options;
  options.arguments = {"/bin/sh", "-c", "errors=$1; shift; exec \"$0\" \"$@\" 2>\"$errors\"",
                       TUMBLEBET_GAME_PATH, errors};
  options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
  options.workingDirectory = folder.Path();
  pty::Session game(options);
  Printed printed;
  EXPECT_TRUE(game.WaitForExit()) << game.Screen();
  printed.status = game.Status();
  for (char byte : game.Output()) {
    if (byte != '\r') {
      printed.output += byte;
    }
  }
  printed.errors = ReadWhole(errors);
  printed.settingsKept = pty::SameSettings(game.Settings(), game.InitialSettings());
  return printed;
}

struct PrintCase {
  const char* what;
  std::vector<std::string> arguments;
  int status;
  std::string output;
  std::string errors;
};

const std::string kVersionLine = std::string("tumblebet ") + TUMBLEBET_PROJECT_VERSION + "\n";
const std::string kHint = "Try 'tumblebet --help' for more information.\n";

const PrintCase kPrintCases[] = {
    {"--help", {"--help"}, 0, kUsageText + HomeAddressLines(), ""},
    {"-h", {"-h"}, 0, kUsageText + HomeAddressLines(), ""},
    {"--version", {"--version"}, 0, kVersionLine, ""},
    {"-V", {"-V"}, 0, kVersionLine, ""},
    {"an unknown option", {"--slow"}, 2, "", "tumblebet: unknown option '--slow'\n" + kHint},
    {"a bad seed",
     {"--fast", "--seed", "x"},
     2,
     "",
     "tumblebet: invalid seed 'x': give a whole number from 0 to 4294967295\n" + kHint},
    {"an operand", {"--", "name"}, 2, "", "tumblebet: unexpected argument 'name'\n" + kHint},
};

class PrintingEndToEnd : public ::testing::TestWithParam<PrintCase> {};

TEST_P(PrintingEndToEnd, PrintsWithoutTouchingTheTerminal) {
  const PrintCase& c = GetParam();
  const Printed printed = RunGame(c.arguments);
  EXPECT_EQ(pty::Describe(printed.status), "exit status " + std::to_string(c.status));
  EXPECT_EQ(printed.output.find('\x1b'), std::string::npos) << "an escape sequence was sent";
  EXPECT_EQ(printed.output, c.output);
  EXPECT_EQ(printed.errors, c.errors);
  EXPECT_TRUE(printed.settingsKept);
}

INSTANTIATE_TEST_SUITE_P(CommandLines, PrintingEndToEnd, ::testing::ValuesIn(kPrintCases),
                         table::CaseName<PrintCase>);

// Output that takes nothing is a failure, not a success.
TEST(FullOutputEndToEnd, VersionToAFullDeviceFails) {
  pty::SessionOptions options;
  options.arguments = {"/bin/sh", "-c", "exec \"$0\" --version >/dev/full", TUMBLEBET_GAME_PATH};
  pty::Session game(options);
  ASSERT_TRUE(game.WaitForExit()) << game.Screen();
  EXPECT_EQ(pty::Describe(game.Status()), "exit status 1");
  EXPECT_NE(game.Output().find("tumblebet: cannot write to standard output"), std::string::npos)
      << game.Output();
}

using EscapeDelayEndToEnd = GameEndToEnd;

// With ESCDELAY=1000 an Escape whose sequence goes on 200 ms later is still one key, an
// arrow: two refused codes at the instructions question, which then takes the n typed
// after it. With the default wait of 50 ms, that Escape would have led to the farewell.
// (Only a sender held up for longer than the whole second could fail this.)
TEST_F(EscapeDelayEndToEnd, ALongerWaitKeepsASlowSequenceWhole) {
  Restart({"--fast"}, {"ESCDELAY=1000"});
  ASSERT_TRUE(Game().WaitForRow(22, "Do you want instructions?")) << Game().Screen();
  ASSERT_TRUE(Game().WaitForKeyRead()) << Game().Screen();
  Game().Send("\x1b");
  std::this_thread::sleep_for(200ms);
  Game().Send("[An");
  ASSERT_TRUE(Game().WaitUntil([&] {
    return Game().Row(22).rfind("What is your first name?", 0) == 0 ||
           Game().Output().find("So sorry you must leave") != std::string::npos;
  })) << Game().Screen();
  EXPECT_EQ(Game().Row(22), "What is your first name?") << Game().Screen();
}

// --mute with SDL's disk driver, in the build folder where the cue files are: the intro cue
// still holds the game before the target prompt, but the device is never opened, so its file
// is never written. Without --mute the same steps write it.
TEST(MuteEndToEnd, CuesAreWaitedOutWithoutOpeningTheDevice) {
  for (const bool mute : {true, false}) {
    SCOPED_TRACE(mute ? "--mute" : "without --mute");
    TempFolder folder;
    const std::string device = folder.File("device.raw");
    pty::SessionOptions options;
    options.arguments = {TUMBLEBET_GAME_PATH, "--seed", "1"};
    if (mute) {
      options.arguments.push_back("--mute");
    }
    options.workingDirectory = TUMBLEBET_BUILD_DIR;
    options.environment = {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + device};
    options.unsetEnvironment = {"SDL_DISKAUDIODELAY"};
    pty::Session game(options);
    ASSERT_TRUE(game.WaitForRow(22, "Do you want instructions?")) << game.Screen();
    game.Send("n");
    ASSERT_TRUE(game.WaitForRow(22, "What is your first name?")) << game.Screen();
    game.Send("Ann\r");
    ASSERT_TRUE(game.WaitForRow(22, "Enter the number of points required to win")) << game.Screen();
    struct stat status {};
    EXPECT_EQ(stat(device.c_str(), &status) == 0, !mute) << "the device's file at " << device;
  }
}

}  // namespace
