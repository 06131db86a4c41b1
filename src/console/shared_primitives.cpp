// The primitives that are the same on every platform, built on the platform's own ones.
#include <iostream>
#include <optional>
#include <string>

#include "console/console.h"
#include "console/read_number.h"

namespace {

// Set once, before the first pause.
Pace gPace = Pace::kNormal;

}  // namespace

void SetPace(Pace pace) {
  gPace = pace;
}

// The pace is applied here alone, so every platform waits the same, and the scripted
// console's journal shows what the platform was asked to wait.
void Pause(int milliseconds) {
  WaitMilliseconds(gPace == Pace::kFast ? milliseconds / 4 : milliseconds);
}

void EraseLine() {
  std::cout << std::string(kLineWidth, ' ');
}

void ReadNumber(std::int32_t& field) {
  if (std::optional<std::int32_t> number = ParseLeadingInteger(ReadLine())) {
    field = *number;
  }
}

void PrepareRow(int row) {
  MoveCursor(1, row);
  EraseLine();
  MoveCursor(1, row);
}

int FoldKey(int code) {
  if (code >= 'A' && code <= 'Z') {
    return code - 'A' + 'a';
  }
  return code;
}
