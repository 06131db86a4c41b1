// The name kept from the typed line: at most 14 characters in at most 14 columns, never cut
// inside one, without anything the screen would not show.
#include "screens/player_name.h"

#include <gtest/gtest.h>

#include <string>

#include "support/case_names.h"
#include "support/journal_views.h"

namespace {

using table::operator<<;

// One typed line and the name that must come out of it, both as raw bytes, so a row can also hold
// malformed UTF-8.
struct NameCase {
  const char* what;
  // Built from a C string literal, so a NUL byte in a row would end the text there.
  std::string line;
  std::string name;
};

// Two limits apply at once, and whichever is reached first ends the name. "Annabel " takes 8
// columns and three wide characters 6 more, making 14, so the fourth is dropped after only 11
// characters. The accent after "Rene" uses up one of the 14 characters though it adds no column.
// Of an escape sequence only the control byte goes; its printable tail "[31m" stays.
const NameCase kNames[] = {
    {"empty line", "", ""},
    {"short name", "Ann", "Ann"},
    {"space inside kept", "Mary Ann", "Mary Ann"},
    {"leading and trailing spaces kept", " Bo  ", " Bo  "},
    {"exactly 14 characters", "Maximilianus J", "Maximilianus J"},
    {"15 characters keep the first 14", "Maximilianus Jo", "Maximilianus J"},
    {"long line keeps the first 14", "Bartholomew the Magnificent", "Bartholomew th"},
    {"two-byte characters counted once", "Zoë", "Zoë"},
    {"14 two-byte characters kept whole", "ÀÉÎÕÜàéîõüçñøå", "ÀÉÎÕÜàéîõüçñøå"},
    {"cut after the 14th of many two-byte characters", "ΕλένηΠαπαδοπούλου", "ΕλένηΠαπαδοπού"},
    {"three-byte wide characters", "山田太郎", "山田太郎"},
    {"wide characters fill 14 columns with 7", "山田太郎花子次郎三郎四郎五郎", "山田太郎花子次"},
    {"a wide character past the 14th column dropped", "Annabel 山田太郎", "Annabel 山田太"},
    {"a wide character that would take the 14th and 15th dropped", "abcdefghijklm山",
     "abcdefghijklm"},
    {"bidirectional controls dropped", "\u202EnnA\u202C \u200FBo\u2067x\u2069", "nnA Box"},
    {"zero-width spaces, joiners and the byte order mark dropped", "\uFEFFA\u200Bn\u200Dn\u2060",
     "Ann"},
    {"four-byte wide characters counted once, two columns each", "🎲🎲 Dice", "🎲🎲 Dice"},
    {"14th character multi-byte, 15th dropped", "abcdefghijklmé!", "abcdefghijklmé"},
    {"combining mark counts as a character", "Rene\xCC\x81 Dupont-Smith", "Rene\xCC\x81 Dupont-S"},
    {"control characters dropped", "A\tn\x1b[31mn", "An[31mn"},
    {"malformed bytes dropped", "An\xFFn\x80", "Ann"},
    {"character cut short at the end dropped", "Ann\xC3", "Ann"},
};

class PlayerNameTest : public ::testing::TestWithParam<NameCase> {};

// Compares whole strings byte for byte, so a character cut in half fails as surely as a wrong
// count.
TEST_P(PlayerNameTest, KeepsTheFirstFourteenCharacters) {
  EXPECT_EQ(PlayerNameFrom(GetParam().line), GetParam().name);
}

// GoogleTest needs a distinct name for each row.
INSTANTIATE_TEST_SUITE_P(Names, PlayerNameTest, ::testing::ValuesIn(kNames),
                         table::CaseName<NameCase>);

}  // namespace
