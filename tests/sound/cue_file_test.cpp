// Finding and reading cue files: regular files are read whole; anything else, and anything
// too big, is refused at once without being read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include "sound/posix/cue_file.h"
#include "sound/temp_cue_folder.h"
#include "sound/wav_fixtures.h"

namespace {

// The order of the places is the cue folder code's (tests/sound/cue_folder_test.cpp); here the
// real file system: a cue in data/ under the working directory is found there, a missing one
// nowhere (this test program has no installed cue folder).
TEST(CueFileTest, CuesAreFoundInTheDataFolderOfTheWorkingDirectory) {
  TempCueFolder folder;
  folder.Enter();
  folder.Put("shdi.wav", "RIFF");
  EXPECT_EQ(CuePath("shdi.wav"), "data/shdi.wav");
  EXPECT_EQ(CuePath("rodi.wav"), "");
}

TEST(CueFileTest, RegularFilesAreReadWhole) {
  const TempCueFolder folder;
  const struct {
    const char* name;
    std::string bytes;
  } kCases[] = {
      {"a short file", "RIFF and a little more"},
      {"an empty file", ""},
      {"the largest file allowed", std::string(kMaxCueFileBytes, 'x')},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    folder.Put("cue.wav", c.bytes);
    const auto content = ReadCueFile(folder.CuePath("cue.wav"));
    ASSERT_TRUE(content.has_value());
    EXPECT_EQ(std::string(content->begin(), content->end()), c.bytes);
  }
}

TEST(CueFileTest, OtherThingsAreRefusedAtOnce) {
  const TempCueFolder folder;
  folder.Put("huge.wav", std::string(kMaxCueFileBytes + 1, 'x'));
  mkdir(folder.CuePath("folder.wav").c_str(), 0755);
  // A pipe with no writer would block a plain open, and a device would read forever.
  mkfifo(folder.CuePath("pipe.wav").c_str(), 0644);
  symlink("/dev/zero", folder.CuePath("zeros.wav").c_str());
  const char* kNames[] = {"missing.wav", "huge.wav", "folder.wav", "pipe.wav", "zeros.wav"};
  for (const char* name : kNames) {
    SCOPED_TRACE(name);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(ReadCueFile(folder.CuePath(name)).has_value());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
  }
}

TEST(CueFileTest, AnUnreadableFileIsRefused) {
  if (geteuid() == 0) {
    GTEST_SKIP() << "root reads every file";
  }
  const TempCueFolder folder;
  folder.Put("locked.wav", "RIFF");
  chmod(folder.CuePath("locked.wav").c_str(), 0);
  EXPECT_FALSE(ReadCueFile(folder.CuePath("locked.wav")).has_value());
}

}  // namespace
