// The Windows console's key read: what each result of the C run time's key read becomes, and
// which input records may be taken away before a read. Wine's run time hands bytes past 127
// back as negative values, Windows' as 128..255; both must give the same codes.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/windows/key_read.h"
#include "support/case_names.h"

namespace {

using table::operator<<;

struct KeyReadCase {
  const char* what;
  int result;
  bool consoleOpen;
  std::optional<int> code;
};

const KeyReadCase kKeyReadCases[] = {
    {"Enter", 13, true, 13},
    {"Space", 32, true, 32},
    {"Escape", 27, true, 27},
    {"CtrlC", 3, true, 3},
    {"UpperCaseLetter", 'Q', true, 81},
    {"LowerCaseLetter", 'y', true, 121},
    {"FunctionKeyPrefix", 0, true, 0},
    {"ExtendedPrefix", 224, true, 224},
    {"ExtendedPrefixAsNegativeByte", -32, true, 224},
    {"PageDownSecondCodeLooksLikeQ", 81, true, 81},
    {"F12SecondCode", 134, true, 134},
    {"F12SecondCodeAsNegativeByte", -122, true, 134},
    {"NonAsciiCharacter", 0xFC, true, 0xFC},
    {"NonAsciiCharacterAsNegativeByte", -4, true, 0xFC},
    {"ByteFFLooksLikeAFailedRead", -1, true, 255},
    {"FailedReadWithoutConsoleEndsInput", -1, false, std::nullopt},
    {"KeyReadJustBeforeTheConsoleWentAway", 'n', false, 'n'},
    {"LargestByte", 255, true, 255},
};

class KeyCodeFromConsoleReadTest : public ::testing::TestWithParam<KeyReadCase> {};

TEST_P(KeyCodeFromConsoleReadTest, GivesTheKeyCode) {
  const KeyReadCase& key = GetParam();
  EXPECT_EQ(KeyCodeFromConsoleRead(key.result, key.consoleOpen), key.code)
      << "result " << key.result << (key.consoleOpen ? " with" : " without") << " a console";
}

INSTANTIATE_TEST_SUITE_P(Results, KeyCodeFromConsoleReadTest, ::testing::ValuesIn(kKeyReadCases),
                         table::CaseName<KeyReadCase>);

// Whichever form a run time uses for a byte, signed or not, the byte comes out, so the
// second code of an extended key is judged like any other key.
TEST(KeyCodeFromConsoleReadBytes, EitherFormGivesTheByte) {
  for (int byte = 0; byte < 256; ++byte) {
    const int asSignedChar = byte > 127 ? byte - 256 : byte;
    EXPECT_EQ(KeyCodeFromConsoleRead(byte, true), byte);
    EXPECT_EQ(KeyCodeFromConsoleRead(asSignedChar, true), byte) << "read as " << asSignedChar;
  }
}

// Records taken away while the game waits for a key must be ones every read skips: a key a
// read would give, taken away, would be a typed key lost.
struct SkipCase {
  const char* what;
  InputRecordSummary record;
  bool skipped;
};

const SkipCase kSkipCases[] = {
    {"LetterPress", {true, true, 'A', 'a'}, false},
    {"LetterRelease", {true, false, 'A', 'a'}, true},
    {"EnterPress", {true, true, 0x0D, 13}, false},
    {"EscapePress", {true, true, 0x1B, 27}, false},
    {"CtrlCPressIsTheKey3", {true, true, 'C', 3}, false},
    {"ArrowWithoutACharacter", {true, true, 0x26, 0}, false},
    {"FunctionKeyWithoutACharacter", {true, true, 0x70, 0}, false},
    {"AltGrCharacter", {true, true, 'Q', '@'}, false},
    {"ShiftAlone", {true, true, 0x10, 0}, true},
    {"CtrlAlone", {true, true, 0x11, 0}, true},
    {"AltAlone", {true, true, 0x12, 0}, true},
    {"CapsLock", {true, true, 0x14, 0}, true},
    {"NumLock", {true, true, 0x90, 0}, true},
    {"ScrollLock", {true, true, 0x91, 0}, true},
    {"MouseFocusMenuOrSizeRecord", {false, false, 0, 0}, true},
};

class ConsoleReadsSkipTest : public ::testing::TestWithParam<SkipCase> {};

TEST_P(ConsoleReadsSkipTest, TakesAwayOnlyWhatNoReadGives) {
  EXPECT_EQ(ConsoleReadsSkip(GetParam().record), GetParam().skipped);
}

INSTANTIATE_TEST_SUITE_P(Records, ConsoleReadsSkipTest, ::testing::ValuesIn(kSkipCases),
                         table::CaseName<SkipCase>);

}  // namespace
