// Picking and writing one of the computer's remarks.
#include "match/remarks.h"

#include <iostream>
#include <iterator>

#include "match/draws.h"

namespace {

// The table's length is deduced from the array, so the draw covers a remark added or removed: 16
// taunts draw 0 to 15, 20 laments 0 to 19.
template <std::size_t kCount>
void ShowRemark(const Remark (&remarks)[kCount], const std::string& playerName) {
  const Remark& remark = remarks[Draw(static_cast<int>(kCount))];
  std::cout << remark.text;
  if (remark.nameFollows) {
    std::cout << playerName;
  }
}

}  // namespace

void ShowTaunt(const std::string& playerName) {
  ShowRemark(kTaunts, playerName);
}

void ShowLament(const std::string& playerName) {
  ShowRemark(kLaments, playerName);
}
