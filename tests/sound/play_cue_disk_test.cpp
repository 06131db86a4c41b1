// PlayCue on SDL's disk driver, which writes what the device plays to a file in real time:
// the exact samples of a cue reach the device once, in order, in the file's own format, after
// a lead-in of silence; the call returns after the cue's length and not much more; a cue that
// cannot be read, or is muted or skipped, never opens the device.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "sound/cue_cases.h"
#include "sound/sound.h"
#include "sound/wav_fixtures.h"

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr double kSlack = 0.2;  // beyond a cue's length; generous for a loaded machine
constexpr double kAtOnce = 0.1;
// The device's file is complete once the device is closed, a little after PlayCue returns.
constexpr auto kOutputTimeout = std::chrono::seconds(5);

// Sends the device's output to `path` from the next cue on.
void OutputTo(const std::string& path) {
  setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
}

std::size_t Count(const std::string& haystack, const std::string& needle) {
  std::size_t count = 0;
  for (auto at = haystack.find(needle); at != std::string::npos;
       at = haystack.find(needle, at + 1)) {
    ++count;
  }
  return count;
}

// The device's output once it holds `played`, or as it stands when the wait runs out.
std::string AwaitOutput(const std::string& path, const std::string& played) {
  const auto giveUp = Clock::now() + kOutputTimeout;
  std::string output = fixtures::ReadWhole(path);
  while (output.find(played) == std::string::npos && Clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    output = fixtures::ReadWhole(path);
  }
  return output;
}

// The cue's bytes appear once, after at least 10 ms of lead-in, with silence all around.
void ExpectPlayedOnce(const std::string& output, const std::string& played, char silence,
                      std::size_t bytesPerSecond) {
  ASSERT_EQ(Count(output, played), 1u) << output.size() << " bytes of output";
  const std::size_t at = output.find(played);
  EXPECT_GE(at, bytesPerSecond / 100) << "no lead-in before the cue";
  for (std::size_t i = 0; i < output.size(); ++i) {
    if (i < at || i >= at + played.size()) {
      ASSERT_EQ(output[i], silence) << "at byte " << i;
    }
  }
}

double PlayTimed(const std::string& file) {
  const auto start = Clock::now();
  PlayCue(file.c_str());
  return Seconds(Clock::now() - start).count();
}

// First, while the device has never been opened in this process: a muted cue is read and
// waited out for its own length, a skipped one returns at once, and neither opens the
// device, whose file is then never written.
TEST(PlayCueDiskTest, MutedCuesAreWaitedOutAndSkippedOnesReturnAtOnceWithoutTheDevice) {
  for (const CueMode mode : {CueMode::kWaitedOut, CueMode::kSkipped}) {
    SetCueMode(mode);
    ForEachCueCase([mode](const CueCase& c, const TempCueFolder& folder, const std::string& file) {
      SCOPED_TRACE(std::string(c.name) + (mode == CueMode::kSkipped ? ", skipped" : ", muted"));
      const std::string output = folder.FilePath(file + ".out");
      OutputTo(output);
      const double took = PlayTimed(file);
      if (mode == CueMode::kWaitedOut && !c.playedBytes.empty()) {
        EXPECT_GE(took, c.Seconds());
        EXPECT_LT(took, c.Seconds() + kSlack);
      } else {
        EXPECT_LT(took, kAtOnce);
      }
      struct stat status {};
      EXPECT_NE(stat(output.c_str(), &status), 0) << "the device was opened";
    });
  }
  SetCueMode(CueMode::kPlayed);
}

TEST(PlayCueDiskTest, EachCaseIsPlayedWholeOnceOrNotAtAll) {
  ForEachCueCase([](const CueCase& c, const TempCueFolder& folder, const std::string& file) {
    SCOPED_TRACE(c.name);
    const std::string output = folder.FilePath(file + ".out");
    OutputTo(output);
    const double took = PlayTimed(file);
    if (c.playedBytes.empty()) {
      EXPECT_LT(took, kAtOnce);
      struct stat status {};
      EXPECT_NE(stat(output.c_str(), &status), 0) << "the device was opened";
      return;
    }
    EXPECT_GE(took, c.Seconds());
    EXPECT_LT(took, c.Seconds() + kSlack);
    const std::size_t bytesPerSecond = static_cast<std::size_t>(c.rate * c.bytesPerFrame);
    ExpectPlayedOnce(AwaitOutput(output, c.playedBytes), c.playedBytes, c.silence, bytesPerSecond);
  });
}

