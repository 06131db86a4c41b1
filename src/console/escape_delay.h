// How long a lone Escape waits for the rest of a key's sequence, as the player may set it
// with ESCDELAY, the variable other terminal programs honour too. Pure, so every value is a
// row in a table test.
#pragma once

#include "console/key_decoder.h"

// The bounds a set wait is held to, in milliseconds.
constexpr int kMinEscapeDelayMs = 10;
constexpr int kMaxEscapeDelayMs = 1000;

// The wait ESCDELAY's `value` asks for, in milliseconds: a plain decimal number (digits only)
// held to kMinEscapeDelayMs..kMaxEscapeDelayMs, so 0 gives 10 and 5000 gives 1000. Unset
// (null), empty or anything else (a sign, blanks, a unit, letters) is ignored: the default
// kEscapeDelayMs.
int EscapeDelayFrom(const char* value);
