// The soak's player.
#include "soak/input_generator.h"

#include <algorithm>
#include <iterator>

#include "console/console.h"

namespace soak {
namespace {

// Chooses what to type at each prompt of a run from one seeded random source. NextTyped first
// delivers the waiting second code of an extended key, then checks whether patience is spent, and
// only then makes a weighted choice that fits the prompt. The helpers all draw from the
// generator's own Random, so a seed repeats a run only while the prompts and the order of the
// draws stay the same; an added or moved draw changes what the seed gives from there on.
Typed KeyOf(int code) {
  return Typed{scripted::InputKind::kKey, code, {}, std::nullopt};
}

// The number travels with the text so that a check can compare what the game read with what was
// meant; it is empty where the line holds no number to read.
Typed LineOf(const TypedLine& line) {
  return Typed{scripted::InputKind::kLine, 0, line.text, line.number};
}

// A key without a character: its prefix now, its second code at the next key read. The
// second codes include letters: Page Down gives Q, Insert R, F8 B and F9 C.
Typed ExtendedKey(InputGenerator& generator) {
  constexpr int kArrowBlock[] = {71, 72, 73, 75, 77, 79, 80, 81, 82, 83, 133, 134};
  constexpr int kFunctionKeys[] = {59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 71, 72, 80, 81, 82};
  if (Chance(generator.random, 0.6)) {
    // The second code is queued before the prefix is returned, and NextTyped hands it out at the
    // next prompt that reads a key.
    generator.keysAhead.push_back(
        kArrowBlock[Between(generator.random, 0, std::size(kArrowBlock) - 1)]);
    return KeyOf(224);
  }
  generator.keysAhead.push_back(
      kFunctionKeys[Between(generator.random, 0, std::size(kFunctionKeys) - 1)]);
  return KeyOf(0);
}

// Any key at all: letters of both cases, digits, Enter, Space, Escape, Ctrl+C, punctuation
// and extended keys.
Typed AnyKey(InputGenerator& generator) {
  // Values 0 and 1 out of 0 to 9 go to extended keys, the other eight to the plain list below.
  const std::int64_t kind = Between(generator.random, 0, 9);
  if (kind <= 1) {
    return ExtendedKey(generator);
  }
  constexpr int kKeys[] = {'a',        'x',       'z', 'Y', 'N',  'y', 'n',       'q',
                           'Q',        'c',       'C', 'b', 'B',  'r', 'R',       '0',
                           '1',        '9',       ' ', '!', '\t', 8,   kEnterKey, kSpaceKey,
                           kEscapeKey, kBreakKey, 127, 10,  'k'};
  return KeyOf(kKeys[Between(generator.random, 0, std::size(kKeys) - 1)]);
}

// A key from `keys`, or any key with the given chance.
Typed KeyFrom(InputGenerator& generator, std::initializer_list<int> keys, double anyChance) {
  if (Chance(generator.random, anyChance)) {
    return AnyKey(generator);
  }
  // A key listed more than once is drawn more often, which is how callers set weights. The list
  // must not be empty, or the upper bound would be -1.
  const std::int64_t index =
      Between(generator.random, 0, static_cast<std::int64_t>(keys.size()) - 1);
  return KeyOf(*(keys.begin() + index));
}

// Mostly an accepted number for the prompt, sometimes a number it refuses or no number.
Typed NumberAnswer(InputGenerator& generator, std::int64_t low, std::int64_t high,
                   std::initializer_list<std::int64_t> refused) {
  Random& random = generator.random;
  // One draw is split into bands, so the shares add up to 1: 80% accepted, 8% from the refused
  // list, 4% from a very wide range and 8% without a number. A roll of 0.85, for example, takes a
  // refused number, and 0.95 a line with none.
  const double roll = std::uniform_real_distribution<double>(0.0, 1.0)(random);
  if (roll < 0.80) {
    return LineOf(NumberLine(random, Between(random, low, high)));
  }
  if (roll < 0.88) {
    const std::int64_t index = Between(random, 0, static_cast<std::int64_t>(refused.size()) - 1);
    return LineOf(NumberLine(random, *(refused.begin() + index)));
  }
  // The range goes past what 32 bits hold (2147483647), so the game's reading of oversized numbers
  // is tried too. A number drawn here may still happen to be an accepted one.
  if (roll < 0.92) {
    return LineOf(NumberLine(random, Between(random, -3000000000LL, 3000000000LL)));
  }
  return LineOf(NoNumberLine(random));
}

Typed TargetAnswer(InputGenerator& generator) {
  Random& random = generator.random;
  // Low targets most of the time, so that runs play many whole games; both ends of the range
  // now and then.
  if (Chance(random, 0.5)) {
    // With the even chance above, this makes about 45% of the answers exactly 1000 and 5% exactly
    // 5000.
    return LineOf(NumberLine(random, Chance(random, 0.9) ? 1000 : 5000));
  }
  const std::int64_t high = Chance(random, 0.8) ? 1500 : 5000;
  return NumberAnswer(generator, 1000, high,
                      {0, 999, 5001, 10000, 500, 1, -1000, 4999999999LL, 2147483647});
}

Typed BetNumberAnswer(InputGenerator& generator) {
  Random& random = generator.random;
  if (Chance(random, generator.quitChance)) {
    return LineOf(NumberLine(random, 999));
  }
  if (Chance(random, 0.03)) {
    return LineOf(NumberLine(random, 0));  // the odds
  }
  // 999 is left out of the refused numbers because it quits; its neighbours 998 and 1000 are in,
  // to show that they do not.
  return NumberAnswer(generator, 2, 14, {1, 15, 16, -2, 100, 998, 1000, 2147483647});
}

Typed StakeAnswer(InputGenerator& generator, std::int32_t points) {
  Random& random = generator.random;
  if (Chance(random, generator.quitChance / 3)) {
    return LineOf(NumberLine(random, 999));
  }
  if (Chance(random, 0.02)) {
    return LineOf(NumberLine(random, 0));
  }
  // The limits follow the player's points: 250 points give 10 to 100, 40 give 10 to 40, and 6 give
  // 6 to 6, where the whole remainder is the only stake. StakePrompt words the same limits.
  const std::int64_t low = std::min(10, points);
  const std::int64_t high = std::min(100, points);
  return NumberAnswer(generator, low, high,
                      {low - 1, high + 1, points + 1, 101, 9, 5, -10, 1000, 998});
}

Typed RollRequestAnswer(InputGenerator& generator) {
  if (Chance(generator.random, generator.quitChance)) {
    return KeyFrom(generator, {kEscapeKey, 'q', 'Q'}, 0);
  }
  // The stray keys include Escape, q and Q, so even a run whose quitChance is 0 can quit here.
  return KeyFrom(generator, {kEnterKey, kSpaceKey}, 0.12);
}

// Heading for the end: the shortest way out of every prompt.
Typed TowardsTheEnd(InputGenerator& generator, Prompt prompt) {
  switch (prompt) {
    case Prompt::kInstructions:
      return KeyFrom(generator, {kEscapeKey, 'n'}, 0);
    case Prompt::kFirstPage:
    case Prompt::kSecondPage:
      return KeyFrom(generator, {kEscapeKey, kBreakKey, 'r'}, 0);
    case Prompt::kName:
      return LineOf({"Soak", std::nullopt});
    case Prompt::kTarget:
      return LineOf({"1000", 1000});
    case Prompt::kBetNumber:
    case Prompt::kStake:
      // At both bet prompts 999 is the number that quits.
      return LineOf({"999", 999});
    case Prompt::kRollRequest:
      return KeyFrom(generator, {kEscapeKey, 'q', 'Q'}, 0);
    // The dice prompts are answered by rolling, which moves the game on to a prompt that can be
    // left.
    case Prompt::kBonusDie:
    case Prompt::kTurnoverDie:
      return KeyFrom(generator, {kEnterKey, kSpaceKey}, 0);
    case Prompt::kPlayAgain:
      return KeyFrom(generator, {'n', 'N'}, 0);
    case Prompt::kFarewell:
    case Prompt::kClosing:
      return KeyOf(kEscapeKey);
  }
  // The switch has no default, so a compiler can warn when a new prompt is not handled; this
  // return serves values outside the enumeration.
  return KeyOf(kEscapeKey);
}

}  // namespace

InputGenerator MakeInputGenerator(std::uint64_t seed) {
  InputGenerator generator{Random(seed), 0, 0, 0, {}};
  // This is a reference and not a copy, so the draws made here advance the same state that
  // NextTyped continues from.
  Random& random = generator.random;
  // Most runs are patient enough for several games; some end early, wherever they are.
  generator.patience =
      static_cast<int>(Chance(random, 0.15) ? Between(random, 1, 60) : Between(random, 200, 2500));
  // Six runs in ten have no planned quits; the others quit with a chance of 0.002 at a bet-number
  // prompt or roll request and a third of that at a stake prompt.
  generator.quitChance = Chance(random, 0.6) ? 0.0 : 0.002;
  generator.againChance = std::uniform_real_distribution<double>(0.2, 0.6)(random);
  return generator;
}

Typed NextTyped(InputGenerator& generator, Prompt prompt, std::int32_t playerPoints, int prompts) {
  // This comes before the patience check so that a prefix already sent is followed by its second
  // code even when the run is heading for its end.
  if (!generator.keysAhead.empty() && !ReadsLine(prompt)) {
    const int code = generator.keysAhead.front();
    generator.keysAhead.pop_front();
    return KeyOf(code);
  }
  // A second code cannot be part of a line, so one still waiting at a line prompt is dropped. As
  // the queue is empty from here on, at most one code ever waits.
  generator.keysAhead.clear();
  if (prompts > generator.patience) {
    return TowardsTheEnd(generator, prompt);
  }
  Random& random = generator.random;
  switch (prompt) {
    case Prompt::kInstructions:
      if (Chance(random, 0.02)) {
        return KeyOf(kEscapeKey);  // the farewell
      }
      // Six of the eight entries are n or N, so most runs skip the instructions.
      return KeyFrom(generator, {'n', 'N', 'n', 'y', 'Y', 'n', 'N', 'n'}, 0.2);
    case Prompt::kFirstPage:
      // b is no choice the first page offers, so it tries a key that belongs to the other page.
      return KeyFrom(generator, {'c', 'C', 'r', 'R', 'c', 'r', 'b'}, 0.2);
    case Prompt::kSecondPage:
      return KeyFrom(generator, {'b', 'B', 'r', 'R', 'r', 'c'}, 0.2);
    case Prompt::kFarewell:
    case Prompt::kClosing:
      return KeyFrom(generator, {kEscapeKey}, 0.4);
    case Prompt::kName:
      return LineOf({NameLine(random), std::nullopt});
    case Prompt::kTarget:
      return TargetAnswer(generator);
    case Prompt::kBetNumber:
      return BetNumberAnswer(generator);
    case Prompt::kStake:
      return StakeAnswer(generator, playerPoints);
    case Prompt::kRollRequest:
      return RollRequestAnswer(generator);
    case Prompt::kBonusDie:
    case Prompt::kTurnoverDie:
      return KeyFrom(generator, {kEnterKey, kSpaceKey}, 0.15);
    case Prompt::kPlayAgain:
      if (Chance(random, 0.2)) {
        return AnyKey(generator);
      }
      return KeyOf(Chance(random, generator.againChance) ? (Chance(random, 0.5) ? 'y' : 'Y')
                                                         : (Chance(random, 0.5) ? 'n' : 'N'));
  }
  return KeyOf(kEscapeKey);
}

}  // namespace soak
