// Hostile input to the real game in a pseudo-terminal: name lines of escape sequences,
// control bytes and broken UTF-8, a line of a megabyte, binary noise without a terminal, and
// hundreds of keys typed ahead. None of it may reach the terminal, crash or hang the game, or
// get lost or reordered.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <thread>

#include "e2e/hostile_game.h"
#include "e2e/terminal_effects.h"
#include "support/case_names.h"
#include "support/game_e2e.h"

namespace {

using table::operator<<;

using namespace std::chrono_literals;

const std::string kQuestion = "Do you want instructions?  Y or N";
const std::string kNamePrompt = "What is your first name?";
const std::string kNameEchoStart = kNamePrompt + "  ";  // where the typed name begins
const std::string kTargetPrompt = "Enter the number of points required to win from 1000 to 5000:";
const std::string kBetPrompt = "Enter a number from 2 to 12 to bet on, 13 for odd, 14 for even";
const std::string kSummaryPrompt = "Press escape to exit";

// The checks themselves, on output with and without what the game must never send.
TEST(TerminalEffects, TellTheGamesOwnOutputFromForeignBytes) {
  EXPECT_EQ(ForeignOutput("\x1b[?1049h\x1b[1;25r\x1b[?25l\x1b[H\x1b[2J\x1b[22;27HAnn \xC3\xA9\r\n"
                          "\x1b[23H\x1b[K\x1b[3C\b\x1b[A\x1b[r\x1b[?1049l\x1b[?25h"),
            "");
  const std::string kForeign[] = {"a\x1b[31mb", "\x1b]0;title\x07", "\x07",        "\t",
                                  "\x1b[6n",    "\xC2\x9B",         "\xC3(",       "\x9B",
                                  "\x1b[2;H",   "\x1b[3J",          "\xED\xA0\x80"};
  for (const std::string& output : kForeign) {
    EXPECT_NE(ForeignOutput(output), "") << output;
  }
  EXPECT_EQ(EffectsOf("plain text\r\n\x1b[5;5Hmore", 80, 25), TerminalEffects{});
  EXPECT_EQ(EffectsOf("\x1b]2;Owned\x07", 80, 25).title, "Owned");
  EXPECT_FALSE(EffectsOf("\x1b[?25l", 80, 25).cursorVisible);
  EXPECT_EQ(EffectsOf("\x07", 80, 25).bells, 1);
  EXPECT_EQ(EffectsOf("\x1b[31mred", 80, 25).styledCells, 3);
  EXPECT_TRUE(EffectsOf("\x1b[7m", 80, 25).penStyled);
}

struct NameCase {
  const char* what;
  pty::InputKind input;
  std::string typed;   // the name line, without its end
  std::string echoed;  // what the line editor keeps and shows of it
  std::string kept;    // the name: its first 14 characters
};

// Escape sequences that would clear the screen, colour it, hide the cursor, set the window
// title, ask the terminal for a reply or switch it to line-drawing characters; bell, tab, NUL,
// vertical tab, form feed, and C1 controls raw and in UTF-8. An Escape not followed by '['
// or 'O' is the Escape key, so what follows it is typed text, kept as such.
const std::string kControlsTyped =
    "A\x1b[2J\x1b[Hn\x1b[31;1mn\x1b[?25le\x07\t" + std::string(1, '\0') +
    "\x0b\x0c\xC2\x9B\xC2\x9D\xC2\x85\x9B\x1b[6n \x1b]0;Owned\x07\x1b(0q";
const std::string kControlsEchoed = "Anne ]0;Owned(0q";
// Malformed UTF-8: a byte that starts nothing, a character cut short, a surrogate, an
// overlong form, a value past U+10FFFF and a lead byte the line ends after; a euro sign and a
// diaeresis among them stay.
const std::string kBrokenUtf8Typed =
    "\xFFJ\xC3o\xE2\x82\xAC\xED\xA0\x80"
    "e\xC0\xAFy \xF4\x90\x80\x80Zo\xC3\xAB\xF0\x9F";
const std::string kBrokenUtf8Echoed =
    "Jo\xE2\x82\xAC"
    "ey Zo\xC3\xAB";

const NameCase kNameCases[] = {
    {"ControlsFromATerminal", pty::InputKind::kTerminal, kControlsTyped, kControlsEchoed,
     "Anne ]0;Owned("},
    {"BrokenUtf8FromATerminal", pty::InputKind::kTerminal, kBrokenUtf8Typed, kBrokenUtf8Echoed,
     kBrokenUtf8Echoed},
    // Without a terminal no key raises a signal, and a carriage return inside a line is dropped.
    {"ControlsFromAPipe", pty::InputKind::kPipe, "\x03\x1a\x1c" + kControlsTyped + "\r\r",
     kControlsEchoed, "Anne ]0;Owned("},
    {"BrokenUtf8FromAPipe", pty::InputKind::kPipe, kBrokenUtf8Typed, kBrokenUtf8Echoed,
     kBrokenUtf8Echoed},
};

class HostileName : public ::testing::TestWithParam<NameCase> {
 protected:
  // Nothing but text and the game's own sequences has reached the terminal, and its title,
  // cursor, bell and colours are as they were.
  void ExpectTerminalUntouched(const pty::Session& game) {
    EXPECT_EQ(ForeignOutput(game.Output()), "");
    EXPECT_EQ(EffectsOf(game.Output(), game.Columns(), game.Rows()), TerminalEffects{});
  }
};

TEST_P(HostileName, NothingReachesTheTerminalAndTheNameKeepsOnlyText) {
  const NameCase& name = GetParam();
  const std::string end = name.input == pty::InputKind::kPipe ? "\n" : "\r";
  const TempCueFolder folder;
  pty::Session game(GameOptions(folder, name.input));
  ASSERT_TRUE(game.WaitForRow(22, kQuestion)) << game.Screen();
  game.Send("n");
  ASSERT_TRUE(game.WaitForRow(22, kNamePrompt)) << game.Screen();
  game.Send(name.typed);
  // Keys that arrive before the game waits are read without showing the cursor; it shows
  // once the game waits for more.
  ASSERT_TRUE(game.WaitUntil([&] {
    return game.Row(22) == kNameEchoStart + name.echoed && game.CursorVisible();
  })) << game.Screen();
  ExpectTerminalUntouched(game);

  game.Send(end);
  ASSERT_TRUE(game.WaitForRow(22, kTargetPrompt)) << game.Screen();
  EXPECT_EQ(game.Row(21), "Time to roll " + name.kept + ", we each begin with 500 points");
  game.Send("1000" + end);
  // The prompt is written before its line read shows the cursor again.
  ASSERT_TRUE(game.WaitUntil([&] {
    return game.Row(22).find(kBetPrompt) != std::string::npos && game.CursorVisible();
  })) << game.Screen();
  EXPECT_EQ(game.Row(21), "Okay " + name.kept + ", your turn for three rolls, you have 500 points");
  ExpectTerminalUntouched(game);

  game.Send("999" + end);
  ASSERT_TRUE(game.WaitForRow(22, kSummaryPrompt)) << game.Screen();
  EXPECT_EQ(game.Row(13), "It is a push  " + name.kept + ", we both won  0");
  game.Send("\x1b");
  ASSERT_TRUE(game.WaitForExit()) << game.Screen();
  EXPECT_EQ(pty::Describe(game.Status()), "exit status 0");
  ExpectTerminalUntouched(game);
}

INSTANTIATE_TEST_SUITE_P(Lines, HostileName, ::testing::ValuesIn(kNameCases),
                         table::CaseName<NameCase>);

class HostileInput : public GameEndToEnd {
 protected:
  // From the title, without instructions and with the name Ann, to the target prompt.
  void ReachTheTargetPrompt() {
    ASSERT_TRUE(Game().WaitForRow(22, kQuestion)) << Game().Screen();
    Answer("n");
    ASSERT_EQ(NextPrompt({kNamePrompt}), kNamePrompt) << Game().Screen();
    Answer("Ann\r");
    ASSERT_EQ(NextPrompt({kTargetPrompt}), kTargetPrompt) << Game().Screen();
  }

