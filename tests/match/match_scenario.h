// What the match's scenarios share: a run's records, the draws of a roll, the quit that ends
// a scenario and the screen it leaves, beside the journal's views.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "match/computer_turn.h"
#include "match/match_state.h"
#include "match/player_turn.h"
#include "support/journal_views.h"
#include "support/scenario.h"

namespace match_test {

using namespace journal;

// The odds text as it stands on rows 20 and 21.
inline const std::string kOddsRow20 =
    "Payouts are: 2 and 12 are 35 to 1, 3 and 11 are 17 to 1, 4 and 10 are 11 to 1,";
inline const std::string kOddsRow21 = "5 and 9 are 8 to 1, 6 and 8 are 6 to 1, and 7 is 5 to 1";

// The two dice of a roll: two draws modulo 6, the first die first.
inline void ExpectDice(int die1, int die2) {
  scripted::ExpectDraw(6, die1 - 1);
  scripted::ExpectDraw(6, die2 - 1);
}

// The roll line of a roll of `die1` and `die2`, after its side's opening.
inline std::string RollLine(const std::string& opening, int die1, int die2) {
  return opening + std::to_string(die1) + " and " + std::to_string(die2) + " totaling " +
         std::to_string(die1 + die2);
}

// The special event of a roll, as the draws that bring it about.
enum class Event {
  kNone,                   // no event, and no turnover draw (total 2 or 12, or 600 points or fewer)
  kNoneAfterTurnoverDraw,  // no event, the turnover draw made and missed
  kHot,
  kThunder,
  kBonus,
  kTurnover,
};

inline void ExpectEvent(Event event) {
  switch (event) {
    case Event::kNone:
      scripted::ExpectDraws({{10, 0}, {15, 0}});
      break;
    case Event::kNoneAfterTurnoverDraw:
      scripted::ExpectDraws({{10, 0}, {15, 0}, {20, 1}});
      break;
    case Event::kHot:
      scripted::ExpectDraw(10, 7);
      break;
    case Event::kThunder:
      scripted::ExpectDraws({{10, 0}, {15, 9}});
      break;
    case Event::kBonus:
      scripted::ExpectDraws({{10, 0}, {15, 13}});
      break;
    case Event::kTurnover:
      scripted::ExpectDraws({{10, 0}, {15, 0}, {20, 0}});
      break;
  }
}

// The cues that the event's draw plays.
inline Strings EventCues(Event event) {
  switch (event) {
    case Event::kHot:
      return {"mali.wav", "horo.wav"};
    case Event::kThunder:
      return {"thun.wav", "thro.wav"};
    case Event::kBonus:
      return {"harp.wav", "boro.wav"};
    case Event::kTurnover:
      return {"gasp.wav", "turo.wav"};
    default:
      return {};
  }
}

// The remark's draw and the extra die's draw.
inline void ExpectTaunt(int index) {
  scripted::ExpectDraw(16, index);
}
inline void ExpectLament(int index) {
  scripted::ExpectDraw(20, index);
}
inline void ExpectEventDie(int die) {
  scripted::ExpectDraw(6, die - 1);
}

// The computer's ordinary or low-funds wager: its one draw, for `betNumber`.
inline void ExpectDrawnBet(int betNumber) {
  scripted::ExpectDraw(13, betNumber - 2);
}

// The player's two entries of a roll.
inline void TypeBet(int betNumber, int stake) {
  scripted::Line(std::to_string(betNumber));
  scripted::Line(std::to_string(stake));
}

// One roll of the player as scripted: the two entries, the dice and the event's draws, the
// taunt's draw (or -1 for none), and the extra die (or 0 for none) with the key that rolls it.
struct PlayerRoll {
  int betNumber;
  int stake;
  int die1;
  int die2;
  Event event;
  int taunt = -1;
  int eventDie = 0;
  int dieKey = kEnterKey;
};

inline void ExpectPlayerRoll(const PlayerRoll& roll) {
  TypeBet(roll.betNumber, roll.stake);
  ExpectDice(roll.die1, roll.die2);
  ExpectEvent(roll.event);
  if (roll.taunt >= 0) {
    ExpectTaunt(roll.taunt);
  }
  if (roll.eventDie > 0) {
    ExpectEventDie(roll.eventDie);
    scripted::Key(roll.dieKey);
  }
}

// One roll of the player entered with `lines` as they are typed, numbers or not, and lost on a
// throw of 1 and 2 with no event, with the taunt's draw.
inline void ExpectLostRoll(const Strings& lines, int taunt) {
  for (const std::string& line : lines) {
    scripted::Line(line);
  }
  ExpectDice(1, 2);
  ExpectEvent(Event::kNone);
  ExpectTaunt(taunt);
}

// One roll of the computer as scripted: its wager's draw for `drawnBet` (or 0 for none, as
// under the closing rule), the key that rolls, the dice and the event's draws, the lament's
// draw (or -1 for none), and the extra die (or 0 for none) with the key that rolls it.
struct ComputerRoll {
  int drawnBet;
  int die1;
  int die2;
  Event event;
  int lament = -1;
  int eventDie = 0;
  int rollKey = kEnterKey;
  int dieKey = kSpaceKey;
};

inline void ExpectComputerRoll(const ComputerRoll& roll) {
  if (roll.drawnBet > 0) {
    ExpectDrawnBet(roll.drawnBet);
  }
  scripted::Key(roll.rollKey);
  ExpectDice(roll.die1, roll.die2);
  ExpectEvent(roll.event);
  if (roll.lament >= 0) {
    ExpectLament(roll.lament);
  }
  if (roll.eventDie > 0) {
    ExpectEventDie(roll.eventDie);
    scripted::Key(roll.dieKey);
  }
}

// Ends a scenario: 999 at the player's next bet prompt, or q at the computer's next roll
// request, then Escape at the closing summary.
inline void QuitAtBetPrompt() {
  scripted::Line("999");
  scripted::Key(kEscapeKey);
}
inline void QuitAtRollRequest() {
  scripted::Key('q');
  scripted::Key(kEscapeKey);
}

// The screen as it stood when the player quit: the input before the summary's Escape.
inline Strings ScreenAtQuit() {
  const std::vector<Strings> screens = ScreensAtInputs();
  return screens.size() >= 2 ? screens[screens.size() - 2] : Strings(kScreenRows, "");
}

// A run in its first game: Ann and the computer on 500 points, a target of 1000.
class MatchScenario : public ScenarioTest {
 protected:
  // Plays `turn` through its first roll and gives the screen as that roll left it: with
  // `turnEnds` the turn ends by itself after the roll, otherwise `quit` scripts the player's
  // quit at the turn's next prompt.
  Strings PlayThroughFirstRoll(const std::function<void()>& turn, bool turnEnds,
                               const std::function<void()>& quit) {
    if (turnEnds) {
      Play(turn);
      return CurrentScreen();
    }
    quit();
    PlayToEnd(turn);
    return ScreenAtQuit();
  }

  // The player's turn through its first roll: it ends by itself when the player has no points
  // left, otherwise the player quits at the next bet prompt.
  Strings PlayPlayersFirstRoll(bool turnEnds) {
    return PlayThroughFirstRoll([&] { PlayPlayerTurn(match, wager); }, turnEnds, QuitAtBetPrompt);
  }

  // The computer's turn through its first roll: it ends by itself when its continuation rule
  // says so, otherwise the player quits at the next roll request, after the computer has
  // drawn a bet on 7 for it.
  Strings PlayComputersFirstRoll(bool turnEnds) {
    return PlayThroughFirstRoll([&] { PlayComputerTurn(match, wager); }, turnEnds,
                                [] {
                                  ExpectDrawnBet(7);
                                  QuitAtRollRequest();
                                });
  }

  MatchState match{"Ann", 500, 500, 1000, 0, 0, 0};
  Wager wager;
};

// A table of the match's scenarios, each row its own test on a fresh run.
template <class Case>
class MatchTable : public MatchScenario, public ::testing::WithParamInterface<Case> {};

}  // namespace match_test