// Samples in each format, never silent, valid as floats.
std::string SamplesIn(std::uint16_t tag, std::uint16_t bits, std::size_t count) {
  std::string bytes;
  for (const std::int16_t sample : fixtures::Signature(count, 77)) {
    if (bits == 8) {
      const auto byte = static_cast<unsigned char>(sample >> 8);
      bytes += static_cast<char>(byte == 0x80 ? 0x7F : byte);
    } else if (bits == 16) {
      bytes += fixtures::Le16(static_cast<std::uint16_t>(sample));
    } else if (tag == 1) {
      bytes += fixtures::Le32(static_cast<std::uint32_t>(sample) << 16);
    } else {
      const float value = static_cast<float>(sample) / 65536.0f;
      std::uint32_t pattern = 0;
      static_assert(sizeof pattern == sizeof value);
      std::memcpy(&pattern, &value, sizeof value);
      bytes += fixtures::Le32(pattern);
    }
  }
  return bytes;
}

TEST(PlayCueDiskTest, TheDeviceIsOpenedInTheFilesOwnFormat) {
  const struct {
    const char* name;
    std::uint16_t tag, channels;
    std::uint32_t rate;
    std::uint16_t bits;
    char silence;
  } kFormats[] = {
      {"mono 8-bit at 11025 Hz", 1, 1, 11025, 8, '\x80'},
      {"stereo 16-bit at 22050 Hz", 1, 2, 22050, 16, '\0'},
      {"mono 32-bit at 44100 Hz", 1, 1, 44100, 32, '\0'},
      {"stereo float at 48000 Hz", 3, 2, 48000, 32, '\0'},
  };
  TempCueFolder folder;
  folder.Enter();
  for (const auto& format : kFormats) {
    SCOPED_TRACE(format.name);
    const std::size_t bytesPerSecond = format.rate * format.channels * (format.bits / 8u);
    const std::size_t frames = format.rate / 4;
    const double seconds = static_cast<double>(frames) / format.rate;
    const std::string samples = SamplesIn(format.tag, format.bits, frames * format.channels);
    folder.Put(
        "format.wav",
        fixtures::Riff(fixtures::Chunk("fmt ", fixtures::FormatBody(format.tag, format.channels,
                                                                    format.rate, format.bits)) +
                       fixtures::Chunk("data", samples)));
    const std::string output = folder.FilePath(std::string(format.name) + ".out");
    OutputTo(output);
    const double took = PlayTimed("format.wav");
    EXPECT_GE(took, seconds);
    EXPECT_LT(took, seconds + kSlack);
    ExpectPlayedOnce(AwaitOutput(output, samples), samples, format.silence, bytesPerSecond);
  }
}

TEST(PlayCueDiskTest, BackToBackCuesEachArriveWhole) {
  TempCueFolder folder;
  folder.Enter();
  const auto first = fixtures::Signature(fixtures::kRate * 3 / 10, 11);
  const auto second = fixtures::Signature(fixtures::kRate * 35 / 100, 12);
  folder.Put("first.wav", fixtures::MonoWav(first));
  folder.Put("second.wav", fixtures::MonoWav(second));
  OutputTo(folder.FilePath("first.out"));
  double took = PlayTimed("first.wav");
  OutputTo(folder.FilePath("second.out"));
  took += PlayTimed("second.wav");
  EXPECT_GE(took, 0.65);
  EXPECT_LT(took, 0.65 + 2 * kSlack);
  const std::size_t bytesPerSecond = fixtures::kRate * 2;
  const std::string firstBytes = fixtures::SampleBytes(first);
  const std::string secondBytes = fixtures::SampleBytes(second);
  ExpectPlayedOnce(AwaitOutput(folder.FilePath("first.out"), firstBytes), firstBytes, '\0',
                   bytesPerSecond);
  ExpectPlayedOnce(AwaitOutput(folder.FilePath("second.out"), secondBytes), secondBytes, '\0',
                   bytesPerSecond);
}

}  // namespace

int main(int argc, char** argv) {
  // SDL_DISKAUDIODELAY stays unset: the driver then keeps real time (0 would make it spin).
  setenv("SDL_AUDIODRIVER", "disk", 1);
  unsetenv("SDL_DISKAUDIODELAY");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
