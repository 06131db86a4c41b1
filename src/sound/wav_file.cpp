// The WAV header reader: a walk over the RIFF chunks that checks every offset against the
// real end of the bytes, so truncated files and lying sizes cannot lead it astray.
#include "sound/wav_file.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint16_t kPcmTag = 1;
constexpr std::uint16_t kFloatTag = 3;
// With this tag the real encoding is not in the tag field itself; ParseFormat takes it from the
// first two bytes of the sub-format identifier.
constexpr std::uint16_t kExtensibleTag = 0xFFFE;
constexpr int kMaxChannels = 8;
constexpr int kMinRate = 1000;
// The upper bound also lets ParseFormat narrow the unsigned 32-bit rate to int without loss.
constexpr int kMaxRate = 384000;

// The tail shared by the PCM and float sub-format identifiers of an extensible format chunk.
constexpr std::uint8_t kSubFormatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                             0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

std::uint16_t Read16(const std::uint8_t* at) {
  return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

std::uint32_t Read32(const std::uint8_t* at) {
  // Each byte is widened before its shift: at[3] would otherwise be promoted to int, and a value
  // of 0x80 or more shifted by 24 would run into the sign bit.
  return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
         (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

bool IsId(const std::uint8_t* at, const char* id) {
  return std::memcmp(at, id, 4) == 0;
}

struct Format {
  WavSampleFormat format;
  int channels;
  int rate;
  int bytesPerFrame;
};

// Tag and width must match as a pair, so 24-bit PCM or 64-bit float yields nothing and the whole
// file is refused.
std::optional<WavSampleFormat> EncodingOf(std::uint16_t tag, int bits) {
  if (tag == kPcmTag && bits == 8) {
    return WavSampleFormat::kUnsigned8;
  }
  if (tag == kPcmTag && bits == 16) {
    return WavSampleFormat::kSigned16;
  }
  if (tag == kPcmTag && bits == 32) {
    return WavSampleFormat::kSigned32;
  }
  if (tag == kFloatTag && bits == 32) {
    return WavSampleFormat::kFloat32;
  }
  return std::nullopt;
}

// A complete format chunk's body of `size` bytes.
std::optional<Format> ParseFormat(const std::uint8_t* body, std::size_t size) {
  if (size < 16) {
    return std::nullopt;
  }
  std::uint16_t tag = Read16(body);
  const int channels = Read16(body + 2);
  const std::uint32_t rate = Read32(body + 4);
  const int blockAlign = Read16(body + 12);
  const int bits = Read16(body + 14);
  if (tag == kExtensibleTag) {
    // The identifier is a two-byte tag at 24 and a 14-byte tail at 26, ending at byte 40. The size
    // test must come first, as it keeps the comparison inside the chunk.
    if (size < 40 || std::memcmp(body + 26, kSubFormatTail, sizeof kSubFormatTail) != 0) {
      return std::nullopt;
    }
    tag = Read16(body + 24);
  }
  const auto encoding = EncodingOf(tag, bits);
  // A 16-bit stereo sound must state a block of 2 * (16 / 8) = 4 bytes. An accepted block size is
  // thus never zero, and ParseWav can divide by it.
  if (!encoding || channels < 1 || channels > kMaxChannels || rate < kMinRate || rate > kMaxRate ||
      blockAlign != channels * (bits / 8)) {
    return std::nullopt;
  }
  return Format{*encoding, channels, static_cast<int>(rate), blockAlign};
}

}  // namespace

std::optional<WavSound> ParseWav(const std::uint8_t* bytes, std::size_t size) {
  // The 12-byte minimum covers both identifiers and also keeps `size - at` below from wrapping
  // around.
  if (size < 12 || !IsId(bytes, "RIFF") || !IsId(bytes + 8, "WAVE")) {
    return std::nullopt;
  }
  // The RIFF size is ignored: chunks are walked up to the real end of the bytes.
  std::optional<Format> format;
  std::optional<std::size_t> dataOffset;
  std::size_t dataBytes = 0;
  std::size_t at = 12;
  // `at` never passes `size`, so the subtraction cannot wrap. The two chunks may come in either
  // order, and the walk ends once both are found.
  while (size - at >= 8 && !(format && dataOffset)) {
    const std::uint8_t* header = bytes + at;
    const std::uint64_t claimed = Read32(header + 4);
    const std::size_t bodyStart = at + 8;
    const std::size_t present = size - bodyStart;
    if (IsId(header, "fmt ")) {
      if (claimed > present) {
        return std::nullopt;
      }
      format = ParseFormat(bytes + bodyStart, static_cast<std::size_t>(claimed));
      if (!format) {
        return std::nullopt;
      }
    } else if (IsId(header, "data") && !dataOffset) {
      dataOffset = bodyStart;
      // A data chunk cut short still plays as far as it goes, whereas a cut format chunk refuses
      // the file.
      dataBytes = claimed < present ? static_cast<std::size_t>(claimed) : present;
    }
    // Bodies are padded to an even length.
    const std::uint64_t next = bodyStart + claimed + (claimed & 1);
    // The sum is 64-bit, so a huge claimed size cannot wrap to a small offset. A body of 5 bytes
    // at 20 leads to 26. Running past the end only stops the walk: what was found so far still
    // counts.
    if (next > size) {
      break;
    }
    at = static_cast<std::size_t>(next);
  }
  if (!format || !dataOffset) {
    return std::nullopt;
  }
  // The division drops a partial last frame: 10 data bytes at 4 per frame make 2 frames.
  return WavSound{format->format, format->channels,
                  format->rate,   format->bytesPerFrame,
                  *dataOffset,    dataBytes / static_cast<std::size_t>(format->bytesPerFrame)};
}

std::chrono::nanoseconds DurationOf(const WavSound& sound) {
  const auto frames = static_cast<std::int64_t>(sound.frameCount);
  // Whole seconds are split off so that only a remainder below the rate is multiplied by a
  // billion, which fits 64 bits. 66150 frames at 44100 give 1 second and 22050 left over, or
  // 500000000 ns.
  const std::int64_t seconds = frames / sound.rate;
  const std::int64_t rest = frames % sound.rate;
  return std::chrono::seconds(seconds) + std::chrono::nanoseconds(rest * 1000000000 / sound.rate);
}

std::uint8_t SilentByte(WavSampleFormat format) {
  return format == WavSampleFormat::kUnsigned8 ? 0x80 : 0;
}

std::size_t LeadingSilentFrames(const WavSound& sound, const std::uint8_t* samples,
                                std::size_t frames) {
  const std::uint8_t silence = SilentByte(sound.format);
  const auto frameBytes = static_cast<std::size_t>(sound.bytesPerFrame);
  std::size_t silent = 0;
  for (; silent < frames; ++silent) {
    const std::uint8_t* const frame = samples + silent * frameBytes;
    // One differing byte in any channel ends the run, so a frame counts only when all its channels
    // are silent. Without such a byte the result is `frames`, which is 0 for no frames.
    if (std::find_if(frame, frame + frameBytes,
                     [&](std::uint8_t byte) { return byte != silence; }) != frame + frameBytes) {
      break;
    }
  }
  return silent;
}
