// What a run's cues give the device, seen through SDL's disk driver, which writes what the
// device plays to a file in real time (complete once the device closes, at the latest when
// the probe ends): one device for the run, each cue's exact samples once, in order, in the
// file's own format, after a lead-in of silence on a fresh device and silence between cues;
// cues that cannot be played add nothing and cost no time; a cue in another format gets a
// device of its own.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "sound/cue_cases.h"
#include "sound/temp_cue_folder.h"
#include "sound/wav_fixtures.h"
#include "support/pty_session.h"

namespace {

constexpr double kSlack = 200.0;  // ms beyond a cue's length; generous for a loaded machine
constexpr double kAtOnce = 100.0;

struct ProbeRun {
  bool ended;
  std::string output;
  std::vector<double> overshoots;  // ms, a cue each
};

// The probe playing `cues` in order in `folder` on SDL's disk driver, with `flags`.
ProbeRun PlaySequence(const TempCueFolder& folder, const std::vector<std::string>& cues,
                      const std::vector<std::string>& flags, const std::string& diskFile) {
  pty::SessionOptions options;
  options.arguments = {TUMBLEBET_CUE_PROBE, "sequence", "--timings"};
  options.arguments.insert(options.arguments.end(), flags.begin(), flags.end());
  options.arguments.insert(options.arguments.end(), cues.begin(), cues.end());
  options.workingDirectory = folder.Path();
  options.environment = {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + diskFile};
  // The driver then keeps real time (0 would make it spin).
  options.unsetEnvironment = {"SDL_DISKAUDIODELAY"};
  pty::Session probe(options);
  ProbeRun run{probe.WaitForExit(std::chrono::seconds(60)), probe.Output(), {}};
  std::istringstream lines(run.output);
  std::string word;
  double overshoot = 0;
  while (lines >> word) {
    if (word == "overshoot" && lines >> overshoot) {
      run.overshoots.push_back(overshoot);
    }
  }
  return run;
}

// Checks that `output` holds each of `played` once, in this order, with nothing but `silence`
// around them, and at least `leadBytes` of it before the first.
void ExpectPlayedInOrder(const std::string& output, const std::vector<std::string>& played,
                         char silence, std::size_t leadBytes) {
  std::size_t from = 0;
  for (std::size_t i = 0; i < played.size(); ++i) {
    SCOPED_TRACE("cue " + std::to_string(i + 1) + " of " + std::to_string(played.size()));
    const std::size_t at = output.find(played[i], from);
    ASSERT_NE(at, std::string::npos) << output.size() << " bytes of output";
    if (i == 0) {
      EXPECT_GE(at, leadBytes) << "no lead-in before the first cue";
    }
    for (std::size_t b = from; b < at; ++b) {
      ASSERT_EQ(output[b], silence) << "at byte " << b;
    }
    from = at + played[i].size();
  }
  for (std::size_t b = from; b < output.size(); ++b) {
    ASSERT_EQ(output[b], silence) << "at byte " << b;
  }
}

TEST(CueDeliveryTest, OneDevicePlaysEveryCaseOfTheRunWholeInOrder) {
  // The cases in the game's own format, each twice, one after another: the device opened for
  // the first stays open for all of them. (The case in another format is the next test's.)
  TempCueFolder folder;
  std::vector<std::string> cues;
  std::vector<const CueCase*> kinds;
  const std::vector<CueCase> cases = CueCases();
  for (const CueCase& c : cases) {
    if (c.rate != fixtures::kRate || c.bytesPerFrame != 2) {
      continue;
    }
    const std::string file = "case" + std::to_string(cues.size()) + ".wav";
    if (c.kind == CueCase::Kind::kFile) {
      folder.Put(file, c.bytes);
    } else if (c.kind == CueCase::Kind::kFolder) {
      std::filesystem::create_directory(folder.CuePath(file));
    }
    cues.push_back(file);
    kinds.push_back(&c);
  }
  const std::vector<std::string> once = cues;
  const std::vector<const CueCase*> kindsOnce = kinds;
  cues.insert(cues.end(), once.begin(), once.end());
  kinds.insert(kinds.end(), kindsOnce.begin(), kindsOnce.end());

  const ProbeRun run = PlaySequence(folder, cues, {}, folder.FilePath("played.raw"));
  ASSERT_TRUE(run.ended) << run.output;
  ASSERT_EQ(run.overshoots.size(), cues.size()) << run.output;
  std::vector<std::string> played;
  for (std::size_t i = 0; i < cues.size(); ++i) {
    const CueCase& c = *kinds[i];
    if (c.playedBytes.empty()) {
      EXPECT_LT(run.overshoots[i], kAtOnce) << c.name;
    } else {
      EXPECT_GE(run.overshoots[i], 0.0) << c.name;
      EXPECT_LT(run.overshoots[i], kSlack) << c.name;
      played.push_back(c.playedBytes);
    }
  }
  ExpectPlayedInOrder(fixtures::ReadWhole(folder.FilePath("played.raw")), played, '\0',
                      fixtures::kRate * 2 / 100);
}

// Samples in each format, never silent, valid as floats.
std::string SamplesIn(std::uint16_t tag, std::uint16_t bits, std::size_t count,
                      std::uint32_t seed) {
  std::string bytes;
  for (const std::int16_t sample : fixtures::Signature(count, seed)) {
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

TEST(CueDeliveryTest, ACueInAnotherFormatGetsADeviceOfItsOwn) {
  const struct Format {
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
  // Each format's cue twice in a row, then the first format once more: the device opened for
  // a format plays both of its cues, and each change of format opens a new one, in that
  // format. The probe names each device's file after the cue it was opened for.
  struct Step {
    const Format* format;
    std::string samples;
    std::size_t device;  // the cue the device playing it was opened for
  };
  std::vector<Step> steps;
  for (const Format& format : kFormats) {
    for (int time = 0; time < 2; ++time) {
      const auto seed = static_cast<std::uint32_t>(steps.size() + 1);
      steps.push_back({&format,
                       SamplesIn(format.tag, format.bits, format.rate / 5 * format.channels, seed),
                       time == 0 ? steps.size() : steps.size() - 1});
    }
  }
  steps.push_back(
      {&kFormats[0], SamplesIn(kFormats[0].tag, kFormats[0].bits, 3000, 99), steps.size()});
  TempCueFolder folder;
  std::vector<std::string> cues;
  for (const Step& step : steps) {
    const Format& format = *step.format;
    cues.push_back("format" + std::to_string(cues.size()) + ".wav");
    folder.Put(
        cues.back(),
        fixtures::Riff(fixtures::Chunk("fmt ", fixtures::FormatBody(format.tag, format.channels,
                                                                    format.rate, format.bits)) +
                       fixtures::Chunk("data", step.samples)));
  }
  const std::string prefix = folder.FilePath("device");
  const ProbeRun run =
      PlaySequence(folder, cues, {"--disk-file-per-cue", prefix}, folder.FilePath("unused"));
  ASSERT_TRUE(run.ended) << run.output;
  ASSERT_EQ(run.overshoots.size(), cues.size()) << run.output;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(std::string(steps[i].format->name) + ", cue " + std::to_string(i));
    EXPECT_GE(run.overshoots[i], 0.0);
    EXPECT_LT(run.overshoots[i], kSlack);
    if (steps[i].device != i) {
      continue;
    }
    std::vector<std::string> played;
    for (const Step& step : steps) {
      if (step.device == i) {
        played.push_back(step.samples);
      }
    }
    const Format& format = *steps[i].format;
    const std::size_t bytesPerSecond = format.rate * format.channels * (format.bits / 8u);
    ExpectPlayedInOrder(fixtures::ReadWhole(prefix + std::to_string(i)), played, format.silence,
                        bytesPerSecond / 100);
  }
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].device != i) {
      EXPECT_FALSE(std::filesystem::exists(prefix + std::to_string(i)))
          << "a device was opened for cue " << i << ", in the format of the one before";
    }
  }
}

}  // namespace
