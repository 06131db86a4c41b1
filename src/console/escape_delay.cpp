// The lone-Escape wait read from ESCDELAY's value.
#include "console/escape_delay.h"

int EscapeDelayFrom(const char* value) {
  if (value == nullptr || *value == '\0') {
    return kEscapeDelayMs;
  }
  int milliseconds = 0;
  for (const char* digit = value; *digit != '\0'; ++digit) {
    if (*digit < '0' || *digit > '9') {
      return kEscapeDelayMs;
    }
    // Past the upper bound every further digit keeps it there, however long the number.
    milliseconds = milliseconds * 10 + (*digit - '0');
    if (milliseconds > kMaxEscapeDelayMs) {
      milliseconds = kMaxEscapeDelayMs + 1;
    }
  }
  if (milliseconds < kMinEscapeDelayMs) {
    return kMinEscapeDelayMs;
  }
  return milliseconds > kMaxEscapeDelayMs ? kMaxEscapeDelayMs : milliseconds;
}
