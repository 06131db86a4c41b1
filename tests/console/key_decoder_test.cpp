// The key decoder: what each terminal sends for each key, lone and timed-out Escapes,
// sequences split between reads, unknown sequences and UTF-8.
#include "console/key_decoder.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using table::operator<<;

// The codes ReadKey hands out for `bytes` arriving together, the queue decided as timed out
// once nothing more can come.
// Appends the codes ReadKey gives for `key`: none, one, or a prefix and a code.
void AppendCodes(const DecodedKey& key, std::vector<int>& codes) {
  if (key.kind == KeyKind::kExtended) {
    codes.push_back(key.prefix);
  }
  if (key.kind == KeyKind::kExtended || key.kind == KeyKind::kCode) {
    codes.push_back(key.code);
  }
}

std::vector<int> CodesOf(std::string bytes) {
  std::vector<int> codes;
  while (!bytes.empty()) {
    const DecodedKey key = DecodeKey(bytes, true);
    AppendCodes(key, codes);
    if (key.length == 0) {
      ADD_FAILURE() << "no progress on a timed-out queue";
      break;
    }
    bytes.erase(0, key.length);
  }
  return codes;
}

// The same bytes arriving one at a time, each decoded before the next arrives, and the
// queue timed out only at the end.
std::vector<int> CodesOfSlowArrival(const std::string& bytes) {
  std::vector<int> codes;
  std::string queue;
  auto take = [&](bool timedOut) {
    for (;;) {
      const DecodedKey key = DecodeKey(queue, timedOut);
      if (key.kind == KeyKind::kWaiting) {
        return;
      }
      AppendCodes(key, codes);
      queue.erase(0, key.length);
    }
  };
  for (char byte : bytes) {
    queue += byte;
    take(false);
  }
  take(true);
  return codes;
}

struct KeyCase {
  const char* what;
  std::string bytes;
  std::vector<int> codes;
};

