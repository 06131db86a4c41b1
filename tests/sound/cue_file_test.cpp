// Finding and reading cue files: regular files are read whole; anything else, and anything
// too big, is refused at once without being read; a cue is taken from the first place whose
// file holds a sound.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "sound/cue_backend.h"
#include "sound/cue_folder.h"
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
  folder.Put("shdi.wav", fixtures::MonoWav(fixtures::Signature(2205, 3)));
  const std::optional<LoadedCue> found = LoadCue("shdi.wav");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->path, "data/shdi.wav");
  EXPECT_EQ(found->sound.frameCount, 2205u);
  EXPECT_FALSE(LoadCue("rodi.wav").has_value());
}

// An installed game started in a folder whose data/ holds a file of a cue's name that is no
// sound (a random file, a download cut short) plays its installed cue instead, read from disk
// as the game reads it.
TEST(CueFileTest, AFileThatHoldsNoSoundIsPassedOverForTheInstalledCue) {
  TempCueFolder folder;
  folder.Enter();
  std::filesystem::create_directory(folder.FilePath("bin"));
  const CueSearch search{folder.FilePath("bin/tumblebet"), '/'};
  const std::string installed = InstalledCueFolder(search.executablePath, '/');
  std::filesystem::create_directories(installed);
  const std::string cue = fixtures::MonoWav(fixtures::Signature(2205, 4));
  fixtures::WriteWhole(installed + "/intr.wav", cue);
  std::string garbage;
  for (int i = 0; i < 5000; ++i) {
    garbage += static_cast<char>((i * 7919 + 13) % 251);
  }
  const struct {
    const char* what;
    std::string here;  // data/intr.wav under the working directory
    std::string found;
  } kCases[] = {
      {"5000 bytes of garbage", garbage, installed + "/intr.wav"},
      {"a cue cut short in its format", cue.substr(0, 30), installed + "/intr.wav"},
      {"a cue cut short before its first sample", cue.substr(0, 44), installed + "/intr.wav"},
      {"a cue cut short in its sound, which plays what there is", cue.substr(0, 1044),
       "data/intr.wav"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    folder.Put("intr.wav", c.here);
    const std::optional<FoundCue> found = FindCue("intr.wav", search, ReadCueFile);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->path, c.found);
    const std::string& whole = c.found == installed + "/intr.wav" ? cue : c.here;
    EXPECT_EQ(std::string(found->bytes.begin(), found->bytes.end()), whole);
  }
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
