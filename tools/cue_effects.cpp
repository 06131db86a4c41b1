// The noisy cues: dice, thunder, fire, breath, a snake and a machine powering down, made from
// filtered noise bursts, knocks and glides. Each has its own noise seed, so each is fixed.
#include <algorithm>
#include <vector>

#include "cue_recipes.h"

using synth::Between;
using synth::Mix;
using synth::Noise;
using synth::Wave;

namespace {

// A click of a die against the cup or another die: a short, bright noise burst.
Wave Click(Noise& noise, double centre) {
  Wave click = synth::NoiseBurst(0.012, 0.0005, 350.0, noise);
  synth::BandPass(click, centre, centre, 3.0);
  return click;
}

// A die landing on the table: a click and the wooden knock of its body.
Wave Impact(Noise& noise, double pitch) {
  Wave impact = synth::NoiseBurst(0.015, 0.0005, 250.0, noise);
  synth::BandPass(impact, 2200.0, 2200.0, 2.0);
  Mix(impact, synth::Thump(pitch * 1.3, pitch, 0.05, 70.0), 0.0, 0.6);
  Mix(impact, synth::Thump(pitch * 2.1, pitch * 1.9, 0.03, 110.0), 0.0, 0.3);
  return impact;
}

// Lowpassed noise: the rumble under thunder and drums.
Wave Rumble(Noise& noise, double seconds, double attack, double decay, double cutoff) {
  Wave rumble = synth::NoiseBurst(seconds, attack, decay, noise);
  for (int pass = 0; pass < 3; ++pass) {
    synth::LowPass(rumble, cutoff);
  }
  return rumble;
}

}  // namespace

// Dice rattled in a cup: three shakes, each a cluster of clicks over the cup's own thud.
Wave MakeDiceShake() {
  Wave wave;
  Noise noise{0x5AD1Cu};
  for (const double shake : {0.0, 0.27, 0.54}) {
    Mix(wave, synth::Thump(260.0, 180.0, 0.12, 30.0), shake, 0.3);
    std::vector<double> times;
    for (int click = 0; click < 11; ++click) {
      // Two draws averaged: the clicks crowd the middle of the shake.
      times.push_back(0.09 * (Between(noise, 0.0, 1.0) + Between(noise, 0.0, 1.0)));
    }
    std::sort(times.begin(), times.end());
    for (const double at : times) {
      Mix(wave, Click(noise, Between(noise, 2500.0, 5000.0)), shake + at, Between(noise, 0.4, 1.0));
    }
  }
  return wave;
}

// Two dice thrown on the table: each bounces ever quicker and softer, then they tumble still.
Wave MakeDiceRoll() {
  Wave wave;
  Noise noise{0xD1CE5u};
  const struct {
    double start, gap, shrink, pitch;
  } kDice[] = {{0.0, 0.13, 0.74, 720.0}, {0.05, 0.11, 0.70, 830.0}};
  for (const auto& die : kDice) {
    double at = die.start;
    double gap = die.gap;
    double gain = 1.0;
    for (int bounce = 0; bounce < 8; ++bounce) {
      Mix(wave, Impact(noise, die.pitch * Between(noise, 0.95, 1.05)), at, gain);
      at += gap;
      gap *= die.shrink;
      gain *= 0.72;
    }
  }
  Wave tumble = Rumble(noise, 0.35, 0.02, 6.0, 900.0);
  synth::Tremolo(tumble, 18.0, 0.7);
  Mix(wave, tumble, 0.45, 2.0);
  return wave;
}

// The hot call: fire catching, a whoosh rising in pitch with crackles in it.
Wave MakeHotWhoosh() {
  Wave wave;
  Noise noise{0xF14Eu};
  Wave whoosh = synth::NoiseBurst(0.6, 0.25, 3.0, noise);
  synth::BandPass(whoosh, 400.0, 3500.0, 1.5);
  Mix(wave, whoosh, 0.0, 1.0);
  Mix(wave, synth::Glide(220.0, 880.0, 0.5, 0.15), 0.05, 0.25);
  for (int crackle = 0; crackle < 9; ++crackle) {
    Wave spark = synth::NoiseBurst(0.004, 0.0005, 900.0, noise);
    synth::BandPass(spark, 4000.0, 4000.0, 2.0);
    Mix(wave, spark, Between(noise, 0.1, 0.55), Between(noise, 0.5, 1.5));
  }
  return wave;
}

// A thunderclap: a sharp crack, then a long rumble swelling and fading.
Wave MakeThunderClap() {
  Wave wave;
  Noise noise{0x7B0D3u};
  Wave crack = synth::NoiseBurst(0.12, 0.001, 30.0, noise);
  synth::HighPass(crack, 1500.0);
  Mix(wave, crack, 0.0, 0.6);
  Wave rumble = Rumble(noise, 1.42, 0.05, 1.6, 180.0);
  synth::Tremolo(rumble, 3.1, 0.4);
  synth::Tremolo(rumble, 1.3, 0.3);
  Mix(wave, rumble, 0.02, 12.0);
  return wave;
}

