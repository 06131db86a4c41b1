// The WAV header reader: sound files of every supported kind, and files that are truncated,
// lie about their sizes, or are no WAV this game can play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sound/wav_file.h"
#include "sound/wav_fixtures.h"

namespace {

using fixtures::Chunk;
using fixtures::FormatBody;
using fixtures::Le16;
using fixtures::Le32;
using fixtures::Riff;

// Feeds ParseWav byte strings assembled by the fixtures and checks the sound it describes, or that
// it returns nothing. One table varies formats, chunk order and false sizes, and a second test
// cuts a valid file at every length. DurationOf and LeadingSilentFrames are then checked on
// WavSound values built by hand, without parsing. Expected data offsets are counted from the first
// byte of the file.
struct Expected {
  WavSampleFormat format;
  int channels;
  int rate;
  std::size_t dataOffset;
  std::size_t frameCount;
};

struct ParseCase {
  const char* name;
  std::string bytes;
  std::optional<Expected> expected;  // nothing: no playable WAV
};

std::string Bytes(std::size_t count) {
  return std::string(count, '\x11');
}

std::string Fmt16(std::uint16_t channels = 1, std::uint32_t rate = 22050) {
  return Chunk("fmt ", FormatBody(1, channels, rate, 16));
}

// An extensible format chunk for sub-format `subTag`, with the standard identifier after it
// or with one that is not.
std::string Extensible(std::uint16_t subTag, bool standardTail) {
  // After the 16 ordinary bytes, 22 is the length of the rest: 2 + 4 + 2 + 14. The body is
  // therefore 40 bytes, and samples in a data chunk right behind it start at 12 + 8 + 40 + 8 = 68.
  std::string body = FormatBody(0xFFFE, 2, 44100, 16) + Le16(22) + Le16(16) + Le32(3);
  body += Le16(subTag);
  // The explicit length keeps the zero bytes; without it the string would end at the first one.
  body += standardTail ? std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14)
                       : std::string(14, '\x42');
  return Chunk("fmt ", body);
}

// Replaces four bytes by four, so the file's length and all later offsets stay as they were. `at`
// must not lie past the end, or replace throws.
std::string WithField(std::string bytes, std::size_t at, std::uint32_t value) {
  return bytes.replace(at, 4, Le32(value));
}

// 100 frames of mono 16-bit: the format chunk ends at 36, the data starts at 44.
const std::string kGood = fixtures::MonoWav(fixtures::Signature(100, 7));

