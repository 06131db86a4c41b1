// Settling a roll on the rolling side's points: the bet, boxcars and snake eyes, and the
// bonus or turnover die.
#include <iostream>

#include "console/console.h"
#include "match/bet_rules.h"
#include "match/draws.h"
#include "match/roll_steps.h"
#include "sound/cues.h"
#include "sound/sound.h"

namespace {

void Write(const NumberText& text, std::int32_t number) {
  std::cout << text.before << number << text.after;
}

void Write(const TwoNumberText& text, std::int32_t first, std::int32_t second) {
  std::cout << text.first << first << text.between << second << text.last;
}

// Draws the extra die first, then asks for it on row 22 until Enter or Space, and rolls it.
int RollEventDie(const char* prompt) {
  const int eventDie = Draw(6) + 1;
  int key = 0;
  while (key != kEnterKey && key != kSpaceKey) {
    PrepareRow(22);
    Pause(500);
    std::cout << prompt;
    key = ReadKey();
  }
  PlayCue(kRollDiceCue);
  return eventDie;
}

}  // namespace

void SettleBet(const SideTexts& texts, const std::string& playerName, const Wager& wager,
               const RollOutcome& roll, std::int32_t& points) {
  const std::int32_t twiceTheStake = 2 * wager.stake;
  if (IsWinningBet(wager.betNumber, roll.total)) {
    const std::int32_t amount = PayoutFor(wager.stake, wager.betNumber);
    Write(texts.wonBet, amount);
    points += amount;
    if (roll.hotRoll) {
      points += twiceTheStake;
      std::cout << texts.wonWithHotRoll;
    } else if (roll.thunderRoll) {
      Write(texts.wonWithThunderRoll, wager.stake);
      points -= twiceTheStake;
    }
  } else if (roll.hotRoll) {
    points += twiceTheStake;
    std::cout << texts.lostWithHotRoll;
  } else if (roll.thunderRoll) {
    Pause(500);
    if (texts.remarkOnThunderLoss) {
      texts.showRemark(playerName);
    }
    Write(texts.lostWithThunderRoll, wager.stake);
    points -= twiceTheStake;
  } else {
    Pause(500);
    texts.showRemark(playerName);
    Write(texts.plainLoss, wager.stake);
    points -= wager.stake;
  }
}

void ScoreFixedTotal(const SideTexts& texts, const RollOutcome& roll, std::int32_t& points) {
  if (roll.total == 12) {
    Pause(500);
    PrepareRow(2);
    std::cout << texts.boxcars;
    points += 200;
  } else if (roll.total == 2) {
    Pause(500);
    PrepareRow(2);
    if (texts.snakeEyesPause > 0) {
      Pause(texts.snakeEyesPause);
    }
    std::cout << (points >= 100 ? texts.snakeEyesHundred : texts.snakeEyesAll);
    points -= 100;
  }
}

void RollExtraDie(const SideTexts& texts, RollOutcome& roll, std::int32_t& rollingPoints,
                  std::int32_t& otherPoints) {
  if (roll.bonusRoll) {
    roll.eventDie = RollEventDie("Roll the bonus die");
    const std::int32_t bonus = 100 * roll.eventDie;
    PrepareRow(3);
    Write(texts.bonusDie, roll.eventDie, bonus);
    rollingPoints += bonus;
  } else if (roll.turnoverRoll) {
    roll.eventDie = RollEventDie("Roll the turnover die");
    const std::int32_t turnover = 50 * roll.eventDie;
    PrepareRow(3);
    Write(texts.turnoverDie, roll.eventDie, turnover);
    rollingPoints -= turnover;
    otherPoints += turnover;
  }
}
