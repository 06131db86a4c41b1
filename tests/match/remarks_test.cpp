// The remark tables and the one draw that picks a remark.
#include <gtest/gtest.h>

#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "console/console.h"
#include "match/remarks.h"
#include "support/scenario.h"

namespace {

using RemarksTest = ScenarioTest;

// What each remark writes for a player named Ann, by index.
const std::vector<std::string> kTauntLines = {
    "So sorry Ann",
    "Too bad",
    "What a shame Ann",
    "How unfortunate",
    "No luck Ann",
    "Maybe next time",
    "Nuts Ann",
    "Keep trying",
    "You may need a loan soon Ann",
    "I got you now",
    "I sense impending victory Ann",
    "I have you now",
    "Such bad luck Ann",
    "Not good",
    "No giving up Ann",
    "Hold it together Ann",
};

// The position in this list is the draw's value, 0 to 19, so its order must match kLaments entry
// for entry. Lines ending in Ann belong to remarks that are followed by the player's name.
const std::vector<std::string> kLamentLines = {
    "Darn it Ann",
    "No way",
    "This cannot be true Ann",
    "What a nightmare",
    "I cannot believe it Ann",
    "Not again",
    "Shucks Ann",
    "I am fading fast",
    "Oh this game is fixed Ann",
    "What a scam",
    "You gotta be kidding me Ann",
    "How could I lose that one",
    "You rigged this game Ann",
    "I wanna check those dice",
    "I know you loaded those dice Ann",
    "Man, I am getting clobbered",
    "I demand an investigation Ann",
    "I am being taken for a sucker",
    "I am calling my lawyer Ann",
    "No way this is legitimate",
};

// Writes the remark that `draw` picks at column 1 of row 1, followed by a comma.
std::string RemarkLine(void (*show)(const std::string&), int modulus, int draw,
                       const std::string& name) {
  // One test calls this function up to 20 times, so console and draws are reset for each remark.
  // Otherwise row 1 and the recorded steps could carry over from the call before.
  scripted::Reset();
  scripted::ResetDraws();
  scripted::ExpectDraw(modulus, draw);
  MoveCursor(1, 1);
  show(name);
  // scripted::Row drops trailing blanks. The comma makes the end of the remark visible, so a stray
  // or missing space before it shows up in the comparison.
  std::cout << ",";
  EXPECT_EQ(scripted::DrawsLeft(), 0u);
  EXPECT_TRUE(scripted::Pauses().empty());
  EXPECT_TRUE(scripted::Cues().empty());
  return scripted::Row(1);
}

TEST_F(RemarksTest, EachTauntByItsDraw) {
  // The loop indexes kTauntLines with 0 to 15. Asserting equal sizes first also catches a remark
  // added to one table but not to the other.
  ASSERT_EQ(std::size(kTaunts), kTauntLines.size());
  for (int index = 0; index < 16; ++index) {
    EXPECT_EQ(RemarkLine(ShowTaunt, 16, index, "Ann"), kTauntLines[index] + ",")
        << "taunt " << index;
  }
}

TEST_F(RemarksTest, EachLamentByItsDraw) {
  ASSERT_EQ(std::size(kLaments), kLamentLines.size());
  for (int index = 0; index < 20; ++index) {
    EXPECT_EQ(RemarkLine(ShowLament, 20, index, "Ann"), kLamentLines[index] + ",")
        << "lament " << index;
  }
}

// Remarks 0 and 6 expect a name and keep the space that goes before it, even when the name is
// empty. Lament 19 takes no name, so its text meets the comma directly.
TEST_F(RemarksTest, AnEmptyNameLeavesTheTextDirectlyBeforeTheComma) {
  EXPECT_EQ(RemarkLine(ShowTaunt, 16, 0, ""), "So sorry ,");
  EXPECT_EQ(RemarkLine(ShowLament, 20, 6, ""), "Shucks ,");
  EXPECT_EQ(RemarkLine(ShowLament, 20, 19, ""), "No way this is legitimate,");
}

// Short enough for one line, no line end of its own, and one space before a name that follows.
template <std::size_t kCount>
void ExpectWellFormed(const Remark (&remarks)[kCount]) {
  for (const Remark& remark : remarks) {
    const std::string text = remark.text;
    EXPECT_LE(text.size(), 29u) << text;
    EXPECT_EQ(text.find('\n'), std::string::npos) << text;
    // The check works both ways: a text with a closing blank must be marked as followed by a name,
    // and a text without one must not. Testing for empty first keeps back() from being called on
    // an empty string.
    EXPECT_EQ(!text.empty() && text.back() == ' ', remark.nameFollows) << text;
  }
}

TEST(RemarkTables, ANameFollowsOneSpaceAfterItsTextAndNoTextEndsItsLine) {
  ExpectWellFormed(kTaunts);
  ExpectWellFormed(kLaments);
}

}  // namespace