std::vector<ParseCase> ParseCases() {
  using F = WavSampleFormat;
  // Offsets add up from 12 bytes of RIFF header and 8 for each chunk header. With the odd LIST
  // chunk that is 12 + 8 + 3 + 1 of padding = 24, then 24 for the format chunk and 8 for the data
  // header: 56. Frame counts follow the bytes present, so 101 bytes of 16-bit mono give 50 frames.
  // The write at 32 covers two fields: it sets the block alignment to 4 and keeps 16 bits, while
  // mono 16-bit needs 2.
  return {
      {"mono 16-bit", kGood, Expected{F::kSigned16, 1, 22050, 44, 100}},
      {"stereo 8-bit unsigned",
       Riff(Chunk("fmt ", FormatBody(1, 2, 8000, 8)) + Chunk("data", Bytes(10))),
       Expected{F::kUnsigned8, 2, 8000, 44, 5}},
      {"32-bit integer",
       Riff(Chunk("fmt ", FormatBody(1, 1, 48000, 32)) + Chunk("data", Bytes(12))),
       Expected{F::kSigned32, 1, 48000, 44, 3}},
      {"32-bit float", Riff(Chunk("fmt ", FormatBody(3, 1, 44100, 32)) + Chunk("data", Bytes(8))),
       Expected{F::kFloat32, 1, 44100, 44, 2}},
      {"extensible PCM", Riff(Extensible(1, true) + Chunk("data", Bytes(8))),
       Expected{F::kSigned16, 2, 44100, 68, 2}},
      {"odd chunk before the format, padded",
       Riff(Chunk("LIST", "abc") + Fmt16() + Chunk("data", Bytes(4))),
       Expected{F::kSigned16, 1, 22050, 56, 2}},
      {"data before the format", Riff(Chunk("data", Bytes(6)) + Fmt16()),
       Expected{F::kSigned16, 1, 22050, 20, 3}},
      {"RIFF size claims 4 GiB", WithField(kGood, 4, 0xFFFFFFFFu),
       Expected{F::kSigned16, 1, 22050, 44, 100}},
      {"data size claims 4 GiB", WithField(kGood, 40, 0xFFFFFFFFu),
       Expected{F::kSigned16, 1, 22050, 44, 100}},
      {"truncated inside the data, half a frame at the end", kGood.substr(0, 44 + 101),
       Expected{F::kSigned16, 1, 22050, 44, 50}},
      {"zero frames", Riff(Fmt16() + Chunk("data", "")), Expected{F::kSigned16, 1, 22050, 44, 0}},
      {"truncated inside the format chunk", kGood.substr(0, 30), std::nullopt},
      {"format chunk claims more than the file",
       Riff(Chunk("fmt ", FormatBody(1, 1, 22050, 16), 4000)), std::nullopt},
      {"format chunk shorter than 16 bytes",
       Riff(Chunk("fmt ", FormatBody(1, 1, 22050, 16).substr(0, 14)) + Chunk("data", Bytes(4))),
       std::nullopt},
      {"no data chunk", Riff(Fmt16()), std::nullopt},
      {"no format chunk", Riff(Chunk("data", Bytes(4))), std::nullopt},
      {"a chunk claiming to run past the end hides the data",
       Riff(Fmt16() + Chunk("LIST", "ab", 0xFFFFFF00u) + Chunk("data", Bytes(4))), std::nullopt},
      {"extensible with an unknown sub-format",
       Riff(Extensible(1, false) + Chunk("data", Bytes(8))), std::nullopt},
      {"ADPCM", Riff(Chunk("fmt ", FormatBody(2, 1, 22050, 4)) + Chunk("data", Bytes(8))),
       std::nullopt},
      {"24-bit PCM", Riff(Chunk("fmt ", FormatBody(1, 1, 22050, 24)) + Chunk("data", Bytes(9))),
       std::nullopt},
      {"no channels", Riff(Chunk("fmt ", FormatBody(1, 0, 22050, 16)) + Chunk("data", Bytes(4))),
       std::nullopt},
      {"nine channels", Riff(Chunk("fmt ", FormatBody(1, 9, 22050, 16)) + Chunk("data", Bytes(36))),
       std::nullopt},
      {"rate 0", Riff(Chunk("fmt ", FormatBody(1, 1, 0, 16)) + Chunk("data", Bytes(4))),
       std::nullopt},
      {"block alignment disagrees", WithField(kGood, 32, 0x00100004u), std::nullopt},
      {"RIFF of another kind", "RIFF" + Le32(4) + "AVI " + Fmt16(), std::nullopt},
      {"text", "just some text, no sound at all", std::nullopt},
      {"eleven bytes", std::string("RIFF\x04\0\0\0WAV", 11), std::nullopt},
      {"empty", "", std::nullopt},
  };
}

TEST(WavFileTest, ReadsWhatIsThereAndNothingMore) {
  for (const ParseCase& c : ParseCases()) {
    SCOPED_TRACE(c.name);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(c.bytes.data());
    const std::optional<WavSound> sound = ParseWav(bytes, c.bytes.size());
    // Ends the test on a mismatch, because the checks below dereference both optionals.
    ASSERT_EQ(sound.has_value(), c.expected.has_value());
    if (!sound) {
      continue;
    }
    EXPECT_EQ(sound->format, c.expected->format);
    EXPECT_EQ(sound->channels, c.expected->channels);
    EXPECT_EQ(sound->rate, c.expected->rate);
    EXPECT_EQ(sound->dataOffset, c.expected->dataOffset);
    EXPECT_EQ(sound->frameCount, c.expected->frameCount);
    // Whatever the size fields claim, the last frame must end within the bytes given.
    EXPECT_LE(sound->dataOffset + sound->frameCount * sound->bytesPerFrame, c.bytes.size());
  }
}

