// The command line: the options a player may give, read the usual way (getopt_long, which
// every platform of the game has), and the texts that describe them. Reading it touches
// nothing else, so every case is a row in a table test, and main reads it before it opens
// the console: help, the version and a usage error leave the terminal untouched.
#pragma once

#include <string>

#include "run_options.h"

enum class CommandAction {
  kPlay,         // start the game with the options read
  kShowHelp,     // -h, --help: kUsageText on standard output, status 0
  kShowVersion,  // -V, --version: "tumblebet " and the version, status 0
  kUsageError,   // anything else: the error and kUsageHint on standard error, status 2
};

struct CommandLine {
  CommandAction action = CommandAction::kPlay;
  RunOptions options;  // kPlay: the options read
  std::string error;   // kUsageError: what is wrong, one line without the program's name
};

// Reads argv[1] to argv[argc - 1] (argv[argc] is a null pointer, as main receives it). The
// first help, version or mistake decides, in the order given; a repeated option counts once,
// the last seed given wins. "--" ends the options, and an operand is a usage error, before or
// after it: the game takes none. Long options may be abbreviated while they stay unique.
CommandLine ParseCommandLine(int argc, const char* const argv[]);

// The seed of --seed N: decimal digits alone, 0 to 4294967295; nothing otherwise.
std::optional<std::uint32_t> ParseSeed(const char* text);

// The whole text of --help, and the line that follows a usage error.
extern const char kUsageText[];
extern const char kUsageHint[];
