// The special-event draw that both sides' rolls make after the dice.
#include "match/special_events.h"

#include "console/console.h"
#include "match/draws.h"
#include "sound/cues.h"
#include "sound/sound.h"

namespace {

// Hot, thunder and turnover rolls come only with a total of 3 to 11.
bool IsEligibleTotal(int total) {
  return total >= 3 && total <= 11;
}

}  // namespace

void DrawSpecialEvents(RollOutcome& roll, std::int32_t betNumber, std::int32_t rollingPoints) {
  roll.hotRoll = false;
  roll.thunderRoll = false;
  roll.bonusRoll = false;
  roll.turnoverRoll = false;
  const bool eligible = IsEligibleTotal(roll.total);

  // A hot roll needs a bet on an exact total.
  if (Draw(10) == 7 && eligible && betNumber <= 12) {
    roll.hotRoll = true;
    PlayCue(kHotCallCue);
    PlayCue(kHotRollCue);
    return;
  }

  // One draw decides both the thunder roll and the bonus roll.
  const int second = Draw(15);
  if (second == 9 && eligible) {
    roll.thunderRoll = true;
    PlayCue(kThunderCue);
    PlayCue(kThunderRollCue);
    return;
  }
  if (second == 13) {
    roll.bonusRoll = true;
    PlayCue(kHarpCue);
    PlayCue(kBonusRollCue);
    return;
  }

  if (eligible && rollingPoints > 600 && Draw(20) == 0) {
    roll.turnoverRoll = true;
    PlayCue(kGaspCue);
    PlayCue(kTurnoverRollCue);
  }
}
