// The cue loader on any file: the bytes are read from a real file as PlayCue reads a cue,
// the WAV header is read, and the cue is found with its samples as PlayCue finds it in its
// folder and hands it to the device.
//
// Any file is read back exactly, then played or ignored. Played means a sound description
// this game can play (a sample format with its true frame size, 1 to 8 channels, a sensible
// rate) that a format chunk of the file states, with its samples right after a data chunk's
// header and exactly the whole frames of the claimed size clamped to the file, so they lie
// wholly inside it. Nothing in the reading allocates more than the file's size (the reader
// asks for one byte more, to notice a file that grew). The file is found as the cue exactly
// when it holds at least one frame, with those samples. And a well-formed file made from the
// input, in every format and chunk layout this game plays, is always played, all of it.
#include <fcntl.h>
#include <sanitizer/allocator_interface.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "sound/cue_folder.h"
#include "sound/posix/cue_file.h"
#include "sound/wav_file.h"
#include "sound/wav_fixtures.h"

namespace {

// The largest allocation this thread makes while `gWatching` is set, seen through the
// sanitizer's hooks. Only this thread's count: libFuzzer's own threads allocate at any time.
thread_local bool gWatching = false;
thread_local std::size_t gLargest = 0;

void OnAllocation(const volatile void*, std::size_t size) {
  if (gWatching && size > gLargest) {
    gLargest = size;
  }
}

void OnRelease(const volatile void*) {}

std::string gPath;  // the file every input is written to
int gFile = -1;

void RemoveFile() {
  unlink(gPath.c_str());
}

void WriteFile(std::string_view bytes) {
  Require(ftruncate(gFile, 0) == 0, "the cue file can be emptied");
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count =
        pwrite(gFile, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    Require(count > 0, "the cue file can be written");
    done += static_cast<std::size_t>(count);
  }
}

std::uint32_t Read16(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8);
}

std::uint32_t Read32(std::string_view bytes, std::size_t at) {
  return Read16(bytes, at) | (Read16(bytes, at + 2) << 16);
}

int SampleBytes(WavSampleFormat format) {
  switch (format) {
    case WavSampleFormat::kUnsigned8:
      return 1;
    case WavSampleFormat::kSigned16:
      return 2;
    case WavSampleFormat::kSigned32:
    case WavSampleFormat::kFloat32:
      return 4;
  }
  return 0;
}

// Whether a "fmt " chunk anywhere in the file states this sound's format.
bool FormatChunkStates(std::string_view file, const WavSound& sound) {
  const std::uint32_t bits = static_cast<std::uint32_t>(SampleBytes(sound.format) * 8);
  for (std::size_t at = file.find("fmt "); at != std::string_view::npos;
       at = file.find("fmt ", at + 1)) {
    const std::size_t body = at + 8;
    if (body + 16 <= file.size() &&
        Read16(file, body + 2) == static_cast<std::uint32_t>(sound.channels) &&
        Read32(file, body + 4) == static_cast<std::uint32_t>(sound.rate) &&
        Read16(file, body + 12) == static_cast<std::uint32_t>(sound.bytesPerFrame) &&
        Read16(file, body + 14) == bits) {
      return true;
    }
  }
  return false;
}

void CheckPlayable(std::string_view file, const WavSound& sound) {
  const int sampleBytes = SampleBytes(sound.format);
  Require(sampleBytes > 0, "the sample format is one this game plays");
  Require(sound.channels >= 1 && sound.channels <= 8, "1 to 8 channels");
  Require(sound.rate >= 1000 && sound.rate <= 384000, "a rate of 1000 to 384000 frames a second");
  Require(sound.bytesPerFrame == sound.channels * sampleBytes,
          "a frame is one sample for each channel");
  Require(FormatChunkStates(file, sound), "a format chunk of the file states the format");
  Require(sound.dataOffset >= 20 && sound.dataOffset <= file.size() &&
              file.compare(sound.dataOffset - 8, 4, "data") == 0,
          "the samples start right after a data chunk's header");
  const std::uint64_t claimed = Read32(file, sound.dataOffset - 4);
  const std::uint64_t present = file.size() - sound.dataOffset;
  const std::uint64_t clamped = claimed < present ? claimed : present;
  Require(sound.frameCount == clamped / static_cast<std::uint64_t>(sound.bytesPerFrame),
          "the frames are the whole frames of the claimed size, clamped to the file");
  const auto expected = static_cast<std::int64_t>(static_cast<unsigned __int128>(sound.frameCount) *
                                                  1000000000u / sound.rate);
  Require(DurationOf(sound).count() == expected, "the duration is the frames at the rate");
}

