// The screens around the rolls, checked.
#include "soak/screen_checks.h"

#include <string>

#include "console/text_width.h"
#include "soak/screen_rows.h"
#include "soak/soak_failure.h"
#include "support/scripted_console.h"

namespace soak {
namespace {

constexpr int kNameLength = 14;
constexpr int kNameColumns = 14;

// The first 14 characters of a line as the line editor kept it, as far as they fit in 14
// columns.
std::string KeptName(const std::string& line) {
  // The line is read byte by byte, and `end` moves only once a whole character is decoded, so the
  // cut never falls inside a multi-byte sequence and an unfinished one at the end is left out.
  Utf8Decoder decoder;
  int characters = 0;
  int columns = 0;
  std::size_t end = 0;
  for (std::size_t index = 0; index < line.size() && characters < kNameLength; ++index) {
    if (FeedUtf8(decoder, static_cast<unsigned char>(line[index]))) {
      columns += CharacterWidth(decoder.codepoint);
      // Tested before `end` moves, so the character that would pass column 14 is dropped whole.
      // With eight characters of two columns each, seven fill 14 columns, the eighth makes 16, and
      // the name keeps seven.
      if (columns > kNameColumns) {
        break;
      }
      ++characters;
      end = index + 1;
    }
  }
  return line.substr(0, end);
}

}  // namespace

void CheckTitle(JournalWindow& window) {
  TakeClear(window, "the title screen");
  ExpectRow(7, "Tumblebet", "the game's name", 34);
  ExpectRow(9, "Version 1.0 for the scripted console", "the version line", 36);
}

void CheckPage(Prompt page, JournalWindow& window) {
  TakeClear(window, PromptName(page));
  const std::string heading = "Instructions for Tumblebet";
  // Only the first page has its heading compared, and only as a prefix of row 1; later pages need
  // just the cleared screen.
  if (page == Prompt::kFirstPage && scripted::Row(1).compare(0, heading.size(), heading) != 0) {
    Fail("the first page should open with \"" + heading + "\", not \"" + scripted::Row(1) + "\"");
  }
}

void CheckNameScreen(bool afterPager, JournalWindow& window) {
  if (afterPager) {
    TakeClear(window, "the return from the instructions");
    ExpectBlankRow(7, "the title lines are gone after the instructions");
    ExpectRow(9, "Tumblebet", "the game's name after the instructions", 34);
  } else {
    // No clear is taken on this path, because the title screen must still be standing.
    ExpectRow(7, "Tumblebet", "the title, still there at the name prompt", 34);
  }
}

void CheckFarewell(JournalWindow& window) {
  TakeClear(window, "the farewell");
  ExpectRow(12, "So sorry you must leave so soon, come on back for fun", "the farewell", 14);
}

void CheckGameStart(RunModel& model, JournalWindow& window) {
  if (model.firstGame) {
    TakeCue(window, "intr.wav", "the end of the title screen");
  }
  TakeClear(window, "the start of a game");
  const std::string opening = "Time to roll ";
  const std::string closing = ", we each begin with 500 points";
  const std::string shown = scripted::Row(21);
  // The length test comes first because the subtraction below would wrap round on a shorter row.
  // The fixed pieces take 13 and 31 characters, so a row of 44 is an empty name and one of 47
  // holds a name of three.
  if (shown.size() < opening.size() + closing.size() ||
      shown.compare(0, opening.size(), opening) != 0 ||
      shown.compare(shown.size() - closing.size(), closing.size(), closing) != 0) {
    Fail("row 21 should open the game with \"Time to roll \", not \"" + shown + "\"");
  }
  const std::string name =
      shown.substr(opening.size(), shown.size() - opening.size() - closing.size());
  if (model.firstGame) {
    if (!window.lineSeen) {
      Fail("the game started without reading the player's name");
    }
    // The first game proves the name against the typed line before the model stores it; later
    // games and the other announcements are compared with that stored name.
    const std::string kept = KeptName(window.lastLine);
    if (name != kept) {
      Fail("the name shown is \"" + name +
           "\", where the first 14 characters in 14 columns of the line \"" + window.lastLine +
           "\" are \"" + kept + "\"");
    }
    model.name = name;
    model.nameKnown = true;
  } else if (name != model.name) {
    Fail("the name changed from \"" + model.name + "\" to \"" + name + "\"");
  }
  ExpectRow(21, opening + model.name + closing, "the opening line of the game");
}

void CheckPlayerTurnStart(const RunModel& model) {
  // One row is enough: 50 columns of fixed text, at most 14 of name and 11 of a 32-bit number make
  // 75.
  ExpectRow(21,
            "Okay " + model.name + ", your turn for three rolls, you have " +
                std::to_string(model.playerPoints) + " points",
            "the player's turn announcement");
}

void CheckComputerTurnStart(const RunModel& model) {
  ExpectRow(
      20, "My turn " + model.name + ", I have " + std::to_string(model.computerPoints) + " points",
      "the computer's turn announcement");
}

void CheckWinnerLine(const RunModel& model) {
  // The blank at the end of the text cannot be told from the padding of the row, so its absence
  // would not fail here.
  ExpectRow(3, "You look like a winner " + model.name + ", but I get the last rolls ",
            "the line for a player at the target");
}

void CheckWipeOut(const RunModel& model) {
  ExpectRow(3, "Hehehehehehehehehe " + model.name + ", you got wiped out!", "the wipe-out line");
}

void CheckLostShirt(const RunModel& model) {
  ExpectRow(3, "Darn it " + model.name + ", I lost my shirt!", "the lost-shirt line");
}

void CheckOdds() {
  // The odds follow from the 36 throws of two dice: 2 comes up one way, so 35 to 1, and 6 comes up
  // five ways, so 31 to 5, rounded down to 6 to 1.
  ExpectRow(20, "Payouts are: 2 and 12 are 35 to 1, 3 and 11 are 17 to 1, 4 and 10 are 11 to 1,",
            "the odds");
  ExpectRow(21, "5 and 9 are 8 to 1, 6 and 8 are 6 to 1, and 7 is 5 to 1", "the odds");
}

}  // namespace soak
