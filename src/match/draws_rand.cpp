// The game's draws: the standard library's generator, seeded once with the time of day.
#include <cstdlib>

#include "match/draws.h"

void SeedDraws(unsigned seed) {
  std::srand(seed);
}

int Draw(int modulus) {
  return std::rand() % modulus;
}
