// Rows 1 to 3 as the settlement of a roll leaves them: the bet's outcome, boxcars or snake
// eyes, three in a row, the extra die and the remarks around a turnover, in the rows and the
// order the rules give each side.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "soak/run_model.h"

namespace soak {

enum class Special { kNone, kHot, kThunder, kBonus, kTurnover };

struct Settlement {
  Side side;
  std::int32_t betNumber;
  std::int32_t stake;
  int total;
  bool won;
  std::int32_t winnings;
  Special special;
  int remark;                 // the remark's draw, -1 for none
  bool snakeEyesTakeHundred;  // the points after the bet were 100 or more
  bool threeInARow;
  int eventDie;  // 0 for none
};

std::array<std::string, 3> SettlementRows(const Settlement& settlement, const std::string& name);

}  // namespace soak
