// A stand-in for SDL's runtime library that has one of its functions and lacks the rest, as a
// broken or foreign library of that name would: the game must not play through it.
extern "C" int SDL_Init(unsigned) {
  return 0;
}