TEST(WavFileTest, EveryTruncationOfAGoodFileStaysInsideIt) {
  // Cut anywhere: either no WAV, or a sound whose samples all lie within the bytes kept.
  for (std::size_t size = 0; size <= kGood.size(); ++size) {
    SCOPED_TRACE(size);
    // Only `size` shrinks; the pointer still leads to the full 244 bytes. A reader that looked
    // past `size` would find intact data there, and the frame count below would show it.
    const auto sound = ParseWav(reinterpret_cast<const std::uint8_t*>(kGood.data()), size);
    if (sound) {
      // At 145 bytes this expects (145 - 44) / 2 = 50 frames. Below 44 the unsigned subtraction
      // wraps to a huge number, so a sound reported there fails too.
      EXPECT_EQ(sound->frameCount, (size - 44) / 2);
    } else {
      // From 44 bytes on the headers are complete, so a sound has to be found, even one with zero
      // frames.
      EXPECT_LT(size, 44u);
    }
  }
}

// Fractions of a nanosecond are dropped: one frame at 44100 Hz lasts about 22675.7 ns, and 22675
// is expected. The longest row, 4000000000 frames at 8000 Hz, comes to 500000 seconds.
TEST(WavFileTest, DurationFollowsTheRate) {
  const struct {
    std::size_t frames;
    int rate;
    std::int64_t nanoseconds;
  } kCases[] = {
      {22050, 22050, 1000000000},
      {11025, 22050, 500000000},
      {1, 44100, 22675},
      {0, 8000, 0},
      {4000000000u, 8000, 500000000000000},  // no overflow on the way
  };
  for (const auto& c : kCases) {
    const WavSound sound{WavSampleFormat::kSigned16, 1, c.rate, 2, 44, c.frames};
    EXPECT_EQ(DurationOf(sound).count(), c.nanoseconds) << c.frames << " at " << c.rate;
  }
}

// The silence a cue already starts with, which spares it the lead-in a stream needs: only
// whole frames of exact silence count, in the format's own value for it.
TEST(WavFileTest, LeadingSilentFramesCountsWholeSilentFramesOnly) {
  // In the stereo row the second frame holds 0 and 0x0500, so one sounding channel is enough to
  // stop the count at 1. In the 8-bit row the third byte stops it at 2, and the silent byte after
  // that is not added.
  const struct {
    const char* what;
    WavSampleFormat format;
    int channels;
    std::vector<std::uint8_t> bytes;
    std::size_t frames;  // looked at
    std::size_t silent;
  } kCases[] = {
      {"16-bit mono, sound from the third frame",
       WavSampleFormat::kSigned16,
       1,
       {0, 0, 0, 0, 1, 0, 0, 0},
       4,
       2},
      {"16-bit mono, a low byte alone is sound",
       WavSampleFormat::kSigned16,
       1,
       {0, 0, 0, 0x80, 0, 0},
       3,
       1},
      {"16-bit stereo, one channel sounding ends it",
       WavSampleFormat::kSigned16,
       2,
       {0, 0, 0, 0, 0, 0, 0, 5},
       2,
       1},
      {"8-bit samples are silent at 128, not 0",
       WavSampleFormat::kUnsigned8,
       1,
       {0x80, 0x80, 0x00, 0x80},
       4,
       2},
      {"all silent: every frame looked at",
       WavSampleFormat::kFloat32,
       1,
       {0, 0, 0, 0, 0, 0, 0, 0},
       2,
       2},
      {"no further than the frames asked about",
       WavSampleFormat::kSigned16,
       1,
       {0, 0, 0, 0, 0, 0},
       2,
       2},
      {"nothing to look at", WavSampleFormat::kSigned16, 1, {}, 0, 0},
      {"sound at once", WavSampleFormat::kSigned32, 1, {0, 0, 0, 0x80, 0, 0, 0, 0}, 2, 0},
  };
  for (const auto& c : kCases) {
    // The width of one sample; multiplied by the channels it gives the bytes per frame, 4 for
    // 16-bit stereo.
    const int sampleBytes = c.format == WavSampleFormat::kUnsigned8  ? 1
                            : c.format == WavSampleFormat::kSigned16 ? 2
                                                                     : 4;
    const WavSound sound{c.format, c.channels, 22050, sampleBytes * c.channels, 44, c.frames};
    // The rows hold bare samples without a header, so the pointer passed is that of the first
    // frame, although the sound names 44 as its data offset.
    EXPECT_EQ(LeadingSilentFrames(sound, c.bytes.data(), c.frames), c.silent) << c.what;
  }
}

}  // namespace
