// The scripted draw source: the draws of draws.h handed out from a queue of expected draws,
// each with the modulus the game must ask for. A draw nobody expected, or one with another
// modulus, throws, so a wrong order of draws fails the test that caused it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <stdexcept>

namespace scripted {

struct DrawError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct ExpectedDraw {
  int modulus;
  int value;  // the result, 0 .. modulus - 1
};

// Empties the queue, turns random draws off and forgets the seed.
void ResetDraws();

// Appends to the queue.
void ExpectDraw(int modulus, int value);
void ExpectDraws(std::initializer_list<ExpectedDraw> draws);

// Once the queue is empty, answer every further draw from a generator of our own seeded
// with `seed` instead of failing (for long randomised runs).
void DrawRandomlyWhenEmpty(std::uint32_t seed);

std::size_t DrawsLeft();

// The seed the game last passed to SeedDraws, if any.
bool WasSeeded();
unsigned LastSeed();

}  // namespace scripted
