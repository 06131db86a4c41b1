// The cue synthesizer's building blocks: waves of samples at the cue rate, a seeded noise
// source, tones with partials and envelopes, plucked strings, filters, and the final shaping
// that every cue file gets. Everything is deterministic: no clock, no library random numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

// Frames per second of every cue file.
constexpr int kRate = 22050;

// Mono samples, nominally within -1..1 before the final shaping.
using Wave = std::vector<double>;

// The number of frames in `seconds`.
std::size_t FramesIn(double seconds);

// White noise from a 32-bit xorshift generator: the same sequence on every machine.
struct Noise {
  std::uint32_t state;
};
double White(Noise& noise);  // -1 <= value < 1
// A value in [low, high) from the same generator.
double Between(Noise& noise, double low, double high);

// Adds `part`, scaled by `gain`, into `into` from `at` seconds on, growing `into` as needed.
void Mix(Wave& into, const Wave& part, double at, double gain = 1.0);

// One partial of a tone: a multiple of the tone's frequency, its level, and how fast it dies
// away (per second; 0 keeps it for the tone's whole length).
struct Partial {
  double ratio;
  double level;
  double decay;
};

// A tone's loudness over time: a linear attack, then the partials' own decay, then a linear
// release at the end of its length.
struct Envelope {
  double attack;
  double release;
};

// A tone of `seconds` at `frequency` Hz made of `partials`; partials at or above half the rate
// are left out so nothing folds back. `vibrato` is a depth in semitones at 5.5 Hz.
struct ToneSpec {
  double frequency;
  double seconds;
  const Partial* partials;
  std::size_t partialCount;
  Envelope envelope;
  double vibrato = 0.0;
};
Wave Tone(const ToneSpec& spec);

// A sine whose frequency glides exponentially from `from` to `to` Hz over `seconds`, with a
// linear attack and release of `edge` seconds.
Wave Glide(double from, double to, double seconds, double edge);

// A plucked string (a Karplus-Strong delay line excited with noise): `decay` close to 1 rings
// long; `brightness` in 0..1 keeps more of the pluck's high partials.
Wave Pluck(double frequency, double seconds, double decay, double brightness, Noise& noise);

// A burst of white noise of `seconds` with a linear attack of `attack` seconds and an
// exponential decay of `decay` per second.
Wave NoiseBurst(double seconds, double attack, double decay, Noise& noise);

// A damped sine whose pitch falls from `from` to `to` Hz: the body of a drum or a knock.
Wave Thump(double from, double to, double seconds, double decay);

// Filters, applied in place.
void LowPass(Wave& wave, double cutoff);
void HighPass(Wave& wave, double cutoff);
// A resonant band pass whose centre moves linearly from `from` to `to` Hz over the wave.
void BandPass(Wave& wave, double from, double to, double q);

// Multiplies the wave by a tremolo of `rate` Hz and `depth` 0..1.
void Tremolo(Wave& wave, double rate, double depth);

// The shaping of a finished cue: the peak brought to `peak` of full scale and fades at both
// ends, against clicks; then 16-bit samples, rounded, without a sample of silence at either
// end: the sound starts with the first sample and ends with the last, so a cue holds the game
// no longer than it sounds, and its sound starts as soon as the device allows (a back end
// that needs silence before a cue writes it itself).
std::vector<std::int16_t> Finish(Wave wave, double peak);

// Lengths of the fades, for whoever checks the files.
constexpr double kFadeIn = 0.003;
constexpr double kFadeOut = 0.030;

}  // namespace synth
