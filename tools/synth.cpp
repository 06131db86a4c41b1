// The synthesizer's building blocks; see synth.h.
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kVibratoRate = 5.5;

// Frame 0 is time 0, so envelopes and phases start exactly at their first value.
double TimeOf(std::size_t frame) {
  return static_cast<double>(frame) / kRate;
}

// 1 inside the wave, ramping linearly from 0 over `attack` at the start and to 0 over
// `release` at the end.
double Edges(double t, double length, double attack, double release) {
  double level = 1.0;
  if (attack > 0.0 && t < attack) {
    level = t / attack;
  }
  if (release > 0.0 && t > length - release) {
    // The lower of the two ramps wins, so a note shorter than attack plus release never reaches
    // full level. The inner maximum keeps a frame that rounding put past `length` from going
    // negative.
    level = std::min(level, std::max(0.0, (length - t) / release));
  }
  return level;
}

// A raised-cosine ramp from 0 (position 0) to 1 (position 1).
double Ramp(double position) {
  return 0.5 - 0.5 * std::cos(kPi * position);
}

// A sine of `seconds` whose frequency (Hz) and level follow the given functions of time.
template <typename Frequency, typename Level>
Wave Sweep(double seconds, Frequency frequency, Level level) {
  // The phase is summed frame by frame instead of computed as frequency times time, so a changing
  // pitch bends the sine without jumps.
  Wave wave(FramesIn(seconds), 0.0);
  double phase = 0.0;
  for (std::size_t i = 0; i < wave.size(); ++i) {
    const double t = TimeOf(i);
    wave[i] = std::sin(phase) * level(t);
    phase += 2 * kPi * frequency(t) / kRate;
  }
  return wave;
}

}  // namespace

std::size_t FramesIn(double seconds) {
  // Rounds to the nearest frame: 0.012 s is 264.6 frames, so 265. `seconds` must not be negative,
  // as the result is unsigned.
  return static_cast<std::size_t>(std::lround(seconds * kRate));
}

// Each draw advances the caller's state, so the order of draws is part of a cue's sound. The seed
// must not be 0: shifts and xors would keep it 0 and every draw would be -1.
double White(Noise& noise) {
  std::uint32_t x = noise.state;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  noise.state = x;
  return static_cast<double>(x) / 2147483648.0 - 1.0;
}

double Between(Noise& noise, double low, double high) {
  return low + (high - low) * (White(noise) + 1.0) / 2.0;
}

void Mix(Wave& into, const Wave& part, double at, double gain) {
  const std::size_t start = FramesIn(at);
  // Only grows the wave: a part that ends inside it leaves the length alone, and a gap before
  // `start` is filled with silence.
  if (into.size() < start + part.size()) {
    into.resize(start + part.size(), 0.0);
  }
  for (std::size_t i = 0; i < part.size(); ++i) {
    into[start + i] += gain * part[i];
  }
}

Wave Tone(const ToneSpec& spec) {
  Wave wave(FramesIn(spec.seconds), 0.0);
  std::vector<double> phases(spec.partialCount, 0.0);
  for (std::size_t i = 0; i < wave.size(); ++i) {
    const double t = TimeOf(i);
    // Twelve semitones double the frequency, so a vibrato of 0.35 swings the pitch by about 2
    // percent either way, and 0 gives a factor of exactly 1.
    const double bend = std::pow(2.0, spec.vibrato * std::sin(2 * kPi * kVibratoRate * t) / 12.0);
    double sum = 0.0;
    for (std::size_t p = 0; p < spec.partialCount; ++p) {
      const Partial& partial = spec.partials[p];
      const double frequency = spec.frequency * partial.ratio * bend;
      // Tested after the bend, in each frame. For a 4186 Hz note a partial of ratio 2.76 lands at
      // 11553 Hz, above the 11025 Hz limit, and is skipped.
      if (frequency >= kRate / 2.0) {
        continue;
      }
      sum += partial.level * std::exp(-partial.decay * t) * std::sin(phases[p]);
      phases[p] += 2 * kPi * frequency / kRate;
    }
    wave[i] = sum * Edges(t, spec.seconds, spec.envelope.attack, spec.envelope.release);
  }
  return wave;
}

Wave Glide(double from, double to, double seconds, double edge) {
  return Sweep(
      seconds, [&](double t) { return from * std::pow(to / from, t / seconds); },
      [&](double t) { return Edges(t, seconds, edge, edge); });
}

Wave Pluck(double frequency, double seconds, double decay, double brightness, Noise& noise) {
  Wave wave(FramesIn(seconds), 0.0);
  // The averaging in the loop delays by half a frame; the rest is a fractional delay.
  const double delay = kRate / frequency - 0.5;
  // At 440 Hz the delay is about 49.61 frames, so the period is 50. Frames before it still look
  // back to negative positions and hold only noise; from it on, only the string's own echo sounds.
  const auto period = static_cast<std::size_t>(std::ceil(delay));
  const auto at = [&](double position) {
    if (position < 0.0) {
      return 0.0;
    }
    const auto whole = static_cast<std::size_t>(position);
    const double fraction = position - static_cast<double>(whole);
    const double next = whole + 1 < wave.size() ? wave[whole + 1] : 0.0;
    return wave[whole] * (1.0 - fraction) + next * fraction;
  };
  double excitation = 0.0;
  for (std::size_t i = 0; i < wave.size(); ++i) {
    double value = 0.0;
    if (i < period) {
      // Smooths the noise: a `brightness` of 1 passes each draw unchanged, lower values follow it
      // more slowly and so dull the pluck.
      excitation += brightness * (White(noise) - excitation);
      value = excitation;
    }
    const double position = static_cast<double>(i) - delay;
    // Averaging two neighbouring points damps high partials faster than low ones, and `decay`
    // shrinks the whole on each trip round the loop.
    value += decay * 0.5 * (at(position) + at(position - 1.0));
    wave[i] = value;
  }
  return wave;
}

