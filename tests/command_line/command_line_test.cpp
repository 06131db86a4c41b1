// The command line, read into what the run is asked to do: every option, their mistakes,
// "--", operands, combinations and repeats. The cases run one after another in one process,
// so each also shows that a reading starts afresh after the one before, however that ended.
#include "command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_names.h"

namespace {

using table::operator<<;

constexpr CommandAction kPlay = CommandAction::kPlay;
constexpr CommandAction kHelp = CommandAction::kShowHelp;
constexpr CommandAction kVersion = CommandAction::kShowVersion;
constexpr CommandAction kError = CommandAction::kUsageError;

// Rows fill these fields by position, so their order matters to the whole table. A row may stop
// after the action; a mistake's row writes {} for the options to reach the error.
struct CommandCase {
  const char* what;
  std::vector<std::string> arguments;  // after the program's name
  CommandAction action;
  // Rows give fast, mute and seed in that order, with {} in the seed's place when none is given.
  RunOptions options = {};  // what kPlay reads
  // Compared in every case, so a row that leaves it out demands an empty message.
  std::string error = {};   // what kUsageError says
};

// The rows run from readings that succeed, through single mistakes, to arguments that compete. The
// seed is tested on both sides of its limit: 4294967295 is read and 4294967296 refused. `-fast` is
// reported as '-f' because one dash introduces single letters, and the first of them is already
// unknown. In the last group the first deciding argument settles the outcome: `--help --slow`
// shows the help, while `--slow --help` is an error.
const CommandCase kCommandCases[] = {
    {"no options: the game as always", {}, kPlay},
    {"-h", {"-h"}, kHelp},
    {"--help", {"--help"}, kHelp},
    {"-V", {"-V"}, kVersion},
    {"--version", {"--version"}, kVersion},
    {"--fast", {"--fast"}, kPlay, {true, false, {}}},
    {"--mute", {"--mute"}, kPlay, {false, true, {}}},
    {"--seed and its number apart", {"--seed", "42"}, kPlay, {false, false, 42u}},
    {"--seed=N", {"--seed=42"}, kPlay, {false, false, 42u}},
    {"seed 0", {"--seed=0"}, kPlay, {false, false, 0u}},
    {"the largest seed", {"--seed", "4294967295"}, kPlay, {false, false, 4294967295u}},
    {"a seed with leading zeros", {"--seed=000000000000000017"}, kPlay, {false, false, 17u}},
    {"every option to play with", {"--fast", "--mute", "--seed", "7"}, kPlay, {true, true, 7u}},
    {"options in another order", {"--seed=7", "--mute", "--fast"}, kPlay, {true, true, 7u}},
    {"a repeated flag counts once", {"--mute", "--mute"}, kPlay, {false, true, {}}},
    {"the last seed given wins", {"--seed=1", "--seed", "2"}, kPlay, {false, false, 2u}},
    {"unique abbreviations", {"--fa", "--m", "--se", "5"}, kPlay, {true, true, 5u}},
    {"an abbreviated --version", {"--vers"}, kVersion},
    {"-- alone ends the options", {"--fast", "--"}, kPlay, {true, false, {}}},

    {"--seed without its number", {"--seed"}, kError, {}, "option '--seed' needs a number"},
    {"--seed= with nothing after",
     {"--seed="},
     kError,
     {},
     "invalid seed '': give a whole number from 0 to 4294967295"},
    {"a seed that is a word",
     {"--seed", "abc"},
     kError,
     {},
     "invalid seed 'abc': give a whole number from 0 to 4294967295"},
    {"a seed past 32 bits",
     {"--seed=4294967296"},
     kError,
     {},
     "invalid seed '4294967296': give a whole number from 0 to 4294967295"},
    {"a far too large seed",
     {"--seed=123456789012345678901234567890"},
     kError,
     {},
     "invalid seed '123456789012345678901234567890': give a whole number from 0 to 4294967295"},
    {"a negative seed",
     {"--seed", "-1"},
     kError,
     {},
     "invalid seed '-1': give a whole number from 0 to 4294967295"},
    {"a seed with a sign",
     {"--seed=+5"},
     kError,
     {},
     "invalid seed '+5': give a whole number from 0 to 4294967295"},
    {"a seed in hexadecimal",
     {"--seed=0x10"},
     kError,
     {},
     "invalid seed '0x10': give a whole number from 0 to 4294967295"},
    {"a seed with a blank",
     {"--seed", "5 "},
     kError,
     {},
     "invalid seed '5 ': give a whole number from 0 to 4294967295"},
    {"an unknown long option", {"--slow"}, kError, {}, "unknown option '--slow'"},
    {"an unknown long option with a value",
     {"--speed=4"},
     kError,
     {},
     "unknown option '--speed=4'"},
    {"an unknown short option", {"-x"}, kError, {}, "unknown option '-x'"},
    {"a long option with one dash", {"-fast"}, kError, {}, "unknown option '-f'"},
    {"a flag given a value", {"--fast=yes"}, kError, {}, "option '--fast' takes no argument"},
    {"--help given a value", {"--help=me"}, kError, {}, "option '--help' takes no argument"},
    {"an operand", {"foo"}, kError, {}, "unexpected argument 'foo'"},
    {"an operand before the options", {"foo", "--fast"}, kError, {}, "unexpected argument 'foo'"},
    {"an operand after the options", {"--fast", "foo"}, kError, {}, "unexpected argument 'foo'"},
    {"an operand after --", {"--", "foo"}, kError, {}, "unexpected argument 'foo'"},
    {"an option after -- is an operand",
     {"--", "--fast"},
     kError,
     {},
     "unexpected argument '--fast'"},
    {"a lone dash", {"-"}, kError, {}, "unexpected argument '-'"},
    {"an empty argument", {""}, kError, {}, "unexpected argument ''"},

    {"help before a mistake", {"--help", "--slow"}, kHelp},
    {"a mistake before help", {"--slow", "--help"}, kError, {}, "unknown option '--slow'"},
    {"a bad seed before help",
     {"--seed=x", "-h"},
     kError,
     {},
     "invalid seed 'x': give a whole number from 0 to 4294967295"},
    {"version before help", {"--version", "--help"}, kVersion},
    {"help after options to play with", {"--fast", "--seed=3", "-h"}, kHelp},
    {"-hV: the first decides", {"-hV"}, kHelp},
    {"-Vh: the first decides", {"-Vh"}, kVersion},
    {"an unknown letter before h", {"-xh"}, kError, {}, "unknown option '-x'"},
};

class CommandLineTest : public ::testing::TestWithParam<CommandCase> {};

// Builds an argument array like the one main receives, parses it, then checks the action first and
// the details that belong to it afterwards.
TEST_P(CommandLineTest, ReadsWhatTheRunIsAskedToDo) {
  const CommandCase& c = GetParam();
  std::vector<const char*> argv = {"tumblebet"};
  for (const std::string& argument : c.arguments) {
    // The pointers borrow the text of the row's own strings, which outlive the parse, so nothing
    // is copied here.
    argv.push_back(argument.c_str());
  }
  // C and C++ promise main a null pointer after the last argument, and the array keeps that
  // promise. The count passed next leaves it out: `--seed 42` makes four entries with the name and
  // the null, and a count of 3.
  argv.push_back(nullptr);
  const CommandLine command = ParseCommandLine(static_cast<int>(argv.size()) - 1, argv.data());
  // Fatal, unlike the checks below, since options and message say little once the action is wrong.
  // The parser's message is printed to show why it decided differently.
  ASSERT_EQ(command.action, c.action) << "error: " << command.error;
  // Options are compared only for a run that plays. `--fast --seed=3 -h` therefore passes on its
  // action and empty error, whatever the options hold.
  if (c.action == kPlay) {
    EXPECT_EQ(command.options.fast, c.options.fast);
    EXPECT_EQ(command.options.mute, c.options.mute);
    EXPECT_EQ(command.options.seed, c.options.seed);
  }
  // Checked for successes too, so a message left over from an earlier case's mistake would show up
  // here.
  EXPECT_EQ(command.error, c.error);
}

// Each row becomes a test of its own, named through the last argument. GoogleTest needs these
// names to be unique within the suite and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineTest, ::testing::ValuesIn(kCommandCases),
                         table::CaseName<CommandCase>);

// The help names every option the command line reads, and the variable the game honours,
// and fits an 80-column terminal.
TEST(UsageTextTest, NamesEveryOptionAndFitsTheTerminal) {
  const std::string usage = kUsageText;
  // These are matched as exact substrings, spacing and commas included, so rewording the help
  // means changing them too. A missing one is reported by name and the others are still checked.
  for (const char* named : {"-h, --help", "-V, --version", "--fast", "--mute", "--seed=N",
                            "ESCDELAY", "Usage: tumblebet [OPTION]..."}) {
    EXPECT_NE(usage.find(named), std::string::npos) << named;
  }
  std::size_t start = 0;
  // Each pass measures the text from `start` up to, but not including, the next newline. Text
  // after the last newline would go unmeasured; the closing check makes sure there is none.
  for (std::size_t end = usage.find('\n'); end != std::string::npos;
       start = end + 1, end = usage.find('\n', start)) {
    // A line may have at most 79 characters, one short of the full width. The count is in bytes,
    // so a character outside ASCII would count more than once.
    EXPECT_LT(end - start, 80u) << usage.substr(start, end - start);
  }
  EXPECT_EQ(usage.back(), '\n');
}

}  // namespace