// The thunder roll: a timpani roll growing louder, closed by one big stroke.
Wave MakeThunderRoll() {
  Wave wave;
  Noise noise{0x7140Bu};
  const int kStrokes = 16;
  for (int stroke = 0; stroke < kStrokes; ++stroke) {
    const double at = stroke * 0.045 + Between(noise, 0.0, 0.008);
    const double gain = 0.3 + 0.7 * stroke / kStrokes;
    Mix(wave, synth::Thump(110.0, 85.0, 0.3, 9.0), at, gain);
    Mix(wave, Rumble(noise, 0.05, 0.001, 60.0, 600.0), at, 1.5 * gain);
  }
  Mix(wave, synth::Thump(120.0, 80.0, 0.3, 4.5), 0.74, 1.3);
  Mix(wave, Rumble(noise, 0.25, 0.002, 12.0, 400.0), 0.74, 3.0);
  return wave;
}

// A gasp: a sharp breath in, noise through the rising resonances of an open mouth.
Wave MakeGasp() {
  Wave wave;
  Noise noise{0x6A5Fu};
  const Wave breath = synth::NoiseBurst(0.42, 0.04, 2.5, noise);
  const struct {
    double from, to, q, gain;
  } kFormants[] = {{700, 900, 5, 1.0}, {1100, 1500, 6, 0.6}, {2500, 2900, 8, 0.3}};
  for (const auto& formant : kFormants) {
    Wave voiced = breath;
    synth::BandPass(voiced, formant.from, formant.to, formant.q);
    Mix(wave, voiced, 0.0, formant.gain);
  }
  Wave hiss = breath;
  synth::HighPass(hiss, 3000.0);
  Mix(wave, hiss, 0.0, 0.15);
  return wave;
}

// The turnover: two voices gliding past each other as the points change hands, a whoosh
// between them and a plop as they land.
Wave MakeTurnoverSwap() {
  Wave wave;
  Noise noise{0x70C0u};
  for (const double harmonic : {1.0, 2.0}) {
    const double gain = 0.5 / harmonic;
    Mix(wave, synth::Glide(330.0 * harmonic, 880.0 * harmonic, 0.6, 0.05), 0.0, gain);
    Mix(wave, synth::Glide(880.0 * harmonic, 330.0 * harmonic, 0.6, 0.05), 0.0, gain);
  }
  synth::Tremolo(wave, 14.0, 0.5);
  Wave whoosh = synth::NoiseBurst(0.6, 0.2, 2.0, noise);
  synth::BandPass(whoosh, 600.0, 2500.0, 2.0);
  Mix(wave, whoosh, 0.0, 0.8);
  Mix(wave, synth::Thump(500.0, 300.0, 0.12, 25.0), 0.62, 0.6);
  return wave;
}

// The player quits: a machine powering down, its hum sliding to a stop.
Wave MakeQuitPowerDown() {
  Wave wave;
  for (const double harmonic : {1.0, 2.0, 3.0, 4.0, 5.0}) {
    Mix(wave, synth::Glide(600.0 * harmonic, 90.0 * harmonic, 0.55, 0.01), 0.0, 0.5 / harmonic);
  }
  synth::LowPass(wave, 1500.0);
  for (std::size_t i = 0; i < wave.size(); ++i) {
    wave[i] *= 1.0 - 0.6 * static_cast<double>(i) / wave.size();
  }
  Mix(wave, synth::Thump(140.0, 60.0, 0.1, 30.0), 0.5, 0.4);
  return wave;
}

// Snake eyes: a low brass drop by a tritone, then the snake's rhythmic hiss.
Wave MakeSnakeEyesHiss() {
  Wave wave;
  Noise noise{0x5E4Eu};
  constexpr synth::Partial kHorn[] = {{1, 1.0, 1.0}, {2, 0.6, 1.5}, {3, 0.4, 2.0}, {4, 0.2, 3.0}};
  Mix(wave, synth::Tone({233.08, 0.3, kHorn, 4, {0.02, 0.05}, 0.2}), 0.0, 0.6);
  Mix(wave, synth::Tone({164.81, 0.45, kHorn, 4, {0.02, 0.2}, 0.3}), 0.3, 0.6);
  Wave hiss = synth::NoiseBurst(0.5, 0.1, 1.0, noise);
  synth::HighPass(hiss, 3500.0);
  synth::Tremolo(hiss, 7.0, 0.8);
  Mix(wave, hiss, 0.42, 1.2);
  return wave;
}
