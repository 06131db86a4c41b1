// The leading-integer rule.
#include "console/read_number.h"

namespace {

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::optional<std::int32_t> ParseLeadingInteger(std::string_view line) {
  std::size_t at = 0;
  while (at < line.size() && IsWhiteSpace(line[at])) {
    ++at;
  }
  bool negative = false;
  if (at < line.size() && (line[at] == '+' || line[at] == '-')) {
    negative = line[at] == '-';
    ++at;
  }
  if (at >= line.size() || !IsDigit(line[at])) {
    return std::nullopt;
  }
  // Accumulate the magnitude in 64 bits and stop as soon as it leaves the range, so that a
  // line of any length costs nothing more; leading zeros never count towards the range.
  constexpr std::int64_t kLimit = std::int64_t{INT32_MAX} + 1;
  std::int64_t magnitude = 0;
  bool outOfRange = false;
  for (; at < line.size() && IsDigit(line[at]); ++at) {
    if (!outOfRange) {
      magnitude = magnitude * 10 + (line[at] - '0');
      outOfRange = magnitude > kLimit;
    }
  }
  if (outOfRange || (!negative && magnitude == kLimit)) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}
