// The WAV writer; see wav_writer.h.
#include "wav_writer.h"

#include <fstream>

namespace {

// Builds the whole file in memory, header then samples, with every number stored low byte first
// whatever the machine's own order, and writes it in one call.
void Put16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

}  // namespace

bool WriteWav(const std::string& path, const std::vector<std::int16_t>& samples, int rate) {
  constexpr std::uint32_t kChannels = 1;
  constexpr std::uint32_t kBytesPerSample = 2;
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
  std::string bytes = "RIFF";
  // Counts everything after this field: three samples make 6 data bytes, 42 here and a 50-byte
  // file.
  Put32(bytes, 36 + dataBytes);
  bytes += "WAVEfmt ";
  Put32(bytes, 16);
  Put16(bytes, 1);  // integer PCM
  Put16(bytes, kChannels);
  Put32(bytes, static_cast<std::uint32_t>(rate));
  Put32(bytes, static_cast<std::uint32_t>(rate) * kChannels * kBytesPerSample);
  Put16(bytes, kChannels * kBytesPerSample);
  Put16(bytes, kBytesPerSample * 8);
  bytes += "data";
  Put32(bytes, dataBytes);
  for (const std::int16_t sample : samples) {
    Put16(bytes, static_cast<std::uint16_t>(sample));
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  // Closing first flushes the buffer, so a failed open, write or flush all show up here.
  return static_cast<bool>(file);
}
