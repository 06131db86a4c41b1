// The game's prompts as the screen shows them.
#include "soak/prompts.h"

#include "soak/screen_rows.h"
#include "soak/soak_failure.h"

namespace soak {

// Holds what the screen must show at each prompt and checks it when the game asks for input.
// ExpectPromptShown first compares the kind of input with ReadsLine, then gets the place and text
// from PlaceOf and checks the row, and last the cursor. PromptName supplies the wording for
// failure messages. Only the stake prompt's text depends on the player's points.
const char* PromptName(Prompt prompt) {
  switch (prompt) {
    case Prompt::kInstructions:
      return "the instructions question";
    case Prompt::kFirstPage:
      return "the first page of the instructions";
    case Prompt::kSecondPage:
      return "the second page of the instructions";
    case Prompt::kFarewell:
      return "the farewell";
    case Prompt::kName:
      return "the name prompt";
    case Prompt::kTarget:
      return "the target prompt";
    case Prompt::kBetNumber:
      return "the bet-number prompt";
    case Prompt::kStake:
      return "the stake prompt";
    case Prompt::kRollRequest:
      return "the computer's roll request";
    case Prompt::kBonusDie:
      return "the bonus-die prompt";
    case Prompt::kTurnoverDie:
      return "the turnover-die prompt";
    case Prompt::kPlayAgain:
      return "the play-again question";
    case Prompt::kClosing:
      return "the closing summary";
  }
  return "an unknown prompt";
}

// The four prompts named here take a whole line and the rest a single key. The input generator
// uses the same answer to decide whether a waiting second key code can be delivered, so a new line
// prompt has to be added here.
bool ReadsLine(Prompt prompt) {
  return prompt == Prompt::kName || prompt == Prompt::kTarget || prompt == Prompt::kBetNumber ||
         prompt == Prompt::kStake;
}

namespace {

std::string StakePrompt(std::int32_t points) {
  // The cases run from high to low, so each test can rely on the ones before: 250 points give
  // "from 10 to 100", 40 give "from 10 to 40", and 6 give "of 6".
  if (points >= 100) {
    return "Enter a bet from 10 to 100 ";
  }
  if (points > 10) {
    return "Enter a bet from 10 to " + std::to_string(points) + " ";
  }
  if (points == 10) {
    return "Enter a bet of 10 ";
  }
  return "Enter a bet of " + std::to_string(points) + " ";
}

}  // namespace

PromptPlace PlaceOf(Prompt prompt, std::int32_t playerPoints) {
  // Each place is column, row, text. The spaces at the end of a text matter, since the expected
  // cursor position is worked out from its length.
  switch (prompt) {
    case Prompt::kInstructions:
      return {1, 22, "Do you want instructions?  Y or N  "};
    case Prompt::kFirstPage:
      return {1, 25, "Press C to continue or R to return to the game  "};
    case Prompt::kSecondPage:
      return {1, 25, "Press B to back up or R to return to the game  "};
    case Prompt::kFarewell:
      return {34, 22, "Press ESCAPE to exit "};
    case Prompt::kName:
      return {1, 22, "What is your first name?  "};
    case Prompt::kTarget:
      return {1, 22, "Enter the number of points required to win from 1000 to 5000:  "};
    case Prompt::kBetNumber:
      return {1, 22, "Enter a number from 2 to 12 to bet on, 13 for odd, 14 for even "};
    case Prompt::kStake:
      return {1, 22, StakePrompt(playerPoints)};
    case Prompt::kRollRequest:
      return {1, 22, "Please roll the dice for me "};
    case Prompt::kBonusDie:
      return {1, 22, "Roll the bonus die"};
    case Prompt::kTurnoverDie:
      return {1, 22, "Roll the turnover die"};
    case Prompt::kPlayAgain:
      return {1, 22, "Do you want to play again?  y or n "};
    case Prompt::kClosing:
      return {1, 22, "Press escape to exit "};
  }
  // There is no value to return here, so this relies on Fail not returning.
  Fail("no place for an unknown prompt");
}

void ExpectPromptShown(Prompt prompt, std::int32_t playerPoints, scripted::InputKind wanted) {
  const bool line = wanted == scripted::InputKind::kLine;
  // The kind of input is checked before the screen, so a game waiting at the wrong sort of prompt
  // is reported as that and not as a wrong row.
  if (line != ReadsLine(prompt)) {
    Fail(std::string("the game reads ") + (line ? "a line" : "a key") + " where the rules ask " +
         PromptName(prompt));
  }
  const PromptPlace place = PlaceOf(prompt, playerPoints);
  ExpectRow(place.row, place.text, PromptName(prompt), place.column);
  // The cursor belongs right after the text: "Roll the bonus die" has 18 characters from column 1,
  // which gives column 19.
  const int column = place.column + static_cast<int>(place.text.size());
  if (scripted::CursorColumn() != column || scripted::CursorRow() != place.row) {
    Fail(std::string(PromptName(prompt)) + " should leave the cursor at column " +
         std::to_string(column) + ", row " + std::to_string(place.row) + ", not column " +
         std::to_string(scripted::CursorColumn()) + ", row " +
         std::to_string(scripted::CursorRow()));
  }
}

}  // namespace soak
