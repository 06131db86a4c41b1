// The run followed from read to read.
#include "soak/run_observer.h"

#include "console/console.h"
#include "soak/roll_check.h"
#include "soak/screen_checks.h"
#include "soak/screen_rows.h"
#include "soak/soak_failure.h"
#include "soak/tally_check.h"
#include "soak/text_pattern.h"
#include "soak/wager_check.h"
#include "soak/wrap_watch.h"

namespace soak {
namespace {

// Tracks the game as a state machine that predicts the next prompt. OnInput turns a typed key or
// line into changes of the shared RunModel: the expected prompt, the checks that fall due and
// perhaps a roll in hand. The next OnRead takes in the new journal events, settles that roll, runs
// the due checks and compares the prompt on screen. OnEnd replaces OnRead when the program stops.
// Input that the rules reject leaves the expected prompt as it was, so the same question must come
// again.
int Folded(int code) {
  return code >= 'A' && code <= 'Z' ? code - 'A' + 'a' : code;
}

// Resets the points but not the target, bet number or stake. Those keep their values from the game
// before, and a later entry without a number falls back on them.
void StartGame(RunModel& model) {
  model.playerPoints = kStartingPoints;
  model.computerPoints = kStartingPoints;
  model.due.gameStart = true;
  model.expected = Prompt::kTarget;
}

// Clearing the roll count makes the next roll number 1, on which CheckRoll expects the screen to
// be cleared.
void StartPlayerTurn(RunModel& model) {
  model.turn = TurnSoFar{Side::kPlayer, 0, {}};
  model.due.playerTurnStart = true;
  model.expected = Prompt::kBetNumber;
}

// The announcement is due once per turn, but a wager is due before each roll, so AfterComputerRoll
// raises computerWager again for further rolls.
void StartComputerTurn(RunModel& model) {
  model.turn = TurnSoFar{Side::kComputer, 0, {}};
  model.due.computerTurnStart = true;
  model.due.computerWager = true;
  model.expected = Prompt::kRollRequest;
}

void EndGame(RunModel& model) {
  model.due.verdict = true;
  model.expected = Prompt::kPlayAgain;
}

// The quit cue sets this way out apart from answering no at the play-again prompt, which leads to
// the same closing screen without that cue.
void Quit(RunModel& model) {
  model.due.closingDrawn = true;
  model.due.quitCue = true;
  model.expected = Prompt::kClosing;
}

// After the player's roll: another roll of the turn while fewer than three were made and the
// player has points left; else the wipe-out ends the game, or the computer takes its turn.
void AfterPlayerRoll(RunModel& model, int number, Figures& figures) {
  // Reaching the target does not cut the turn short: a player at 1200 with a target of 1000 still
  // makes the remaining rolls.
  if (number < 3 && model.playerPoints > 0) {
    model.expected = Prompt::kBetNumber;
    return;
  }
  if (model.playerPoints < 1) {
    ++figures.wipeOuts;
    model.due.wipeOut = true;
    EndGame(model);
    return;
  }
  // A player at the target does not win yet, as the computer still gets its turn. The flag also
  // tells ResolveRoll that row 3 has been overwritten.
  model.due.winnerLine = model.playerPoints >= model.targetPoints;
  StartComputerTurn(model);
}

// After the computer's roll: its continuation rule, then the lost-shirt line and the match
// loop's test of whether the game goes on.
void AfterComputerRoll(RunModel& model, int number, Figures& figures) {
  const std::int32_t computer = model.computerPoints;
  const std::int32_t player = model.playerPoints;
  const std::int32_t target = model.targetPoints;
  const bool belowTarget = computer > 0 && computer < target;
  // At or past the target the computer rolls on only while behind. With a target of 1000 and the
  // player on 1250, it continues from 1100 but stops at 1250.
  const bool catchingUp = computer >= target && computer < player;
  if (number < 3 && (belowTarget || catchingUp)) {
    model.due.computerWager = true;
    model.expected = Prompt::kRollRequest;
    return;
  }
  if (computer < 1) {
    ++figures.lostShirts;
    model.due.lostShirt = true;
  }
  // Play goes on only with both sides strictly between 0 and the target. The player is tested
  // again because a turnover on the computer's roll can lift the player to the target: 950 plus
  // 100 passes 1000.
  if (player > 0 && player < target && computer > 0 && computer < target) {
    StartPlayerTurn(model);
  } else {
    EndGame(model);
  }
}

// The roll under way at this read: waiting at its extra die's prompt, or over.
void ResolveRoll(RunObserver& observer) {
  RunModel& model = observer.model;
  JournalWindow& window = observer.window;
  RollInHand& roll = *model.roll;
  // An extra die not yet rolled means the roll is unfinished. The roll and its journal events are
  // left in place, so CheckRoll can later take the whole sequence in one go. A refused key brings
  // the same prompt back through here.
  if (!roll.dieRolled && (HoldsCue(window, "boro.wav") || HoldsCue(window, "turo.wav"))) {
    model.expected = HoldsCue(window, "boro.wav") ? Prompt::kBonusDie : Prompt::kTurnoverDie;
    return;
  }
  const bool player = roll.side == Side::kPlayer;
  const RollSettled settled =
      CheckRoll(roll, model.turn, player ? model.computerPoints : model.playerPoints,
                model.targetPoints, model.name, window, *observer.figures);
  (player ? model.playerPoints : model.computerPoints) = settled.rollingAfter;
  (player ? model.computerPoints : model.playerPoints) = settled.otherAfter;
  // Copied out because roll refers into model.roll, which is reset below; reading roll.number
  // after that would use a destroyed object.
  const int number = roll.number;
  // Stored after CheckRoll, which expects the totals of earlier rolls only.
  model.turn.totals[number - 1] = settled.total;
  model.turn.rolls = number;
  model.roll.reset();
  if (player) {
    AfterPlayerRoll(model, number, *observer.figures);
  } else {
    AfterComputerRoll(model, number, *observer.figures);
  }
  // The match loop's lines after a turn replace row 3; they are checked on their own.
  const bool rowThreeReplaced = model.due.wipeOut || model.due.winnerLine || model.due.lostShirt;
  // Rows count from 1 and the array from 0. When a wipe-out, winner or lost-shirt line has taken
  // row 3, only rows 1 and 2 still show the settlement.
  for (int row = 1; row <= (rowThreeReplaced ? 2 : 3); ++row) {
    ExpectSketchRow(row, settled.outcomeRows[row - 1], "the settlement of the roll");
  }
}

void RunDueChecks(RunObserver& observer) {
  RunModel& model = observer.model;
  JournalWindow& window = observer.window;
  const DueChecks due = model.due;
  // The flags are copied and cleared first, so each check runs at one read and the next input
  // starts with none set.
  model.due = DueChecks{};
  if (due.titleDrawn) {
    CheckTitle(window);
  }
  if (due.pageDrawn) {
    // The flag does not say which page was drawn; the expected prompt does.
    CheckPage(model.expected, window);
  }
  if (due.farewellDrawn) {
    CheckFarewell(window);
  }
  if (due.nameScreen) {
    CheckNameScreen(due.nameAfterPager, window);
  }
  if (due.closingDrawn) {
    // The cue sounds before the closing screen is drawn, so it is taken before the summary is
    // checked.
    if (due.quitCue) {
      TakeCue(window, "quit.wav", "the player quits");
    }
    CheckClosingSummary(model, window);
  }
  if (due.gameStart) {
    CheckGameStart(model, window);
    // Cleared after CheckGameStart, which uses the flag to expect the opening cue and to learn the
    // player's name.
    model.firstGame = false;
  }
  if (due.wipeOut) {
    CheckWipeOut(model);
  }
  if (due.lostShirt) {
    CheckLostShirt(model);
  }
  if (due.verdict) {
    CheckVerdict(model, window, *observer.figures);
  }
  if (due.winnerLine) {
    CheckWinnerLine(model);
  }
  if (due.computerTurnStart) {
    CheckComputerTurnStart(model);
  }
  if (due.computerWager) {
    CheckComputerWager(model, window, *observer.figures);
  }
  if (due.playerTurnStart) {
    CheckPlayerTurnStart(model);
  }
  if (due.odds) {
    CheckOdds();
  }
}

// A line whose echo ran past column 80, counted: the console wraps it like any text.
void CountEcho(RunObserver& observer) {
  const JournalWindow& window = observer.window;
  // Reads of a key also come through here, so the count of lines already handled keeps one line
  // from being counted twice.
  if (window.linesRead == observer.linesCounted) {
    return;
  }
  observer.linesCounted = window.linesRead;
  // Uses the points as they stood when the line was typed, because the stake prompt names them.
  // OnRead must therefore call this before ResolveRoll changes the points.
  const PromptPlace place = PlaceOf(observer.model.lastPrompt, observer.model.playerPoints);
  // Columns start at 1, so text fits when its column plus its width is at most 81. A 60-wide
  // prompt at column 1 leaves room for 20 more; a line of 21 gives 82 and counts as a wrap.
  if (place.column + TextWidth(place.text) + TextWidth(window.lastLine) > 81) {
    ++observer.figures->echoWraps;
  }
}

void ExpectNoScroll() {
  if (scripted::Scrolls() != 0) {
    Fail("the screen scrolled " + std::to_string(scripted::Scrolls()) +
         " times: text went past row 25");
  }
}

void ExpectOnlyLongTexts(RunObserver& observer) {
  for (const std::string& text : TakeOverflows()) {
    ExpectLongByDesign(text, observer.model.name, *observer.figures);
  }
}

// The entries of a number into a field: 0 shows the odds, 999 quits.
bool SpecialEntry(RunModel& model, std::int32_t value, Figures& figures) {
  // Zero returns false, yet the callers' range tests refuse it, so the prompt stays and the odds
  // must appear. The quit returns true to stop the caller, as the expected prompt has already
  // moved.
  if (value == 0) {
    model.due.odds = true;
    ++figures.oddsShown;
  } else if (value == 999) {
    ++figures.quitsAtBetPrompts;
    Quit(model);
    return true;
  }
  return false;
}

void EnterBetNumber(RunModel& model, const Typed& typed, Figures& figures) {
  // A line without a number keeps the earlier value, which is then judged as if typed again: a
  // held 7 is accepted, a held 0 shows the odds once more.
  if (typed.number) {
    model.betNumber = *typed.number;
  }
  if (!SpecialEntry(model, model.betNumber, figures) && model.betNumber >= 2 &&
      model.betNumber <= 14) {
    model.expected = Prompt::kStake;
  }
}

void EnterStake(RunModel& model, const Typed& typed, Figures& figures) {
  if (typed.number) {
    model.stake = *typed.number;
  }
  if (SpecialEntry(model, model.stake, figures)) {
    return;
  }
  const std::int32_t points = model.playerPoints;
  // The limits shrink with the points: 500 points allow 10 to 100, 40 allow 10 to 40, and 6 allow
  // exactly 6. The least stake stays above 0 while the player has points, so an entry of 0 cannot
  // start a roll.
  if (model.stake >= std::min(10, points) && model.stake <= std::min(100, points)) {
    model.roll =
        RollInHand{Side::kPlayer, model.turn.rolls + 1, points, model.betNumber, model.stake};
  }
}

// Other keys change nothing, so the request is expected again. The roll takes the bet number and
// stake held in the model, the same fields the player's entries use.
void AnswerRollRequest(RunModel& model, int key, Figures& figures) {
  if (key == kEscapeKey || key == 'q' || key == 'Q') {
    ++figures.quitsAtRollRequests;
    Quit(model);
  } else if (key == kEnterKey || key == kSpaceKey) {
    model.roll = RollInHand{Side::kComputer, model.turn.rolls + 1, model.computerPoints,
                            model.betNumber, model.stake};
  }
}

// A key at the title screen, the pager or an end screen.
void AnswerScreenKey(RunModel& model, Prompt prompt, int key, Figures& figures) {
  const int folded = Folded(key);
  // The break key leaves from the pager but not from the title question.
  const bool leave = key == kEscapeKey || (prompt != Prompt::kInstructions && key == kBreakKey);
  // Tested before leave, or Escape at the farewell would be taken as a request for another
  // farewell. Any other key here leaves the game waiting.
  if (prompt == Prompt::kFarewell || prompt == Prompt::kClosing) {
    model.endExpected = key == kEscapeKey;
    figures.farewells += model.endExpected && prompt == Prompt::kFarewell ? 1 : 0;
  } else if (leave) {
    model.expected = Prompt::kFarewell;
    model.due.farewellDrawn = true;
  } else if ((prompt == Prompt::kInstructions && folded == 'y') ||
             (prompt == Prompt::kSecondPage && folded == 'b')) {
    model.expected = Prompt::kFirstPage;
    model.due.pageDrawn = true;
  } else if (prompt == Prompt::kFirstPage && folded == 'c') {
    model.expected = Prompt::kSecondPage;
    model.due.pageDrawn = true;
  } else if ((prompt == Prompt::kInstructions && folded == 'n') ||
             (prompt != Prompt::kInstructions && folded == 'r')) {
    model.expected = Prompt::kName;
    model.due.nameScreen = true;
    model.due.nameAfterPager = prompt != Prompt::kInstructions;
  }
}

}  // namespace

// The order of the steps matters: the echo is measured with the old points, the roll is settled
// before the due checks because it raises some of them, and overflowing texts are judged once a
// new name is in the model.
Prompt OnRead(RunObserver& observer, scripted::InputKind wanted) {
  RunModel& model = observer.model;
  Drain(observer.window);
  CountEcho(observer);
  ExpectNoScroll();
  if (model.endExpected) {
    Fail("the game reads input after Escape at its last screen");
  }
  if (++model.prompts > observer.promptLimit) {
    Fail("the run did not end within " + std::to_string(observer.promptLimit) + " prompts");
  }
  ++observer.figures->prompts;
  if (model.roll) {
    ResolveRoll(observer);
  }
  RunDueChecks(observer);
  ExpectOnlyLongTexts(observer);
  ExpectPromptShown(model.expected, model.playerPoints, wanted);
  // A roll still in hand is waiting for its extra die, and its events stay in the window on
  // purpose. Otherwise any event left over is one the rules do not account for.
  if (!model.roll) {
    ExpectNothingPending(observer.window, std::string("before ") + PromptName(model.expected));
  }
  return model.expected;
}

void OnInput(RunObserver& observer, Prompt prompt, const Typed& typed) {
  RunModel& model = observer.model;
  Figures& figures = *observer.figures;
  model.lastPrompt = prompt;
  switch (prompt) {
    case Prompt::kName:
      // Any line is accepted as a name, even an empty one; CheckGameStart compares it with the
      // screen at the next read.
      StartGame(model);
      break;
    case Prompt::kTarget:
      if (typed.number) {
        model.targetPoints = *typed.number;
      }
      // The value is stored before this test, so a rejected 900 stays in the field and a following
      // line without a number is refused too.
      if (model.targetPoints >= 1000 && model.targetPoints <= 5000) {
        StartPlayerTurn(model);
      }
      break;
    case Prompt::kBetNumber:
      EnterBetNumber(model, typed, figures);
      break;
    case Prompt::kStake:
      EnterStake(model, typed, figures);
      break;
    case Prompt::kRollRequest:
      AnswerRollRequest(model, typed.key, figures);
      break;
    case Prompt::kBonusDie:
    case Prompt::kTurnoverDie:
      // ResolveRoll sets these two prompts while a roll is in hand, so model.roll holds a value
      // here. The expected prompt is left for ResolveRoll to move on.
      model.roll->dieRolled = typed.key == kEnterKey || typed.key == kSpaceKey;
      break;
    case Prompt::kPlayAgain:
      if (Folded(typed.key) == 'y') {
        StartGame(model);
      } else if (Folded(typed.key) == 'n') {
        ++figures.closingsAfterNo;
        model.due.closingDrawn = true;
        model.expected = Prompt::kClosing;
      }
      break;
    default:
      AnswerScreenKey(model, prompt, typed.key, figures);
      break;
  }
}

// The end is right only after Escape at the farewell or closing screen. The exit cue must come
// before the end event, and nothing may follow it.
void OnEnd(RunObserver& observer, int status) {
  JournalWindow& window = observer.window;
  Drain(window);
  ExpectNoScroll();
  if (!observer.model.endExpected) {
    Fail(std::string("the program ended after an input at ") +
         PromptName(observer.model.lastPrompt) + ", where the rules go on");
  }
  TakeCue(window, "exit.wav", "Escape at the last screen");
  if (TakeEnd(window) != 0 || status != 0) {
    Fail("the program ended with status " + std::to_string(status));
  }
  ExpectNothingPending(window, "after the end");
  ExpectOnlyLongTexts(observer);
}

}  // namespace soak
