// The records of one turn and of one roll, which both sides' turns use alike.
#pragma once

// The counters of one turn, fresh at its start.
struct TurnState {
  int rollIndex = 0;    // the roll under way, 1 to 3, counted as it begins; 0 before the first
  int streakCount = 1;  // rolls whose total equals the first roll's, the first one included
  int firstTotal = 0;   // dice total of the turn's first roll
  int nextRow = 4;      // row of the last per-roll line written: lines land on rows 5 to 10
};

// One roll: the dice, the special event drawn for it and the extra die that event brings.
struct RollOutcome {
  int die1 = 0;
  int die2 = 0;
  int total = 0;
  bool hotRoll = false;
  bool thunderRoll = false;
  bool bonusRoll = false;
  bool turnoverRoll = false;
  int eventDie = 0;  // rolled only on a bonus or turnover roll
};
