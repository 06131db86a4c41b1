// The recording search that the sound-server test relies on: whole occurrences are counted
// where they are, and damaged ones are found and described, not mistaken for whole ones.
#include <gtest/gtest.h>

#include "sound/recording_search.h"
#include "sound/wav_fixtures.h"

namespace {

// Checks SearchRecording by laying a fixed 400-sample cue into small recordings made of silence,
// whole copies and cut copies. Join assembles the pieces, Cut trims the cue, and one table-driven
// test compares the whole count, the positions and the number of notes. Because Signature never
// yields 0, silence cannot pass for a cue sample.
const std::vector<std::int16_t> kCue = fixtures::Signature(400, 99);

std::vector<std::int16_t> Silence(std::size_t frames) {
  return std::vector<std::int16_t>(frames, 0);
}

std::vector<std::int16_t> Join(std::initializer_list<std::vector<std::int16_t>> parts) {
  std::vector<std::int16_t> joined;
  for (const auto& part : parts) {
    joined.insert(joined.end(), part.begin(), part.end());
  }
  return joined;
}

// `head` and `tail` are the samples dropped from each end; together they must not exceed the cue's
// 400.
std::vector<std::int16_t> Cut(std::size_t head, std::size_t tail) {
  return {kCue.begin() + static_cast<std::ptrdiff_t>(head),
          kCue.end() - static_cast<std::ptrdiff_t>(tail)};
}

TEST(RecordingSearchTest, CountsWholeOccurrencesAndDescribesDamagedOnes) {
  std::vector<std::int16_t> gap = kCue;
  // Samples 0 to 199 stay put and 210 to 399 move up by ten, so behind 50 silent samples the two
  // parts imply starts at 50 and 40, hence two notes.
  gap.erase(gap.begin() + 200, gap.begin() + 210);
  const struct {
    const char* name;
    std::vector<std::int16_t> recording;
    std::size_t whole;
    std::vector<std::size_t> where;
    std::size_t damaged;
  } kCases[] = {
      {"one whole", Join({Silence(50), kCue, Silence(50)}), 1, {50}, 0},
      {"two whole", Join({kCue, Silence(7), kCue}), 2, {0, 407}, 0},
      {"first sample lost", Join({Silence(50), Cut(1, 0), Silence(50)}), 0, {}, 1},
      {"last sample lost", Join({Silence(50), Cut(0, 1), Silence(50)}), 0, {}, 1},
      {"a gap in the middle: two damaged halves", Join({Silence(50), gap, Silence(50)}), 0, {}, 2},
      {"cut off by the recording's start", Cut(100, 0), 0, {}, 1},
      {"only silence", Silence(1000), 0, {}, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const RecordingSearch found = SearchRecording(c.recording, kCue);
    EXPECT_EQ(found.whole, c.whole);
    EXPECT_EQ(found.where, c.where);
    EXPECT_EQ(found.notes.size(), c.damaged);
  }
}

}  // namespace
