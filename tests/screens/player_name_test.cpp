// The name kept from the typed line: at most 14 characters, never cut inside one.
#include "screens/player_name.h"

#include <gtest/gtest.h>

#include <string>

#include "support/case_names.h"
#include "support/journal_views.h"

namespace {

using table::operator<<;

// Each table row pairs a typed line with the exact bytes PlayerNameFrom must return for it, and
// the parameterized suite runs one test per row. The function is called directly, with no scripted
// keys or screens involved.
struct NameCase {
  const char* what;
  std::string line;
  std::string name;
};

// The limit counts code points, not bytes or visible letters: in the combining mark row, "Rene" is
// 4, the mark 5, the space 6, "Dupont" ends at 12, and "-S" fills 13 and 14. Dropping a control
// character leaves what follows it, so "[31m" survives without its escape byte.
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
    {"four-byte characters counted once", "🎲🎲 Dice", "🎲🎲 Dice"},
    {"14th character multi-byte, 15th dropped", "abcdefghijklmé!", "abcdefghijklmé"},
    {"combining mark counts as a character", "Rene\xCC\x81 Dupont-Smith", "Rene\xCC\x81 Dupont-S"},
    {"control characters dropped", "A\tn\x1b[31mn", "An[31mn"},
    {"malformed bytes dropped", "An\xFFn\x80", "Ann"},
    {"character cut short at the end dropped", "Ann\xC3", "Ann"},
};

class PlayerNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(PlayerNameTest, KeepsTheFirstFourteenCharacters) {
  EXPECT_EQ(PlayerNameFrom(GetParam().line), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Names, PlayerNameTest, ::testing::ValuesIn(kNames),
                         table::CaseName<NameCase>);

}  // namespace
