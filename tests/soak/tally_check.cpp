// Verdicts and the closing summary, checked.
#include "soak/tally_check.h"

#include <string>

#include "soak/screen_rows.h"
#include "soak/soak_failure.h"
#include "soak/text_pattern.h"
#include "support/scripted_console.h"

namespace soak {
namespace {

// Checks the end of each game and the end of the run against tallies kept in the run model.
// CheckVerdict derives the winner from the points the soak followed, expects the matching cue and
// text, and adds to the tallies. CheckClosingSummary later reads the totals off the screen and
// compares them with those tallies. It can only agree if CheckVerdict ran once for each finished
// game.
std::string Number(std::int64_t value) {
  return std::to_string(value);
}

// The breakdown on row 13 read back as the player's and the computer's wins.
void ReadBreakdown(const std::string& name, std::int64_t& playerWins, std::int64_t& computerWins) {
  // The wording tried first decides which number belongs to whom: the player's comes first when
  // the player is praised, the computer's when it gloats. Equal numbers fail both, as only the
  // push may tell them. Fail throws, so both outputs are set whenever this returns.
  const std::string shown = scripted::Row(13);
  if (auto numbers = MatchText(shown, "Nice job {N}, you won {#} and I won  {#}", name)) {
    playerWins = (*numbers)[0];
    computerWins = (*numbers)[1];
    if (playerWins <= computerWins) {
      Fail("the closing summary praises a player who won no more games: \"" + shown + "\"");
    }
  } else if (auto beaten =
                 MatchText(shown, "I beat you this time {N}, I  won {#} and you won  {#}", name)) {
    computerWins = (*beaten)[0];
    playerWins = (*beaten)[1];
    if (computerWins <= playerWins) {
      Fail("the closing summary gloats over no more games won: \"" + shown + "\"");
    }
  } else if (auto push = MatchText(shown, "It is a push  {N}, we both won  {#}", name)) {
    playerWins = computerWins = (*push)[0];
  } else {
    Fail("row 13 of the closing summary should hold the breakdown, not \"" + shown + "\"");
  }
}

}  // namespace

void CheckVerdict(RunModel& model, JournalWindow& window, Figures& figures) {
  const std::string& name = model.name;
  const std::int32_t player = model.playerPoints;
  const std::int32_t computer = model.computerPoints;
  std::string verdict;
  if (player > computer) {
    TakeCue(window, "plwi.wav", "the player won the game");
    verdict =
        "Congratulations " + name + ", you beat me " + Number(player) + " to " + Number(computer);
    ++model.playerWinsSeen;
  } else if (computer > player) {
    TakeCue(window, "pllo.wav", "the computer won the game");
    verdict = "Hehehehehehehehehehehehehehehe, too bad " + name + ", I beat you " +
              Number(computer) + " to " + Number(player) + "\nBetter luck next time";
    ++model.computerWinsSeen;
  } else {
    verdict = "Incredible " + name + ", we tie with " + Number(player) +
              " points\nBut I will get you next time";
    ++model.tiesSeen;
    ++figures.tiedGames;
  }
  // Several rows are compared because a line end or a long name carries the verdict past row 13.
  ExpectRows(13, verdict, "the verdict for " + Number(player) + " to " + Number(computer));
  ++model.gamesSeen;
  ++figures.games;
}

void CheckClosingSummary(const RunModel& model, JournalWindow& window) {
  TakeClear(window, "the closing summary");
  const std::string games = scripted::Row(12);
  std::int64_t gamesPlayed = -1;
  if (games == "We played one game") {
    gamesPlayed = 1;
  } else if (auto numbers = MatchText(games, "We played {#} games", "")) {
    gamesPlayed = (*numbers)[0];
    // The pattern would accept "We played 1 games", so the singular is enforced here.
    if (gamesPlayed == 1) {
      Fail("one game should read \"We played one game\"");
    }
  } else {
    Fail("row 12 of the closing summary should tell the games played, not \"" + games + "\"");
  }
  std::int64_t playerWins = 0;
  std::int64_t computerWins = 0;
  ReadBreakdown(model.name, playerWins, computerWins);
  // The summary has no line for ties, so they come from the model. Five games with 3 to 1 need one
  // tie seen, as 3 + 1 + 1 = 5.
  if (gamesPlayed != playerWins + computerWins + model.tiesSeen) {
    Fail("the closing summary counts " + Number(gamesPlayed) + " games, but " + Number(playerWins) +
         " won by the player, " + Number(computerWins) + " by the computer and " +
         Number(model.tiesSeen) + " tied");
  }
  // A sum that adds up can still credit the wrong side. Five games told as 1 to 3 with one tie
  // pass the check above, but fail here if the verdicts showed 3 to 1.
  if (gamesPlayed != model.gamesSeen || playerWins != model.playerWinsSeen ||
      computerWins != model.computerWinsSeen) {
    Fail("the closing summary tells " + Number(gamesPlayed) + " games, " + Number(playerWins) +
         " to " + Number(computerWins) + ", where the verdicts showed " + Number(model.gamesSeen) +
         " games, " + Number(model.playerWinsSeen) + " to " + Number(model.computerWinsSeen));
  }
  ExpectRow(21, "Tumblebet " + model.name, "the game's name with the player's");
}

}  // namespace soak
