// The cue files cuegen writes at build time: every one is a valid, short, mono 16-bit WAV that
// fades in from its first sample and out to its last, with not a sample of silence that would
// only delay its sound or the game, and never clips; no two are alike; and cuegen writes the very
// same bytes every time it runs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "sound/cues.h"
#include "sound/temp_cue_folder.h"
#include "sound/wav_file.h"
#include "sound/wav_fixtures.h"

namespace {

constexpr double kShortest = 0.15;  // seconds
constexpr double kLongest = 1.5;
constexpr int kRate = 22050;
// The fades against clicks: in its first millisecond a cue stays under a quarter of full
// scale, in its last three under a thirtieth.
constexpr std::size_t kOpening = kRate / 1000;
constexpr std::size_t kClosing = kRate * 3 / 1000;
constexpr int kFullScale = 32767;

struct CueFile {
  std::string bytes;
  std::optional<WavSound> sound;
  std::vector<std::int16_t> samples;
};

CueFile Load(const std::string& path) {
  CueFile file;
  file.bytes = fixtures::ReadWhole(path);
  file.sound =
      ParseWav(reinterpret_cast<const std::uint8_t*>(file.bytes.data()), file.bytes.size());
  if (file.sound) {
    file.samples = fixtures::SamplesOf(file.bytes, file.sound->dataOffset);
    file.samples.resize(file.sound->frameCount);
  }
  return file;
}

std::string Built(const char* cue) {
  return std::string(TUMBLEBET_CUE_FOLDER) + "/" + cue;
}

class CueFilesTest : public ::testing::TestWithParam<const char*> {};

TEST_P(CueFilesTest, IsAShortCleanMono16BitWav) {
  const CueFile file = Load(Built(GetParam()));
  ASSERT_TRUE(file.sound.has_value()) << "not a playable WAV";
  EXPECT_EQ(file.sound->format, WavSampleFormat::kSigned16);
  EXPECT_EQ(file.sound->channels, 1);
  EXPECT_EQ(file.sound->rate, kRate);
  // Nothing after the samples, nothing claimed that is not there.
  EXPECT_EQ(file.sound->dataOffset + file.samples.size() * 2, file.bytes.size());
  const double seconds = static_cast<double>(file.samples.size()) / kRate;
  EXPECT_GE(seconds, kShortest);
  EXPECT_LE(seconds, kLongest);
}

TEST_P(CueFilesTest, FadesInFromItsFirstSampleAndOutToItsLastAndNeverClips) {
  const CueFile file = Load(Built(GetParam()));
  ASSERT_TRUE(file.sound.has_value());
  const auto& samples = file.samples;
  ASSERT_GT(samples.size(), kOpening + kClosing);
  // Sound from the first sample to the last: no silence that would only delay.
  EXPECT_NE(samples.front(), 0);
  EXPECT_NE(samples.back(), 0);
  for (std::size_t i = 0; i < kOpening; ++i) {
    ASSERT_LT(std::abs(samples[i]), kFullScale / 4) << "at frame " << i;
  }
  for (std::size_t i = samples.size() - kClosing; i < samples.size(); ++i) {
    ASSERT_LT(std::abs(samples[i]), kFullScale / 30) << "at frame " << i;
  }
  int peak = 0;
  for (const std::int16_t sample : samples) {
    peak = std::max(peak, std::abs(static_cast<int>(sample)));
  }
  // Loud enough to be heard, with headroom left: nothing reaches full scale.
  EXPECT_GT(peak, kFullScale / 4);
  EXPECT_LT(peak, kFullScale * 9 / 10);
}

INSTANTIATE_TEST_SUITE_P(EveryCue, CueFilesTest, ::testing::ValuesIn(kAllCues),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param).substr(0, 4);
                         });

// How alike two cues are: the correlation of their samples over the length they share.
double Likeness(const std::vector<std::int16_t>& a, const std::vector<std::int16_t>& b) {
  double product = 0.0;
  double energyA = 0.0;
  double energyB = 0.0;
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    product += static_cast<double>(a[i]) * b[i];
    energyA += static_cast<double>(a[i]) * a[i];
    energyB += static_cast<double>(b[i]) * b[i];
  }
  return energyA > 0 && energyB > 0 ? std::abs(product) / std::sqrt(energyA * energyB) : 1.0;
}

TEST(CueSetTest, TheTwentyCuesAreDistinct) {
  std::vector<CueFile> files;
  for (const char* cue : kAllCues) {
    files.push_back(Load(Built(cue)));
  }
  for (std::size_t a = 0; a < files.size(); ++a) {
    for (std::size_t b = a + 1; b < files.size(); ++b) {
      EXPECT_LT(Likeness(files[a].samples, files[b].samples), 0.5)
          << kAllCues[a] << " and " << kAllCues[b] << " sound alike";
    }
  }
}

TEST(CueSetTest, CuegenWritesTheSameBytesEveryTime) {
  const TempCueFolder folder;
  const std::string command =
      std::string("'") + TUMBLEBET_CUEGEN + "' '" + folder.Path() + "/data'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  for (const char* cue : kAllCues) {
    EXPECT_EQ(fixtures::ReadWhole(folder.CuePath(cue)), fixtures::ReadWhole(Built(cue))) << cue;
  }
}

}  // namespace