// The cue file, whatever place the cue folder code asks for.
std::optional<std::vector<std::uint8_t>> ReadTheFile(const std::string&) {
  return ReadCueFile(gPath);
}

// The file found as a cue in its folder, as PlayCue finds it: exactly when it holds a sound
// of at least one frame, with the samples that lie where the sound says.
void CheckFound(std::string_view file, const std::optional<WavSound>& sound) {
  const std::optional<FoundCue> found = FindCue("cue.wav", CueSearch{"", '/'}, ReadTheFile);
  Require(found.has_value() == (sound && sound->frameCount > 0),
          "the file is found as a cue exactly when it holds a sound");
  if (found) {
    const std::size_t count =
        found->sound.frameCount * static_cast<std::size_t>(sound->bytesPerFrame);
    const std::vector<std::uint8_t> samples = SamplesOf(*found);
    Require(found->bytes.size() == file.size() && found->sound.dataOffset == sound->dataOffset &&
                samples.size() == count &&
                std::memcmp(samples.data(), file.data() + sound->dataOffset, count) == 0,
            "the cue is found with its file and its samples, all of them");
  }
}

// Reads the file as PlayCue does, then finds it as a cue. Gives the sound, if played.
std::optional<WavSound> Load(std::string_view file) {
  WriteFile(file);
  gLargest = 0;
  gWatching = true;
  const auto bytes = ReadCueFile(gPath);
  const std::optional<WavSound> sound =
      bytes ? ParseWav(bytes->data(), bytes->size()) : std::nullopt;
  gWatching = false;
  Require(gLargest <= file.size() + 1, "nothing allocates more than the file's size");
  Require(bytes && bytes->size() == file.size() &&
              std::memcmp(bytes->data(), file.data(), file.size()) == 0,
          "the file is read back exactly");
  if (sound) {
    CheckPlayable(file, *sound);
  }
  CheckFound(file, sound);
  return sound;
}

struct Encoding {
  WavSampleFormat format;
  std::uint16_t tag;
  std::uint16_t bits;
};

constexpr Encoding kEncodings[] = {
    {WavSampleFormat::kUnsigned8, 1, 8},
    {WavSampleFormat::kSigned16, 1, 16},
    {WavSampleFormat::kSigned32, 1, 32},
    {WavSampleFormat::kFloat32, 3, 32},
};

// A well-formed file made from the input: its first four bytes choose the encoding, the
// channels, the rate and the layout; the rest are the samples.
void CheckMadeFile(std::string_view input) {
  if (input.size() < 4) {
    return;
  }
  const auto choice = [&](std::size_t at) { return static_cast<unsigned char>(input[at]); };
  const Encoding& encoding = kEncodings[choice(0) % 4];
  const std::uint16_t channels = static_cast<std::uint16_t>(1 + (choice(0) >> 2) % 8);
  const std::uint32_t rate = 1000 + (Read16(input, 1) * 5861u) % 383001u;
  const bool extensible = (choice(3) & 1) != 0;
  const std::string before = (choice(3) & 2) != 0 ? fixtures::Chunk("LIST", "abc") : "";
  const std::string between = (choice(3) & 4) != 0 ? fixtures::Chunk("fact", "12345") : "";
  const std::string samples(input.substr(4));
  std::string format =
      fixtures::FormatBody(extensible ? 0xFFFE : encoding.tag, channels, rate, encoding.bits);
  if (extensible) {
    format += fixtures::Le16(22) + fixtures::Le16(encoding.bits) + fixtures::Le32(0) +
              fixtures::Le16(encoding.tag) +
              std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
  }
  const std::string chunks = before + fixtures::Chunk("fmt ", format) + between;
  const std::string file = fixtures::Riff(chunks + fixtures::Chunk("data", samples));
  const std::optional<WavSound> sound = Load(file);
  const std::size_t frameBytes = channels * (encoding.bits / 8u);
  Require(sound && sound->format == encoding.format && sound->channels == channels &&
              sound->rate == static_cast<int>(rate) &&
              sound->dataOffset == 12 + chunks.size() + 8 &&
              sound->frameCount == samples.size() / frameBytes,
          "a well-formed file is played, all of it");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* folder = std::getenv("TMPDIR");
  std::string path = std::string(folder && *folder ? folder : "/tmp") + "/tumblebet-cue-XXXXXX";
  gFile = mkstemp(path.data());
  Require(gFile >= 0, "a temporary cue file can be made");
  gPath = path;
  std::atexit(RemoveFile);
  __sanitizer_install_malloc_and_free_hooks(OnAllocation, OnRelease);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  Load(input);
  CheckMadeFile(input);
  return 0;
}
