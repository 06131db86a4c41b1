// The entry point: take the arguments, read the command line, take over the console, apply the
// options (pace, cues, the draws' seed), show the title, play. Help, the version and a usage
// error are written before the console is opened, so they leave the terminal as it was.
#include <iostream>
#include <string>
#include <vector>

#include "command_line.h"
#include "console/console.h"
#include "home_address.h"
#include "match/match_loop.h"
#include "match/match_state.h"
#include "run_options.h"
#include "screens/game_version.h"
#include "screens/title_screen.h"

namespace {

constexpr int kUsageErrorStatus = 2;
constexpr int kFailureStatus = 1;

// Ends a run that only printed: 0, or a failure when standard output took nothing of it (a
// full disk, a closed pipe), which must not pass for success.
int EndPrinting() {
  if (!std::cout.flush()) {
    std::cerr << "tumblebet: cannot write to standard output\n";
    return kFailureStatus;
  }
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::vector<std::string> arguments = StartProgram(argc, argv);
  std::vector<const char*> pointers;
  for (const std::string& argument : arguments) {
    pointers.push_back(argument.c_str());
  }
  pointers.push_back(nullptr);
  const CommandLine command = ParseCommandLine(static_cast<int>(arguments.size()), pointers.data());
  switch (command.action) {
    case CommandAction::kShowHelp:
      std::cout << kUsageText << HomeAddressLines();
      return EndPrinting();
    case CommandAction::kShowVersion:
      std::cout << "tumblebet " << kProjectVersion << "\n";
      return EndPrinting();
    case CommandAction::kUsageError:
      std::cerr << "tumblebet: " << command.error << "\n" << kUsageHint;
      return kUsageErrorStatus;
    case CommandAction::kPlay:
      break;
  }
  OpenConsole();
  ApplyRunOptions(command.options);
  MatchState match;
  match.playerName = ShowTitleScreen();
  RunMatch(match);
}