  // Quits at the bet prompt on screen and leaves from the closing summary.
  void QuitFromTheBetPrompt() {
    Answer("999\r");
    ASSERT_EQ(NextPrompt({kSummaryPrompt}), kSummaryPrompt) << Game().Screen();
    Game().Send("\x1b");
    ExpectCleanExit();
  }
};

// The line editor keeps the first few thousand bytes of a line and drops the rest as it
// comes, so a flood neither fills the game's memory nor scrolls the screen for minutes; the
// line still ends only at Enter, and the next line is read fresh.
TEST_F(HostileInput, AMegabyteLineIsReadWholeAndTheNextLineFresh) {
  ASSERT_NO_FATAL_FAILURE(ReachTheTargetPrompt());
  // Refused for its first byte; were any later part of it taken as a line of its own, that
  // line would give the target 1200 at once.
  std::string flood = "x";
  while (flood.size() < (1u << 20)) {
    flood += " 1200";
  }
  const std::size_t before = Game().Output().size();
  std::atomic<bool> sent{false};
  std::thread typist([&] {
    Game().Send(flood + "\r");
    sent = true;
  });
  const bool allSent = Game().WaitUntil([&] { return sent.load(); }, 120s);
  typist.join();
  ASSERT_TRUE(allSent) << Game().Screen();
  ASSERT_TRUE(Game().WaitUntil([&] {
    return CountOf(Game().Output(), kTargetPrompt, before) == 1 &&
           Game().Row(22).rfind(kTargetPrompt, 0) == 0;
  })) << Game().Screen();
  EXPECT_LT(Game().Output().size() - before, 16384u) << "the echo is not cut short";

  Answer("2500\r");
  ASSERT_EQ(NextPrompt({kBetPrompt, kTargetPrompt}), kBetPrompt) << Game().Screen();
  EXPECT_EQ(CountOf(Game().Output(), kTargetPrompt, before), 1u)
      << "the megabyte line was not one refused line";
  EXPECT_EQ(Game().Row(21), "Okay Ann, your turn for three rolls, you have 500 points");
  // The screen the first roll draws stands where it belongs.
  Answer("7\r");
  ASSERT_EQ(NextPrompt({"Enter a bet from 10 to 100"}), "Enter a bet from 10 to 100")
      << Game().Screen();
  Answer("10\r");
  ASSERT_TRUE(Game().WaitForRow(5, "You bet 10 on 7")) << Game().Screen();
  EXPECT_EQ(ForeignOutput(Game().Output()), "");
}

// Binary noise on standard input without a terminal, from a prompt on until its end: the game
// takes it at its own pace and ends with status 0 when the input ends, without spinning, and
// none of the noise reaches the screen as anything but text.
struct NoiseCase {
  const char* what;
  std::string typed;  // before the noise: the way to a prompt
  std::size_t bytes;
  std::uint32_t seed;
  std::string tail;  // after the noise, just before the end of input
};

const NoiseCase kNoiseCases[] = {
    {"AtTheNamePrompt", "n", 2048, 1, ""},
    {"AtTheBetPrompt", "nAnn\n1000\n", 2048, 2, ""},
    // The farewell takes keys without a pause until an Escape comes.
    {"AtTheFarewell", "\x1bx", 65536, 3, ""},
    {"EndingInsideAnEscapeSequence", "n", 1024, 4, "\n\x1b[1;"},
    {"EndingInsideACharacter", "n", 1024, 5, "\n\xE2\x82"},
};

class BinaryNoise : public ::testing::TestWithParam<NoiseCase> {};

TEST_P(BinaryNoise, EndsWithStatus0AtTheEndOfInput) {
  const NoiseCase& noise = GetParam();
  std::mt19937 random(noise.seed);
  std::string bytes = noise.typed;
  for (std::size_t i = 0; i < noise.bytes; ++i) {
    bytes += static_cast<char>(random() & 0xFF);
  }
  bytes += noise.tail;
  const TempCueFolder folder;
  const ChildUsage usage;
  {
    pty::Session game(GameOptions(folder, pty::InputKind::kPipe));
    game.Send(bytes);
    game.CloseInput();
    ASSERT_TRUE(game.WaitForExit(60s)) << game.Screen();
    EXPECT_EQ(pty::Describe(game.Status()), "exit status 0");
    EXPECT_EQ(ForeignOutput(game.Output()), "");
  }
  EXPECT_LT(usage.CpuSeconds(), 1.0) << "the game kept the processor busy";
}

INSTANTIATE_TEST_SUITE_P(Inputs, BinaryNoise, ::testing::ValuesIn(kNoiseCases),
                         table::CaseName<NoiseCase>);

// Keys typed ahead while the title waits, hundreds of them: page turns with cursor keys the
// pager refuses between them, the R that leaves it, and R held down into the name line. Each
// is read once, in order: the pager asks exactly as often as those keys make it, and the
// name line holds every R.
TEST_F(HostileInput, KeysTypedAheadAtThePagerAreReadInOrder) {
  ASSERT_TRUE(Game().WaitForRow(7, "Tumblebet")) << Game().Screen();
  std::string typed = "y";
  for (int round = 0; round < 5; ++round) {
    typed += "c\x1b[Bb";  // cursor down on page 2 gives two codes, both refused
  }
  typed += "r" + std::string(200, 'r');
  Answer(typed);
  ASSERT_TRUE(Game().WaitUntil(
      [&] {
        const std::string row = Game().Row(22);
        if (row.rfind(kNameEchoStart, 0) != 0) {
          return false;
        }
        const std::string name =
            row.substr(kNameEchoStart.size()) + Game().Row(23) + Game().Row(24);
        return CountOf(name, "r") == 200;
      },
      60s))
      << Game().Screen();
  const std::string& output = Game().Output();
  EXPECT_EQ(CountOf(output, "Press C to continue or R to return to the game"), 6u);
  EXPECT_EQ(CountOf(output, "Press B to back up or R to return to the game"), 15u);
  EXPECT_EQ(Game().Row(22), kNameEchoStart + std::string(54, 'r'));
  EXPECT_EQ(Game().Row(23), std::string(80, 'r'));
  EXPECT_EQ(Game().Row(24), std::string(66, 'r'));
  Answer("\r");
  ASSERT_EQ(NextPrompt({kTargetPrompt}), kTargetPrompt) << Game().Screen();
  EXPECT_EQ(Game().Row(21), "Time to roll rrrrrrrrrrrrrr, we each begin with 500 points");
}

// Typed ahead, a key's escape sequence can be cut by the game's read from the terminal long
// before the game comes to it; the rest of it then waits in the terminal's queue. It must be
// read as the rest of that key, not taken for a lone Escape with stray text behind it. The
// hundred cursor keys in the target line (ignored there) span where the first read ends.
TEST_F(HostileInput, KeysTypedAheadStayWholeWhereTheGamesReadCutsThem) {
  ASSERT_TRUE(Game().WaitForRow(7, "Tumblebet")) << Game().Screen();
  std::string typed = "nAnn\r";
  for (int key = 0; key < 100; ++key) {
    typed += "\x1b[A";
  }
  typed += "1500\r";
  Answer(typed);
  ASSERT_TRUE(Game().WaitForRow(22, kBetPrompt)) << Game().Screen();
  EXPECT_EQ(CountOf(Game().Output(), kTargetPrompt), 1u) << "the target line was refused";
  EXPECT_EQ(Game().Row(21), "Okay Ann, your turn for three rolls, you have 500 points");
  ASSERT_NO_FATAL_FAILURE(QuitFromTheBetPrompt());
}

}  // namespace
