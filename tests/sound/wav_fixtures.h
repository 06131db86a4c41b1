// Small WAV files assembled byte by byte, sound and broken alike, for the tests of the WAV
// reader and of cue playback.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fixtures {

constexpr int kRate = 22050;

// Little-endian fields.
std::string Le16(std::uint32_t value);
std::string Le32(std::uint32_t value);

// A chunk with its true size, padded to an even length; or one that claims `claimedSize`.
std::string Chunk(const std::string& id, const std::string& body);
std::string Chunk(const std::string& id, const std::string& body, std::uint32_t claimedSize);

// The body of a format chunk; the block alignment follows from channels and bits.
std::string FormatBody(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
                       std::uint16_t bits);

// "RIFF", the true size, "WAVE", then `chunks`.
std::string Riff(const std::string& chunks);

// Deterministic samples that are never 0 and rarely repeat, so a recording shows whether
// every one of them arrived, the very first and the very last included.
std::vector<std::int16_t> Signature(std::size_t frames, std::uint32_t seed);

std::string SampleBytes(const std::vector<std::int16_t>& samples);

// A complete mono 16-bit file.
std::string MonoWav(const std::vector<std::int16_t>& samples, int rate = kRate);

// The samples of a mono 16-bit file's data, or of raw recorded bytes.
std::vector<std::int16_t> SamplesOf(const std::string& bytes, std::size_t offset);

std::string ReadWhole(const std::string& path);
void WriteWhole(const std::string& path, const std::string& bytes);

}  // namespace fixtures
