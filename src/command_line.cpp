// The command line, read with getopt_long.
#include "command_line.h"

#include <getopt.h>

#include <cstdint>
#include <vector>

const char kUsageText[] =
    "Usage: tumblebet [OPTION]...\n"
    "Bet on the roll of two dice against the computer, in a terminal of at least\n"
    "80 columns and 25 rows.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit\n"
    "      --fast     play at a quicker pace: every pause a quarter as long, and no\n"
    "                 sound cues at all\n"
    "      --mute     play no sound cues, but wait out each one's length, so the\n"
    "                 game keeps its pace\n"
    "      --seed=N   seed the dice with N, a whole number from 0 to 4294967295,\n"
    "                 instead of the time: the same seed and keys roll the same dice\n"
    "\n"
    "Environment:\n"
    "  ESCDELAY       milliseconds a lone Escape waits for the rest of a key's\n"
    "                 sequence, from 10 to 1000 (50 when unset)\n"
    "\n"
    "Report problems on the Tumblebet project's issue tracker.\n";

const char kUsageHint[] = "Try 'tumblebet --help' for more information.\n";

namespace {

// The values getopt_long gives for the long options without a letter: past every character.
constexpr int kFastOption = 256;
constexpr int kMuteOption = 257;
constexpr int kSeedOption = 258;

const option kLongOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"fast", no_argument, nullptr, kFastOption},
    {"mute", no_argument, nullptr, kMuteOption},
    {"seed", required_argument, nullptr, kSeedOption},
    {nullptr, 0, nullptr, 0},
};

// The leading colon has a missing argument reported apart from an unknown option, and no
// message printed by getopt_long itself.
constexpr char kShortOptions[] = ":hV";

CommandLine UsageError(std::string error) {
  CommandLine command;
  command.action = CommandAction::kUsageError;
  command.error = std::move(error);
  return command;
}

// What getopt_long refused, from the option it names: optopt is the refused option's value,
// or 0 for an unknown long option (then the last element it took). A long option given an
// argument it takes none of is refused with its own value (as ':' or '?', depending on the C
// library), and --seed is the one option that can miss its argument.
std::string Refusal(const char* lastTaken) {
  if (optopt == kSeedOption) {
    return "option '--seed' needs a number";
  }
  for (const option& known : kLongOptions) {
    if (known.name != nullptr && known.val == optopt) {
      return std::string("option '--") + known.name + "' takes no argument";
    }
  }
  if (optopt != 0) {
    return std::string("unknown option '-") + static_cast<char>(optopt) + "'";
  }
  return std::string("unknown option '") + lastTaken + "'";
}

}  // namespace

std::optional<std::uint32_t> ParseSeed(const char* text) {
  if (*text == '\0') {
    return std::nullopt;
  }
  std::uint64_t value = 0;
  for (const char* digit = text; *digit != '\0'; ++digit) {
    if (*digit < '0' || *digit > '9') {
      return std::nullopt;
    }
    value = value * 10 + static_cast<std::uint64_t>(*digit - '0');
    if (value > UINT32_MAX) {
      return std::nullopt;
    }
  }
  return static_cast<std::uint32_t>(value);
}

CommandLine ParseCommandLine(int argc, const char* const argv[]) {
  // getopt_long moves the operands behind the options; it reorders this copy of the
  // pointers and never writes to the strings.
  std::vector<char*> arguments;
  for (int index = 0; index < argc; ++index) {
    arguments.push_back(const_cast<char*>(argv[index]));
  }
  arguments.push_back(nullptr);

  CommandLine command;
  opterr = 0;
  optind = 0;  // a fresh scan, in every C library the game is built with
  for (;;) {
    const int found = getopt_long(argc, arguments.data(), kShortOptions, kLongOptions, nullptr);
    switch (found) {
      case -1:
        if (optind < argc) {
          return UsageError(std::string("unexpected argument '") + arguments[optind] + "'");
        }
        return command;
      case 'h':
        command.action = CommandAction::kShowHelp;
        return command;
      case 'V':
        command.action = CommandAction::kShowVersion;
        return command;
      case kFastOption:
        command.options.fast = true;
        break;
      case kMuteOption:
        command.options.mute = true;
        break;
      case kSeedOption:
        command.options.seed = ParseSeed(optarg);
        if (!command.options.seed) {
          return UsageError(std::string("invalid seed '") + optarg +
                            "': give a whole number from 0 to 4294967295");
        }
        break;
      default:
        return UsageError(Refusal(arguments[optind - 1]));
    }
  }
}