const KeyCase kKeyCases[] = {
    // Keys with a character, and control keys.
    {"Letter", "a", {97}},
    {"UpperCaseLetter", "Q", {81}},
    {"Digit", "7", {55}},
    {"Space", " ", {32}},
    {"EnterAsCarriageReturn", "\r", {13}},
    {"CtrlJAsLineFeed", "\n", {10}},
    {"CtrlC", "\x03", {3}},
    {"Tab", "\t", {9}},
    {"BackspaceAsDelete", "\x7f", {8}},
    {"BackspaceAsCtrlH", "\x08", {8}},
    {"CtrlAtIsTwoCodes", std::string(1, '\0'), {0, 3}},
    {"SeveralKeysInOneRead", "ab\r", {97, 98, 13}},
    // Cursor keys: xterm normal and application mode, modifiers, rxvt's forms.
    {"UpXterm", "\x1b[A", {224, 72}},
    {"DownXterm", "\x1b[B", {224, 80}},
    {"RightXterm", "\x1b[C", {224, 77}},
    {"LeftXterm", "\x1b[D", {224, 75}},
    {"UpApplicationMode", "\x1bOA", {224, 72}},
    {"LeftApplicationMode", "\x1bOD", {224, 75}},
    {"CtrlUpXterm", "\x1b[1;5A", {224, 72}},
    {"ShiftAltDownXterm", "\x1b[1;4B", {224, 80}},
    {"ShiftUpRxvt", "\x1b[a", {224, 72}},
    {"CtrlRightRxvt", "\x1bOc", {224, 77}},
    {"AltUpRxvt", "\x1b\x1b[A", {224, 72}},
    // Home, End, Insert, Delete, Page Up, Page Down.
    {"HomeXterm", "\x1b[H", {224, 71}},
    {"HomeApplicationMode", "\x1bOH", {224, 71}},
    {"HomeLinuxAndTmux", "\x1b[1~", {224, 71}},
    {"HomeRxvt", "\x1b[7~", {224, 71}},
    {"CtrlHomeXterm", "\x1b[1;5H", {224, 71}},
    {"EndXterm", "\x1b[F", {224, 79}},
    {"EndApplicationMode", "\x1bOF", {224, 79}},
    {"EndLinuxAndTmux", "\x1b[4~", {224, 79}},
    {"EndRxvt", "\x1b[8~", {224, 79}},
    {"Insert", "\x1b[2~", {224, 82}},
    {"Delete", "\x1b[3~", {224, 83}},
    {"ShiftDeleteXterm", "\x1b[3;2~", {224, 83}},
    {"PageUp", "\x1b[5~", {224, 73}},
    {"PageDown", "\x1b[6~", {224, 81}},
    {"CtrlPageDownXterm", "\x1b[6;5~", {224, 81}},
    {"CtrlPageDownRxvt", "\x1b[6^", {224, 81}},
    {"ShiftPageDownRxvt", "\x1b[6$", {224, 81}},
    {"CtrlShiftPageDownRxvt", "\x1b[6@", {224, 81}},
    // Function keys.
    {"F1Xterm", "\x1bOP", {0, 59}},
    {"F1RxvtAndOldXterm", "\x1b[11~", {0, 59}},
    {"F1LinuxConsole", "\x1b[[A", {0, 59}},
    {"ShiftF1Xterm", "\x1b[1;2P", {0, 59}},
    {"ShiftF1OldXterm", "\x1bO2P", {0, 59}},
    {"F2Xterm", "\x1bOQ", {0, 60}},
    {"F3Xterm", "\x1bOR", {0, 61}},
    {"F4Xterm", "\x1bOS", {0, 62}},
    {"F4Rxvt", "\x1b[14~", {0, 62}},
    {"F5", "\x1b[15~", {0, 63}},
    {"F5LinuxConsole", "\x1b[[E", {0, 63}},
    {"F6", "\x1b[17~", {0, 64}},
    {"F7", "\x1b[18~", {0, 65}},
    {"F8", "\x1b[19~", {0, 66}},
    {"F9", "\x1b[20~", {0, 67}},
    {"F10", "\x1b[21~", {0, 68}},
    {"F11", "\x1b[23~", {224, 133}},
    {"F12", "\x1b[24~", {224, 134}},
    {"CtrlF12Xterm", "\x1b[24;5~", {224, 134}},
    {"ShiftF3Rxvt", "\x1b[25~", {0, 61}},
    {"ShiftF10Rxvt", "\x1b[34~", {0, 68}},
    // Keys the table above does not list.
    {"ShiftTab", "\x1b[Z", {0, 15}},
    {"KeypadCentreXterm", "\x1b[E", {0, 76}},
    {"KeypadCentreLinuxConsole", "\x1b[G", {0, 76}},
    {"KeypadCentreApplicationMode", "\x1bOE", {0, 76}},
    {"KeypadEnterApplicationMode", "\x1bOM", {13}},
    {"KeypadDigitsApplicationMode", "\x1bOp\x1bOy", {48, 57}},
    {"KeypadPlusApplicationMode", "\x1bOk", {43}},
    // Escape: alone, before a key that is no sequence, twice.
    {"LoneEscape", "\x1b", {27}},
    {"EscapeThenLetter", "\x1bq", {27, 113}},
    {"EscapeThenEnter", "\x1b\r", {27, 13}},
    {"TwoEscapes", "\x1b\x1b", {27, 27}},
    {"EscapeThenEscapeAndLetter", "\x1b\x1bq", {27, 27, 113}},
    {"EscapeThenCharacter", "\x1b\xC3\xA9", {27}},
    // Unknown, broken and unfinished sequences are dropped whole.
    {"UnknownTildeNumber", "\x1b[99~x", {120}},
    {"PasteMarker", "\x1b[200~ab\x1b[201~", {97, 98}},
    {"DeviceAttributesReply", "\x1b[?1;2cx", {120}},
    {"SgrMouseReport", "\x1b[<0;12;5Mx", {120}},
    {"FocusIn", "\x1b[Ix", {120}},
    {"WithIntermediateByte", "\x1b[1 Ax", {120}},
    {"UnknownSs3", "\x1bOzx", {120}},
    {"UnknownLinuxConsoleForm", "\x1b[[Zx", {120}},
    {"CsiCutByCtrlC", "\x1b[1;\x03", {3}},
    {"Ss3CutByEnter", "\x1bO\r", {13}},
    {"UnfinishedCsi", "\x1b[1;5", {}},
    {"UnfinishedCsiBare", "\x1b[", {}},
    {"UnfinishedSs3", "\x1bO", {}},
    {"EscapeThenUnfinishedCsi", "\x1b\x1b[", {27}},
    {"EscapeThenUnknownCsi", "\x1b\x1b[99~x", {27, 120}},
    // Non-ASCII characters give no code, and never a bare lead byte such as 0xE0 (224).
    {"TwoByteCharacter", "\xC3\xA9", {}},
    {"ThreeByteCharacterWithLeadE0", "\xE0\xA4\x85x", {120}},
    {"WideCharacter", "\xE6\x97\xA5", {}},
    {"FourByteCharacter", "\xF0\x9F\x98\x80", {}},
    {"LeadE0Alone", "\xE0", {}},
    {"StrayContinuationByte", "\x80x", {120}},
    {"CharacterCutShort", "\xC3x", {120}},
    {"OverlongSlash", "\xC0\xAFx", {120}},
    {"Surrogate", "\xED\xA0\x80x", {120}},
    {"NeverALeadByte", "\xFFx", {120}},
};

class KeyDecoderTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyDecoderTest, GivesTheCodesOfTheKeys) {
  EXPECT_EQ(CodesOf(GetParam().bytes), GetParam().codes);
}

TEST_P(KeyDecoderTest, GivesTheSameCodesWhenTheBytesArriveOneByOne) {
  EXPECT_EQ(CodesOfSlowArrival(GetParam().bytes), GetParam().codes);
}

TEST_P(KeyDecoderTest, TimedOutQueueNeverWaits) {
  const std::string& bytes = GetParam().bytes;
  for (std::size_t length = 1; length <= bytes.size(); ++length) {
    const DecodedKey key = DecodeKey(std::string_view(bytes).substr(0, length), true);
    EXPECT_NE(key.kind, KeyKind::kWaiting) << "prefix of " << length << " bytes";
    EXPECT_GE(key.length, 1u);
    EXPECT_LE(key.length, length);
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyDecoderTest, ::testing::ValuesIn(kKeyCases),
                         table::CaseName<KeyCase>);

// One call on a queue that may still grow: what is decided, what waits, and how much is
// taken from the queue.
struct StepCase {
  const char* what;
  std::string bytes;
  bool timedOut;
  KeyKind kind;
  std::size_t length;
};

const StepCase kStepCases[] = {
    {"LoneEscapeWaits", "\x1b", false, KeyKind::kWaiting, 0},
    {"LoneEscapeTimedOut", "\x1b", true, KeyKind::kCode, 1},
    {"CsiIntroducerWaits", "\x1b[", false, KeyKind::kWaiting, 0},
    {"CsiParametersWait", "\x1b[1;5", false, KeyKind::kWaiting, 0},
    {"CsiParametersTimedOutDropped", "\x1b[1;5", true, KeyKind::kDropped, 5},
    {"Ss3IntroducerWaits", "\x1bO", false, KeyKind::kWaiting, 0},
    {"LinuxFunctionKeyWaits", "\x1b[[", false, KeyKind::kWaiting, 0},
    {"AltSequenceWaits", "\x1b\x1b[", false, KeyKind::kWaiting, 0},
    {"TwoEscapesWait", "\x1b\x1b", false, KeyKind::kWaiting, 0},
    {"EscapeThenLetterAtOnce", "\x1bq", false, KeyKind::kCode, 1},
    {"SequenceLeavesWhatFollows", "\x1b[Ax", false, KeyKind::kExtended, 3},
    {"ModifiedSequenceLength", "\x1b[24;5~x", false, KeyKind::kExtended, 7},
    {"CharacterWaitsForItsLastByte", "\xE6\x97", false, KeyKind::kWaiting, 0},
    {"CharacterCutByTimeOut", "\xE6\x97", true, KeyKind::kDropped, 2},
    {"CharacterTakenWhole", "\xC3\xA9x", false, KeyKind::kCharacter, 2},
    {"FourByteCharacterTakenWhole", "\xF0\x9F\x98\x80", false, KeyKind::kCharacter, 4},
    {"UnknownSequenceTakenWhole", "\x1b[200~x", false, KeyKind::kDropped, 6},
    {"EmptyQueueWaits", "", true, KeyKind::kWaiting, 0},
};

class KeyDecoderStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(KeyDecoderStepTest, DecidesOrWaits) {
  const DecodedKey key = DecodeKey(GetParam().bytes, GetParam().timedOut);
  EXPECT_EQ(key.kind, GetParam().kind);
  EXPECT_EQ(key.length, GetParam().length);
}

INSTANTIATE_TEST_SUITE_P(Steps, KeyDecoderStepTest, ::testing::ValuesIn(kStepCases),
                         table::CaseName<StepCase>);

// What ReadKey makes of each kind of decoded key.
struct KeyCodeCase {
  const char* what;
  DecodedKey key;
  int code;
  int owedCode;
};

const KeyCodeCase kKeyCodeCases[] = {
    {"CodeAsIs", {KeyKind::kCode, 1, 0, 13}, 13, -1},
    {"ExtendedGivesPrefixAndOwesCode", {KeyKind::kExtended, 4, 224, 81}, 224, 81},
    {"FunctionKeyPrefixZero", {KeyKind::kExtended, 3, 0, 59}, 0, 59},
    {"CharacterGivesNoCode", {KeyKind::kCharacter, 2, 0, 0}, -1, -1},
    {"DroppedGivesNoCode", {KeyKind::kDropped, 5, 0, 0}, -1, -1},
};

class KeyCodeForTest : public ::testing::TestWithParam<KeyCodeCase> {};

TEST_P(KeyCodeForTest, GivesTheCodeAndOwesTheRest) {
  int owed = -1;
  EXPECT_EQ(KeyCodeFor(GetParam().key, owed), GetParam().code);
  EXPECT_EQ(owed, GetParam().owedCode);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KeyCodeForTest, ::testing::ValuesIn(kKeyCodeCases),
                         table::CaseName<KeyCodeCase>);

// How ReadKey's reading goes: a code still owed comes without reading, and only a read of
// keys is bracketed (for Ctrl+C as a key); keys that give no code are read past.
struct ReadKeyCodeScript {
  std::vector<std::string> keys;  // the bytes of each key the terminal delivers, in turn
  std::size_t next = 0;
  std::string brackets;  // "(" for reading(true), ")" for reading(false)
};

ReadKeyCodeScript gScript;

DecodedKey NextScriptedKey(std::string& bytes) {
  std::string queued = gScript.keys.at(gScript.next++);
  return *TakeKey(queued, true, bytes);
}

void NoteReading(bool reading) {
  gScript.brackets += reading ? "(" : ")";
}

TEST(ReadKeyCodeTest, GivesAnOwedCodeWithoutReadingAndReadsPastKeysWithoutCodes) {
  gScript = {{"\xc3\xa9", "\x1b[6~", "q"}, 0, ""};  // an accented letter, Page Down, q
  int owed = -1;
  EXPECT_EQ(ReadKeyCode(owed, NextScriptedKey, NoteReading), 224);
  EXPECT_EQ(gScript.next, 2u) << "the letter gives no code and is read past";
  EXPECT_EQ(ReadKeyCode(owed, NextScriptedKey, NoteReading), 81);
  EXPECT_EQ(gScript.next, 2u) << "the owed code needs no key";
  EXPECT_EQ(ReadKeyCode(owed, NextScriptedKey, NoteReading), 'q');
  EXPECT_EQ(gScript.brackets, "()()") << "only the two reads of keys are bracketed";
  EXPECT_EQ(owed, -1);
}

TEST(TakeKeyTest, LeavesAPossibleSequenceUntilFinalAndTakesAKeysBytesOffTheQueue) {
  std::string queued = "\x1b";
  std::string bytes = "old";
  EXPECT_FALSE(TakeKey(queued, false, bytes).has_value());
  EXPECT_EQ(queued, "\x1b");
  EXPECT_EQ(bytes, "old");
  const std::optional<DecodedKey> escape = TakeKey(queued, true, bytes);
  ASSERT_TRUE(escape.has_value());
  EXPECT_EQ(escape->code, 27);
  EXPECT_EQ(bytes, "\x1b");
  EXPECT_EQ(queued, "");
  queued = "ab";
  EXPECT_EQ(TakeKey(queued, false, bytes)->code, 'a');
  EXPECT_EQ(bytes, "a");
  EXPECT_EQ(queued, "b");
}

}  // namespace
