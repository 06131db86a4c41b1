// The PlayCue cases; see cue_cases.h.
#include "cue_cases.h"

#include <sys/stat.h>

#include "sound/cue_folder.h"
#include "sound/wav_fixtures.h"

namespace {

using fixtures::Chunk;
using fixtures::FormatBody;
using fixtures::kRate;
using fixtures::Le32;
using fixtures::Riff;
using fixtures::SampleBytes;
using fixtures::Signature;

// The cast drops any fraction, so the count is rounded down to whole frames.
std::size_t Frames(double seconds) {
  return static_cast<std::size_t>(seconds * kRate);
}

// Fills in 16-bit mono at kRate: two bytes a frame, with zero as silence.
CueCase Played(const char* name, std::string file, std::string played) {
  return {name, CueCase::Kind::kFile, std::move(file), std::move(played), kRate, 2, '\0'};
}

// An empty `playedBytes` is what marks a cue that must return at once. `file` may be left out for
// kinds that have no content.
CueCase Ignored(const char* name, CueCase::Kind kind, std::string file = "") {
  return {name, kind, std::move(file), "", kRate, 2, '\0'};
}

// 8-bit samples, none of them the unsigned silence 0x80.
std::string EightBit(std::size_t count) {
  std::string bytes;
  for (const std::int16_t sample : Signature(count, 5)) {
    // Keeps the high byte of the sample: 0x1234 gives 0x12, and anything from 0x8000 to 0x80FF
    // gives 0x80, which the next line turns into 0x81.
    const auto byte = static_cast<unsigned char>((sample >> 8) & 0xFF);
    bytes += static_cast<char>(byte == 0x80 ? 0x81 : byte);
  }
  return bytes;
}

}  // namespace

std::vector<CueCase> CueCases() {
  const std::string good = SampleBytes(Signature(Frames(0.4), 1));
  const std::string claimed = SampleBytes(Signature(Frames(0.6), 2));
  // Half the bytes go into the file while its handwritten data header still claims all of them, so
  // only this half can be played.
  const std::string present = claimed.substr(0, claimed.size() / 2);
  const std::string third = SampleBytes(Signature(Frames(0.3), 3));
  // Same length and seed as `third`, which is therefore exactly what the copies with altered size
  // fields must play.
  const std::string wellFormed = fixtures::MonoWav(Signature(Frames(0.3), 3));
  // 8000 frames a second times 2 channels times 0.3 s is 4800 bytes, or 2400 frames.
  const std::string stereo = EightBit(8000 * 2 * 3 / 10);
  // A valid cue of two minutes: over the size limit, so never played.
  const std::string huge = fixtures::MonoWav(std::vector<std::int16_t>(kMaxCueFileBytes / 2, 9));

  // In the 44-byte header of a plain WAV, the RIFF size sits at offset 4 and the data size at
  // offset 40.
  std::vector<CueCase> cases = {
      Played("a good cue", fixtures::MonoWav(Signature(Frames(0.4), 1)), good),
      Played("truncated: half the samples it claims",
             Riff(Chunk("fmt ", FormatBody(1, 1, kRate, 16)) + "data" +
                  Le32(static_cast<std::uint32_t>(claimed.size())) + present),
             present),
      Played("its data size claims 4 GiB", std::string(wellFormed).replace(40, 4, Le32(~0u)),
             third),
      Played("its RIFF size claims 4 GiB", std::string(wellFormed).replace(4, 4, Le32(~0u)), third),
      {"stereo 8-bit at 8000 Hz", CueCase::Kind::kFile,
       Riff(Chunk("fmt ", FormatBody(1, 2, 8000, 8)) + Chunk("data", stereo)), stereo, 8000, 2,
       '\x80'},
      Ignored("zero frames", CueCase::Kind::kFile, fixtures::MonoWav({})),
      Ignored("not a WAV", CueCase::Kind::kFile, "These are no samples.\n"),
      Ignored("too large to be a cue", CueCase::Kind::kFile, huge),
      Ignored("missing", CueCase::Kind::kMissing),
      Ignored("a folder in its place", CueCase::Kind::kFolder),
  };
  return cases;
}

void ForEachCueCase(const std::vector<CueCase>& cases, const CueCaseCheck& check) {
  TempCueFolder folder;
  folder.Enter();
  int number = 0;
  for (const CueCase& c : cases) {
    // The number goes up for every case, even one that installs nothing, so the missing cue, ninth
    // in the full list, looks for case9.wav and cannot find an earlier case's file.
    const std::string file = "case" + std::to_string(++number) + ".wav";
    if (c.kind == CueCase::Kind::kFile) {
      folder.Put(file, c.bytes);
    } else if (c.kind == CueCase::Kind::kFolder) {
      mkdir(folder.CuePath(file).c_str(), 0755);
    }
    check(c, folder, file);
  }
}

void ForEachCueCase(const CueCaseCheck& check) {
  // The temporary list outlives the whole call, so the references handed to `check` stay valid
  // during it.
  ForEachCueCase(CueCases(), check);
}
