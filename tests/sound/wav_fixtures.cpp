// The WAV fixtures; see wav_fixtures.h.
#include "wav_fixtures.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fixtures {

// Builds WAV files from the inside out: Le16 and Le32 encode fields, Chunk wraps a body, Riff
// wraps the chunks, and MonoWav combines them into a complete file. Signature supplies repeatable
// samples, SampleBytes and SamplesOf convert between samples and bytes, and ReadWhole and
// WriteWhole move bytes to and from disk.
std::string Le16(std::uint32_t value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

std::string Le32(std::uint32_t value) {
  return Le16(value & 0xFFFF) + Le16(value >> 16);
}

std::string Chunk(const std::string& id, const std::string& body, std::uint32_t claimedSize) {
  std::string chunk = id + Le32(claimedSize) + body;
  // The padding byte is not counted in the chunk's size: "abc" is written with size 3 but takes up
  // 4 bytes.
  if (body.size() % 2 == 1) {
    chunk += '\0';
  }
  return chunk;
}

std::string Chunk(const std::string& id, const std::string& body) {
  return Chunk(id, body, static_cast<std::uint32_t>(body.size()));
}

std::string FormatBody(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
                       std::uint16_t bits) {
  // Whole bytes only: a 4-bit format gets a block alignment and a byte rate of 0.
  const std::uint32_t blockAlign = channels * (bits / 8u);
  return Le16(tag) + Le16(channels) + Le32(rate) + Le32(rate * blockAlign) + Le16(blockAlign) +
         Le16(bits);
}

std::string Riff(const std::string& chunks) {
  // The 4 counts "WAVE"; the first 8 bytes of the file are left out of the size.
  return "RIFF" + Le32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

std::vector<std::int16_t> Signature(std::size_t frames, std::uint32_t seed) {
  std::vector<std::int16_t> samples(frames);
  // A zero state would stay zero through the shifts below, so the lowest bit is forced on. Seeds
  // 98 and 99 therefore give the same samples.
  std::uint32_t state = seed | 1u;
  for (std::int16_t& sample : samples) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Magnitudes run from 1000 to 15999, so no sample is 0 and both signs fit in 16 bits.
    const int magnitude = 1000 + static_cast<int>(state % 15000u);
    sample = static_cast<std::int16_t>((state & 0x80000000u) != 0 ? -magnitude : magnitude);
  }
  return samples;
}

std::string SampleBytes(const std::vector<std::int16_t>& samples) {
  std::string bytes;
  for (const std::int16_t sample : samples) {
    bytes += Le16(static_cast<std::uint16_t>(sample));
  }
  return bytes;
}

std::string MonoWav(const std::vector<std::int16_t>& samples, int rate) {
  return Riff(Chunk("fmt ", FormatBody(1, 1, static_cast<std::uint32_t>(rate), 16)) +
              Chunk("data", SampleBytes(samples)));
}

std::vector<std::int16_t> SamplesOf(const std::string& bytes, std::size_t offset) {
  std::vector<std::int16_t> samples;
  // Needs two bytes for each sample, so an odd last byte is dropped and an offset past the end
  // gives no samples.
  for (std::size_t at = offset; at + 1 < bytes.size(); at += 2) {
    const auto low = static_cast<unsigned char>(bytes[at]);
    const auto high = static_cast<unsigned char>(bytes[at + 1]);
    samples.push_back(static_cast<std::int16_t>(low | (high << 8)));
  }
  return samples;
}

std::string ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // A file that cannot be opened reads as an empty string.
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteWhole(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) {
    throw std::runtime_error("cannot write " + path);
  }
}

}  // namespace fixtures