Wave NoiseBurst(double seconds, double attack, double decay, Noise& noise) {
  Wave wave(FramesIn(seconds), 0.0);
  for (std::size_t i = 0; i < wave.size(); ++i) {
    const double t = TimeOf(i);
    // Takes one draw per frame, so changing a burst's length also changes all later noise from the
    // same generator.
    wave[i] = White(noise) * std::exp(-decay * t) * Edges(t, seconds, attack, 0.0);
  }
  return wave;
}

Wave Thump(double from, double to, double seconds, double decay) {
  return Sweep(
      seconds, [&](double t) { return to + (from - to) * std::exp(-25.0 * t); },
      [&](double t) { return std::exp(-decay * t) * Edges(t, seconds, 0.001, 0.002); });
}

void LowPass(Wave& wave, double cutoff) {
  // The share of the gap to the input closed per sample, about 0.35 for a cutoff of 1500 Hz.
  const double step = 1.0 - std::exp(-2 * kPi * cutoff / kRate);
  double state = 0.0;
  for (double& sample : wave) {
    state += step * (sample - state);
    sample = state;
  }
}

void HighPass(Wave& wave, double cutoff) {
  // What the low pass removes is the high pass. The copy is needed because the filter overwrites
  // its input.
  Wave low = wave;
  LowPass(low, cutoff);
  for (std::size_t i = 0; i < wave.size(); ++i) {
    wave[i] -= low[i];
  }
}

void BandPass(Wave& wave, double from, double to, double q) {
  double x1 = 0.0;
  double x2 = 0.0;
  double y1 = 0.0;
  double y2 = 0.0;
  for (std::size_t i = 0; i < wave.size(); ++i) {
    // The coefficients are recomputed for each sample because the centre moves; at the centre the
    // gain is 1, and a higher `q` narrows the band.
    const double centre = from + (to - from) * static_cast<double>(i) / wave.size();
    const double w0 = 2 * kPi * centre / kRate;
    const double alpha = std::sin(w0) / (2 * q);
    const double a0 = 1 + alpha;
    const double x0 = wave[i];
    const double y0 = (alpha * x0 - alpha * x2 + 2 * std::cos(w0) * y1 - (1 - alpha) * y2) / a0;
    // The older value must be shifted first, or both history slots would hold the same sample.
    x2 = x1;
    x1 = x0;
    y2 = y1;
    y1 = y0;
    wave[i] = y0;
  }
}

void Tremolo(Wave& wave, double rate, double depth) {
  for (std::size_t i = 0; i < wave.size(); ++i) {
    // The factor swings between 1 - `depth` and 1, starting midway: a depth of 0.6 begins at 0.7.
    wave[i] *= 1.0 - depth * Ramp(0.5 + 0.5 * std::sin(2 * kPi * rate * TimeOf(i)));
  }
}

std::vector<std::int16_t> Finish(Wave wave, double peak) {
  double loudest = 0.0;
  for (const double sample : wave) {
    loudest = std::max(loudest, std::abs(sample));
  }
  // A silent wave gets gain 0 instead of a division by zero, and the trimming below then returns
  // no samples at all.
  const double gain = loudest > 0.0 ? peak / loudest : 0.0;
  // Capped at the wave's length; in a very short wave the two fades overlap and multiply.
  const std::size_t fadeIn = std::min(wave.size(), FramesIn(kFadeIn));
  const std::size_t fadeOut = std::min(wave.size(), FramesIn(kFadeOut));
  for (std::size_t i = 0; i < wave.size(); ++i) {
    double level = gain;
    if (i < fadeIn) {
      level *= Ramp(static_cast<double>(i) / fadeIn);
    }
    const std::size_t fromEnd = wave.size() - 1 - i;
    if (fromEnd < fadeOut) {
      level *= Ramp(static_cast<double>(fromEnd) / fadeOut);
    }
    wave[i] *= level;
  }
  std::vector<std::int16_t> samples;
  for (const double sample : wave) {
    // Clamping first keeps the rounded value within 16 bits, from -32767 to 32767.
    const long value = std::lround(std::clamp(sample, -1.0, 1.0) * 32767.0);
    samples.push_back(static_cast<std::int16_t>(value));
  }
  // The fades round to silence in their outermost samples, and a recipe may start or end
  // quietly: the cue keeps none of that silence.
  const auto audible = [](std::int16_t sample) { return sample != 0; };
  // The reverse search's base points just past the last audible sample, so the erase removes only
  // the silent tail.
  samples.erase(std::find_if(samples.rbegin(), samples.rend(), audible).base(), samples.end());
  samples.erase(samples.begin(), std::find_if(samples.begin(), samples.end(), audible));
  return samples;
}

}  // namespace synth
