// The random draws of the game. The game links the standard generator (draws_rand.cpp);
// the tests link a scripted source that hands out the values they expect.
#pragma once

// Seeds the generator; called once per run.
void SeedDraws(unsigned seed);

// One value of the generator reduced modulo `modulus`: 0 .. modulus - 1.
int Draw(int modulus);
