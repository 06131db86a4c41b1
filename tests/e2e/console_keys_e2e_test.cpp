// Keys through the real console in a real terminal: typed-ahead keys stay invisible and come
// later in order, extended keys give two codes, a lone Escape is decided, Ctrl+C is a key at
// ReadKey, and without a terminal bytes are keys.
#include <gtest/gtest.h>

#include <string>

#include "e2e/probe_session.h"

namespace {

std::vector<std::string> Keys(int count) {
  return std::vector<std::string>(count, "key");
}

TEST(ConsoleKeys, KeysTypedDuringAPauseAreNotEchoedAndComeLaterInOrder) {
  std::vector<std::string> steps = {"text=ready", "pause=1500", "text=done"};
  for (const std::string& key : Keys(4)) {
    steps.push_back(key);
  }
  Probe probe(steps);
  ASSERT_TRUE(probe.WaitForText("ready")) << probe.Screen();
  probe.Send("ab");
  probe.SendKey(VTERM_KEY_UP);
  ASSERT_TRUE(probe.WaitForExit()) << probe.Screen();
  // The probe has left the alternate screen: its last screen is in the transcript.
  EXPECT_NE(pty::WrittenText(probe.Output()).find("readydone[97][98][224][72]"), std::string::npos)
      << probe.Output();
}

TEST(ConsoleKeys, NothingTypedIsShownWhileTheGameIsBusy) {
  Probe probe({"text=ready", "pause=1000", "text=done", "key", "key", "key", "key", "key"});
  ASSERT_TRUE(probe.WaitForText("ready")) << probe.Screen();
  probe.Send("xyz\r");
  ASSERT_TRUE(probe.WaitForText("[13]")) << probe.Screen();
  EXPECT_EQ(probe.Row(1), "readydone[120][121][122][13]");
  EXPECT_EQ(probe.Row(2), "");
}

TEST(ConsoleKeys, ExtendedKeysGiveTwoCodes) {
  Probe probe(Keys(12));
  probe.SendKey(VTERM_KEY_UP);
  probe.SendKey(VTERM_KEY_DOWN);
  probe.SendKey(VTERM_KEY_LEFT);
  probe.SendKey(VTERM_KEY_RIGHT);
  probe.SendKey(VTERM_KEY_PAGEDOWN);
  probe.SendFunctionKey(1);
  ASSERT_TRUE(probe.WaitForExit()) << probe.Screen();
  EXPECT_NE(
      pty::WrittenText(probe.Output()).find("[224][72][224][80][224][75][224][77][224][81][0][59]"),
      std::string::npos)
      << probe.Output();
}

TEST(ConsoleKeys, F12AndTheVariantsOfOtherTerminals) {
  Probe probe(Keys(9));
  probe.SendFunctionKey(12);
  probe.Send("\x1bOA");      // cursor up in application mode
  probe.Send("\x1b[[A");     // F1 on the Linux console
  probe.Send("\x1b[6;5~");   // Ctrl+Page Down, modifier ignored
  probe.Send("\x1b[200~q");  // an unknown sequence, dropped whole, then q
  ASSERT_TRUE(probe.WaitForExit()) << probe.Screen();
  EXPECT_NE(pty::WrittenText(probe.Output()).find("[224][134][224][72][0][59][224][81][113]"),
            std::string::npos)
      << probe.Output();
}

TEST(ConsoleKeys, LoneEscapeIsDecidedAndWhatFollowsIsReadAfresh) {
  Probe probe(Keys(4));
  probe.Send("\x1b");
  ASSERT_TRUE(probe.WaitForText("[27]")) << probe.Screen();
  probe.Send("[A");  // too late to make a sequence with the Escape
  ASSERT_TRUE(probe.WaitForText("[27][91][65]")) << probe.Screen();
}

// Ctrl+C and Ctrl+\ are keys at ReadKey; Ctrl+Z is not: it suspends the game there as
// anywhere else. The probe is a session leader that nothing stops, so it goes on at once,
// giving the terminal back and taking it over again, and the next key is the one typed next.
TEST(ConsoleKeys, CtrlCAtReadKeyIsTheCode3AndCtrlZSuspends) {
  Probe probe({"key", "text=alive", "key", "key"});
  ASSERT_TRUE(probe.WaitForKeyRead()) << pty::DescribeSettings(probe.Settings());
  probe.Send("\x03");
  ASSERT_TRUE(probe.WaitForText("[3]alive")) << probe.Screen();
  EXPECT_TRUE(probe.Running());
  ASSERT_TRUE(probe.WaitForKeyRead()) << pty::DescribeSettings(probe.Settings());
  probe.Send("\x1c");
  ASSERT_TRUE(probe.WaitForText("[3]alive[28]")) << probe.Screen();
  const std::size_t before = probe.Output().size();
  probe.Send("\x1a");
  ASSERT_TRUE(probe.WaitUntil([&] {
    const std::size_t left = probe.Output().find("\x1b[?1049l", before);
    return left != std::string::npos &&
           probe.Output().find("\x1b[?1049h", left) != std::string::npos &&
           probe.Row(1) == "[3]alive[28]";
  })) << "no suspend and resume\n"
      << probe.Screen();
  probe.Send("x");
  ASSERT_TRUE(probe.WaitForExit()) << probe.Screen();
  EXPECT_EQ(pty::Describe(probe.Status()), "exit status 0");
  EXPECT_NE(probe.Output().find("[3]alive[28]"), std::string::npos) << probe.Output();
  EXPECT_NE(probe.Output().find("[120]", before), std::string::npos) << probe.Output();
  EXPECT_EQ(probe.Output().find("[26]"), std::string::npos) << probe.Output();
}

TEST(ConsoleKeys, NonAsciiCharacterGivesNoCodeAndNoLeadByte) {
  Probe probe(Keys(2));
  probe.Send(
      "\xE0\xA4\x85\xC3\xA9"
      "a\r");
  ASSERT_TRUE(probe.WaitForExit()) << probe.Screen();
  EXPECT_NE(pty::WrittenText(probe.Output()).find("[97][13]"), std::string::npos) << probe.Output();
}

TEST(ConsoleKeys, LineFeedAndCarriageReturnAreTwoKeysOnATerminal) {
  Probe probe(Keys(2));
  probe.Send("\n\r");
  ASSERT_TRUE(probe.WaitForExit()) << probe.Screen();
  EXPECT_NE(pty::WrittenText(probe.Output()).find("[10][13]"), std::string::npos) << probe.Output();
}

TEST(ConsoleKeys, WithoutATerminalBytesAreKeysAndALineFeedIsEnter) {
  Probe probe(ProbeOptions({"key", "key", "key", "key", "line", "line"}, pty::InputKind::kPipe));
  probe.Send(
      "a\n\x1b[A"
      "Bo\x7f"
      "ob\r\nsecond\n");
  ASSERT_TRUE(probe.WaitForExit()) << probe.Screen();
  EXPECT_EQ(pty::Describe(probe.Status()), "exit status 0");
  EXPECT_NE(pty::WrittenText(probe.Output()).find("[97][13][224][72]"), std::string::npos)
      << probe.Output();
  EXPECT_NE(probe.Output().find("<Bob>"), std::string::npos) << probe.Output();
  EXPECT_NE(probe.Output().find("<second>"), std::string::npos) << probe.Output();
}

}  // namespace
