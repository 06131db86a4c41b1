// The tonal cues: tunes, chimes, stingers and the harp, built from a few instrument timbres.
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <utility>

#include "cue_recipes.h"

using synth::Mix;
using synth::Partial;
using synth::Tone;
using synth::Wave;

namespace {

// Frequency of a MIDI note number (69 is A4 at 440 Hz).
double Note(int midi) {
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A struck metal bar: inharmonic partials, the high ones dying first.
constexpr Partial kChime[] = {
    {1.0, 1.0, 3.0}, {2.76, 0.45, 6.0}, {5.40, 0.22, 11.0}, {8.93, 0.10, 18.0}};
// A darker, duller bar for the lost bet.
constexpr Partial kDullChime[] = {{1.0, 1.0, 4.0}, {2.76, 0.25, 9.0}, {5.40, 0.08, 16.0}};
// A wooden bar over a resonator.
constexpr Partial kMarimba[] = {{1.0, 1.0, 7.0}, {3.93, 0.30, 28.0}, {9.20, 0.06, 60.0}};
// A brass instrument: all harmonics, the higher ones softer and shorter, so the attack is
// brighter than the held note.
constexpr Partial kBrass[] = {{1, 1.00, 0.5}, {2, 0.60, 0.8}, {3, 0.45, 1.2}, {4, 0.33, 1.6},
                              {5, 0.26, 2.0}, {6, 0.20, 2.4}, {7, 0.15, 2.8}, {8, 0.12, 3.2},
                              {9, 0.09, 3.6}, {10, 0.07, 4.0}};
// A soft trombone: fewer and weaker upper harmonics, held without decay.
constexpr Partial kTrombone[] = {
    {1, 1.0, 0.0}, {2, 0.50, 0.0}, {3, 0.30, 0.0}, {4, 0.18, 0.0}, {5, 0.10, 0.0}};
// A square-ish coin tone: odd harmonics.
constexpr Partial kCoin[] = {{1, 1.0, 5.0}, {3, 0.33, 6.0}, {5, 0.20, 7.0}, {7, 0.14, 8.0}};
// A short electronic blip.
constexpr Partial kBlip[] = {{1, 1.0, 22.0}, {2, 0.25, 35.0}, {3, 0.10, 50.0}};
// A plucked bass note.
constexpr Partial kBass[] = {{1, 1.0, 4.0}, {2, 0.35, 7.0}, {3, 0.12, 10.0}};

template <std::size_t N>
Wave Play(const Partial (&timbre)[N], int midi, double seconds, synth::Envelope envelope,
          double vibrato = 0.0) {
  return Tone({Note(midi), seconds, timbre, N, envelope, vibrato});
}

// Notes of one instrument, each starting `step` seconds after the one before.
template <std::size_t N>
void Phrase(Wave& into, const Partial (&timbre)[N], std::initializer_list<int> notes, double at,
            double step, double seconds, double gain) {
  for (const int midi : notes) {
    Mix(into, Play(timbre, midi, seconds, {0.004, 0.05}), at, gain);
    at += step;
  }
}

constexpr synth::Envelope kStruck{0.002, 0.08};
constexpr synth::Envelope kBlown{0.020, 0.06};

}  // namespace

// A bouncy little tune on the marimba over a plucked bass, ending on a held high C.
Wave MakeIntroTune() {
  Wave wave;
  Phrase(wave, kMarimba, {67, 72, 76, 79, 76, 79}, 0.0, 0.11, 0.35, 0.8);
  Mix(wave, Play(kMarimba, 84, 0.55, kStruck), 0.66, 0.9);
  Mix(wave, Play(kChime, 84, 0.55, kStruck), 0.66, 0.25);
  for (const auto& [midi, at] : {std::pair{48, 0.0}, {55, 0.33}, {48, 0.66}}) {
    Mix(wave, Play(kBass, midi, 0.45, kStruck), at, 0.55);
  }
  return wave;
}

// Goodbye: a falling phrase ending on a soft low chord.
Wave MakeExitJingle() {
  Wave wave;
  Phrase(wave, kMarimba, {84, 79, 76, 72}, 0.0, 0.12, 0.3, 0.8);
  for (const int midi : {60, 67, 72}) {
    Mix(wave, Play(kChime, midi, 0.6, kStruck), 0.5, 0.35);
  }
  Mix(wave, Play(kBass, 48, 0.6, kStruck), 0.5, 0.5);
  return wave;
}

// A quick run up the marimba and a shimmering chord: the dice are hot.
Wave MakeHotRollArpeggio() {
  Wave wave;
  Phrase(wave, kMarimba, {72, 76, 79, 84, 88}, 0.0, 0.055, 0.25, 0.7);
  Wave chord;
  for (const int midi : {84, 88, 91}) {
    Mix(chord, Play(kMarimba, midi, 0.4, kStruck), 0.0, 0.5);
  }
  synth::Tremolo(chord, 14.0, 0.6);
  Mix(wave, chord, 0.28);
  return wave;
}

// A harp swept upwards over two octaves of the major scale, every string left ringing.
Wave MakeHarpGlissando() {
  Wave wave;
  synth::Noise noise{0x4A1F3u};
  constexpr int kScale[] = {60, 62, 64, 65, 67, 69, 71, 72, 74, 76, 77, 79, 81, 83, 84};
  double at = 0.0;
  for (const int midi : kScale) {
    Mix(wave, synth::Pluck(Note(midi), 0.7, 0.996, 0.55, noise), at, 0.6);
    at += 0.045;
  }
  return wave;
}

// Ka-ching: the two-note coin, then a sparkle of high chimes.
Wave MakeBonusCoin() {
  Wave wave;
  Mix(wave, Play(kCoin, 83, 0.08, {0.002, 0.01}), 0.0, 0.8);
  Mix(wave, Play(kCoin, 88, 0.42, {0.002, 0.15}), 0.075, 0.8);
  synth::Noise noise{0xB0B0u};
  for (const int midi : {96, 100, 103, 108}) {
    Mix(wave, Play(kChime, midi, 0.2, kStruck), synth::Between(noise, 0.12, 0.35), 0.18);
  }
  return wave;
}

// A bright chime rising through the major chord.
Wave MakeWonBetChime() {
  Wave wave;
  Phrase(wave, kChime, {84, 88, 91, 96}, 0.0, 0.08, 0.65, 0.6);
  return wave;
}

// A duller chime falling through the minor chord, a little slower.
Wave MakeLostBetChime() {
  Wave wave;
  Phrase(wave, kDullChime, {79, 75, 72}, 0.0, 0.13, 0.62, 0.7);
  return wave;
}

// Ba-BAM: two brass chord stabs and a splash.
Wave MakeBoxcarsStab() {
  Wave wave;
  synth::Noise noise{0x12C12u};
  for (const int midi : {72, 76, 79, 84}) {
    Mix(wave, Play(kBrass, midi, 0.09, {0.01, 0.03}), 0.0, 0.35);
    Mix(wave, Play(kBrass, midi, 0.55, {0.01, 0.25}), 0.15, 0.35);
  }
  Wave splash = synth::NoiseBurst(0.5, 0.002, 7.0, noise);
  synth::HighPass(splash, 5000.0);
  Mix(wave, splash, 0.15, 0.5);
  return wave;
}

// A short rising blip, heard once for each repeat.
Wave MakeRepeatBlip() {
  Wave wave;
  Mix(wave, Play(kBlip, 91, 0.19, {0.002, 0.02}), 0.0, 0.8);
  Mix(wave, Play(kBlip, 96, 0.155, {0.002, 0.02}), 0.035, 0.6);
  return wave;
}

// The won game: a brass fanfare up the major chord, ending on a held chord over a drum.
Wave MakeFanfare() {
  Wave wave;
  const std::pair<int, double> kCalls[] = {{67, 0.11}, {72, 0.11}, {76, 0.11},
                                           {79, 0.24}, {76, 0.11}, {79, 0.60}};
  double at = 0.0;
  for (const auto& [midi, seconds] : kCalls) {
    Mix(wave, Play(kBrass, midi, seconds, kBlown), at, 0.6);
    at += seconds + 0.01;
  }
  const double last = at - 0.61;
  for (const int midi : {72, 76}) {
    Mix(wave, Play(kBrass, midi, 0.6, kBlown), last, 0.3);
  }
  Mix(wave, synth::Thump(110.0, 98.0, 0.5, 6.0), last, 0.5);
  return wave;
}

// The lost game: a trombone sinking by semitones, wah, wah, wah, waaah.
Wave MakeSadTrombone() {
  Wave wave;
  const int kNotes[] = {64, 63, 62, 61};
  double at = 0.0;
  for (std::size_t i = 0; i < std::size(kNotes); ++i) {
    const bool last = i + 1 == std::size(kNotes);
    const double seconds = last ? 0.6 : 0.22;
    Wave note = Play(kTrombone, kNotes[i], seconds, {0.04, 0.08}, last ? 0.35 : 0.0);
    Wave wah = note;
    synth::BandPass(wah, 300.0, 1200.0, 1.5);
    Mix(wave, note, at, 0.5);
    Mix(wave, wah, at, 1.0);
    at += seconds + 0.03;
  }
  return wave;
}
