// Reading the header of a WAV file held in memory: the sample format and where the samples
// are. Pure and allocation-free, so it can be fed any bytes at all; sizes the file claims are
// never trusted beyond the bytes that are really there.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

// The sample encodings a cue may use; all little-endian, as WAV stores them.
enum class WavSampleFormat { kUnsigned8, kSigned16, kSigned32, kFloat32 };

struct WavSound {
  WavSampleFormat format;
  int channels;            // 1..8
  int rate;                // frames per second
  int bytesPerFrame;       // channels times the bytes of one sample
  std::size_t dataOffset;  // the first sample's byte in the file
  std::size_t frameCount;  // whole frames present: the claimed count, clamped to the file
};

// The sound in `size` bytes of a WAV file, or nothing when the bytes are no WAV file this game
// can play (not RIFF/WAVE, no complete format chunk, an unsupported encoding, no data chunk).
std::optional<WavSound> ParseWav(const std::uint8_t* bytes, std::size_t size);

// How long the sound lasts when played at its rate.
std::chrono::nanoseconds DurationOf(const WavSound& sound);

// The byte every sample of silence is made of: 128 for 8-bit samples, which are unsigned, else 0.
std::uint8_t SilentByte(WavSampleFormat format);

// How many whole frames at the start of `frames` frames of `samples`, in `sound`'s format, are
// exact silence (every byte the silent byte).
std::size_t LeadingSilentFrames(const WavSound& sound, const std::uint8_t* samples,
                                std::size_t frames);
