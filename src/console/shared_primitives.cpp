// The primitives that are the same on every platform, built on the platform's own ones.
#include <iostream>
#include <optional>
#include <string>

#include "console/console.h"
#include "console/read_number.h"

void EraseLine() { std::cout << std::string(kLineWidth, ' '); }

void ReadNumber(std::int32_t& field) {
  if (std::optional<std::int32_t> number = ParseLeadingInteger(ReadLine())) {
    field = *number;
  }
}
