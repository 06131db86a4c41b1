// The lines the soak types.
#include "soak/typed_lines.h"

#include <iterator>
#include <limits>

namespace soak {
namespace {

// Makes random input lines from fixed tables and random letters, and pairs the lines for a number
// prompt with the value that should be read from them. NumberLine joins blanks, sign, zeros,
// digits and tail in that order, while NoNumberLine and NameLine choose between a long run from
// Letters and a table entry from Pick. The draws go through Between and Chance on the caller's
// generator, so an added or moved draw changes the lines that come after it.
template <std::size_t kCount>
const char* Pick(Random& random, const char* const (&choices)[kCount]) {
  return choices[Between(random, 0, static_cast<std::int64_t>(kCount) - 1)];
}

// Printable ASCII junk without digits, signs or blanks, for the tail of long lines.
std::string Letters(Random& random, std::int64_t count) {
  constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.,;:!?()/";
  std::string text;
  for (std::int64_t index = 0; index < count; ++index) {
    // sizeof counts the closing zero byte and Between includes its upper end, so minus 2 gives the
    // last character; minus 1 could put a zero byte into the text.
    text += kLetters[Between(random, 0, static_cast<std::int64_t>(sizeof(kLetters)) - 2)];
  }
  return text;
}

// What may follow a number without changing it: its first character ends the number and
// is kept by the line editor, and no later byte can delete back into the digits.
std::string Tail(Random& random) {
  // An entry may hold digits as long as another character comes first: 12 with "x1F" is typed as
  // 12x1F and still reads as 12, and 1 with ",000" reads as 1.
  constexpr const char* kTails[] = {"abc",     ".9",        " 8",  ",000",      "x1F",
                                    " points", "!!",        "?",   "a\xc3\xa9", "z\xff\xfe",
                                    "q\x1b[A", "e\x01\x02", "k\t7"};
  if (Chance(random, 0.1)) {
    // The fixed z keeps a letter next to the number, since Letters may begin with a point or a
    // comma.
    return "z" + Letters(random, Between(random, 40, 110));  // a long line, its echo wraps
  }
  return Pick(random, kTails);
}

}  // namespace

// Both ends can come up. `low` must not be greater than `high`, or the distribution's behaviour is
// undefined.
std::int64_t Between(Random& random, std::int64_t low, std::int64_t high) {
  return std::uniform_int_distribution<std::int64_t>(low, high)(random);
}

bool Chance(Random& random, double chance) {
  return std::uniform_real_distribution<double>(0.0, 1.0)(random) < chance;
}

TypedLine NumberLine(Random& random, std::int64_t value) {
  const bool negative = value < 0;
  // The digits are kept apart from the sign so that zeros can go between them: -42 in form 5 may
  // become -00042.
  std::string digits = std::to_string(negative ? -value : value);
  std::string text;
  // Form 0 is plain, 1 to 5 are blanks, a tab, a blank with a plus, a plus, and leading zeros, and
  // 6 to 9 add a tail. A negative value gets its minus in place of the plus of forms 3 and 4.
  const std::int64_t form = Between(random, 0, 9);
  if (form == 1) {
    text = std::string(static_cast<std::size_t>(Between(random, 1, 4)), ' ');
  } else if (form == 2) {
    text = "\t";  // a tab: white space that the line editor drops
  } else if (form == 3) {
    text = " ";
  }
  if (negative) {
    text += '-';
  } else if (form == 4 || form == 3) {
    text += '+';
  }
  if (form == 5) {
    text += std::string(static_cast<std::size_t>(Between(random, 1, 12)), '0');
  }
  text += digits;
  if (form >= 6) {
    text += Tail(random);
  }
  // Compared in 64 bits before the cast: 2147483647 is kept, while 2147483648 gives no number.
  const bool fits = value >= std::numeric_limits<std::int32_t>::min() &&
                    value <= std::numeric_limits<std::int32_t>::max();
  return {text,
          fits ? std::optional<std::int32_t>(static_cast<std::int32_t>(value)) : std::nullopt};
}

TypedLine NoNumberLine(Random& random) {
  // The place of the junk decides: x12 has it before the digits and gives no number, while 12 with
  // a tail still gives 12.
  constexpr const char* kLines[] = {
      "",
      " ",
      "   ",
      "\t",
      "abc",
      "+",
      "-",
      "- 5",
      "+-3",
      "x12",
      "--7",
      "one hundred",
      "\x1b",
      "\x1b[A",
      "\x1bOP",
      "\x1b[6~",
      "\x01\x02\x03",
      "\x08\x08",
      "\x7f",
      "\xc3\xa9t\xc3\xa9",
      "\xe6\x97\xa5\xe6\x9c\xac",
      "\xf0\x9f\x8e\xb2",
      "\xff\xfe",
      "\xc3",
      "\xe2\x82",
      "+ ",
      "\xe3\x80\x80",
      "n/a",
  };
  if (Chance(random, 0.1)) {
    return {Letters(random, Between(random, 60, 140)), std::nullopt};
  }
  return {Pick(random, kLines), std::nullopt};
}

std::string NameLine(Random& random) {
  // The literal ending in Bad is split because a hex escape takes in every hex digit after it, and
  // B, a and d are hex digits.
  constexpr const char* kNames[] = {
      "Ann",
      "",
      "Bo Li",
      "  Eve  ",
      "Maximilian Alexander",
      "Fourteen chars",
      "Fifteen letters",
      "Zo\xc3\xab",
      "\xc3\x91\x61ndu\xcc\x81",
      "\xe5\xb1\xb1\xe7\x94\xb0\xe5\xa4\xaa\xe9\x83\x8e",
      "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x81\xae\xe5\x90\x8d\xe5\x89\x8d\xe3\x81\xa7"
      "\xe3\x81\x99\xe3\x82\x88\xe3\x81\xad\xe3\x81\x88\xe3\x81\x88\xe3\x81\x88\xe3\x81\x88",
      "\xf0\x9f\x98\x80 smile",
      "\xf0\x9f\x8e\xb2\xf0\x9f\x8e\xb2\xf0\x9f\x8e\xb2\xf0\x9f\x8e\xb2\xf0\x9f\x8e\xb2\xf0\x9f"
      "\x8e\xb2\xf0\x9f\x8e\xb2\xf0\x9f\x8e\xb2\xf0\x9f\x8e\xb2\xf0\x9f\x8e\xb2\xf0\x9f\x8e\xb2"
      "\xf0\x9f\x8e\xb2\xf0\x9f\x8e\xb2\xf0\x9f\x8e\xb2\xf0\x9f\x8e\xb2",
      "\xff\xfe"
      "Bad",
      "Ann\x01\x02",
      "Red\x1b[31mRed",
      "Tab\tTab",
      "Ren\xc3",
      "e\xcc\x81\xcc\x82 marks",
      "Back\x08\x08ck",
      "99 Luftballons",
      "999",
      "Ann, you",
      "\xef\xbc\xa1\xef\xbc\xa2\xef\xbc\xa3\xef\xbc\xa4\xef\xbc\xa5\xef\xbc\xa6\xef\xbc\xa7"
      "\xef\xbc\xa8\xef\xbc\xa9\xef\xbc\xaa\xef\xbc\xab\xef\xbc\xac\xef\xbc\xad\xef\xbc\xae",
  };
  if (Chance(random, 0.05)) {
    return Letters(random, Between(random, 15, 100));
  }
  return Pick(random, kNames);
}

}  // namespace soak
