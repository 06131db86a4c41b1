// Lines a player might type, each with the number the game must read from it: numbers with
// blanks, signs, leading zeros and junk after them, lines without a number, and names.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>

namespace soak {

using Random = std::mt19937_64;

struct TypedLine {
  std::string text;
  std::optional<std::int32_t> number;  // what the line gives at a number prompt
};

// `value` written in one of the ways that still read as it: plain, after blanks, with a plus
// sign or leading zeros, with junk or a long tail after it. Outside the 32-bit range it
// gives no number.
TypedLine NumberLine(Random& random, std::int64_t value);

// A line that holds no number: empty, blanks, words, lone signs, a sign before a blank,
// control bytes, escape sequences, multi-byte and invalid UTF-8, long junk. None of it holds
// an ASCII digit, so no editing of the line can make one.
TypedLine NoNumberLine(Random& random);

// A name line: plain names, empty, with blanks, longer than 14 characters, accented, wide
// and emoji characters with combining marks, invalid UTF-8, control bytes and escapes.
std::string NameLine(Random& random);

// A whole number from `low` to `high`.
std::int64_t Between(Random& random, std::int64_t low, std::int64_t high);

// True with the given chance.
bool Chance(Random& random, double chance);

}  // namespace soak
