// The scripted draw source.
#include "support/scripted_draws.h"

#include <deque>
#include <optional>
#include <random>
#include <string>

#include "match/draws.h"
#include "support/scripted_console.h"

namespace scripted {
namespace {

// An engaged `random` means random draws are on, and an engaged `seed` means the game has seeded.
struct DrawSource {
  std::deque<ExpectedDraw> queue;
  std::optional<std::mt19937> random;
  std::optional<unsigned> seed;
};

DrawSource& Source() {
  static DrawSource* source = new DrawSource();
  return *source;
}

}  // namespace

void ResetDraws() {
  Source().queue.clear();
  Source().random.reset();
  Source().seed.reset();
}

void ExpectDraw(int modulus, int value) {
  // Rejects an impossible result when it is queued, not when it is drawn: modulo 6 takes 0 to 5. A
  // modulus of 0 or less is always refused, as no value fits.
  if (value < 0 || value >= modulus) {
    throw DrawError("an expected draw modulo " + std::to_string(modulus) + " cannot give " +
                    std::to_string(value));
  }
  Source().queue.push_back(ExpectedDraw{modulus, value});
}

void ExpectDraws(std::initializer_list<ExpectedDraw> draws) {
  for (const ExpectedDraw& draw : draws) {
    ExpectDraw(draw.modulus, draw.value);
  }
}

// Replaces any earlier generator, so the sequence starts over from `seed`.
void DrawRandomlyWhenEmpty(std::uint32_t seed) {
  Source().random.emplace(seed);
}

std::size_t DrawsLeft() {
  return Source().queue.size();
}

bool WasSeeded() {
  return Source().seed.has_value();
}

// Gives 0 both for a seed of 0 and for none; WasSeeded tells them apart.
unsigned LastSeed() {
  return Source().seed.value_or(0);
}

}  // namespace scripted

void SeedDraws(unsigned seed) {
  // Only noted for the test to check; it changes neither the queue nor the random generator.
  scripted::Source().seed = seed;
}

int Draw(int modulus) {
  scripted::DrawSource& source = scripted::Source();
  int value = 0;
  if (!source.queue.empty()) {
    const scripted::ExpectedDraw expected = source.queue.front();
    // Removed before the modulus is compared, so after a mismatch DrawsLeft no longer counts this
    // draw.
    source.queue.pop_front();
    if (expected.modulus != modulus) {
      throw scripted::DrawError("the game draws modulo " + std::to_string(modulus) +
                                " where the script expects a draw modulo " +
                                std::to_string(expected.modulus));
    }
    value = expected.value;
  } else if (source.random) {
    // The standard fixes this engine's output for a given seed, so a run can be repeated. The
    // remainder is taken unsigned and stays within 0 to modulus - 1.
    value = static_cast<int>((*source.random)() % static_cast<unsigned>(modulus));
  } else {
    throw scripted::DrawError("the game draws modulo " + std::to_string(modulus) +
                              " but no draw is expected");
  }
  scripted::RecordDraw(modulus, value);
  return value;
}
