// Where cues are looked for: the candidate places of each platform, in order, and the first
// of them whose file holds a sound; and the way to the installed cue folder the build computed.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "sound/cue_folder.h"
#include "sound/wav_fixtures.h"

namespace {

// `path` written with slashes, in the separators of Windows when `separator` is a backslash.
std::string In(char separator, std::string path) {
  std::replace(path.begin(), path.end(), '/', separator);
  return path;
}

TEST(CueFolderTest, TheInstalledCueFolderIsTheOneTheBuildLaysOut) {
  EXPECT_STREQ(kCueFolderFromExecutable, TUMBLEBET_EXPECTED_DATA_FROM_BINDIR);
}

TEST(InstalledCueFolderTest, FollowsTheInstallLayoutFromTheExecutablesFolder) {
  const std::string way = kCueFolderFromExecutable;
  ASSERT_FALSE(way.empty());
  const struct {
    const char* what;
    std::string executable;
    char separator;
    std::string folder;
  } kCases[] = {
      {"an installed game", "/usr/bin/tumblebet", '/', "/usr/bin/" + way},
      {"a relocated installation", "/opt/games/x/bin/tumblebet", '/', "/opt/games/x/bin/" + way},
      {"a Windows path", "C:\\Games\\bin\\tumblebet.exe", '\\', "C:\\Games\\bin\\" + In('\\', way)},
      {"a Windows path written with slashes", "C:/Games/bin/tumblebet.exe", '\\',
       "C:/Games/bin/" + In('\\', way)},
      {"an unknown path", "", '/', ""},
      {"a bare name without a folder", "tumblebet", '/', ""},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(InstalledCueFolder(c.executable, c.separator), c.folder) << c.what;
  }
}

TEST(CueCandidatesTest, WorkingDirectoryThenTheInstalledFolder) {
  const std::string way = kCueFolderFromExecutable;
  const struct {
    const char* what;
    const char* executable;
    char separator;
    std::vector<std::string> candidates;
  } kCases[] = {
      {"POSIX: the working directory, then the installed folder",
       "/usr/games/tumblebet",
       '/',
       {"data/shdi.wav", "/usr/games/" + way + "/shdi.wav"}},
      {"Windows: the working directory, then the installed folder",
       "C:\\Games\\Tumblebet\\tumblebet.exe",
       '\\',
       {"data\\shdi.wav", "C:\\Games\\Tumblebet\\" + In('\\', way) + "\\shdi.wav"}},
      {"the executable's path unknown: the working directory alone", "", '\\', {"data\\shdi.wav"}},
      {"an executable without a folder: the working directory alone",
       "tumblebet",
       '/',
       {"data/shdi.wav"}},
  };
  for (const auto& c : kCases) {
    const CueSearch search{c.executable, c.separator};
    EXPECT_EQ(CueCandidates("shdi.wav", search), c.candidates) << c.what;
  }
}

// The files a test pretends there are, and their content.
std::map<std::string, std::string> gFiles;

std::optional<std::vector<std::uint8_t>> ReadPretendFile(const std::string& path) {
  const auto file = gFiles.find(path);
  if (file == gFiles.end()) {
    return std::nullopt;
  }
  return std::vector<std::uint8_t>(file->second.begin(), file->second.end());
}

// Each cue is looked for on its own, and taken from the first place whose file holds a sound
// this game can play: one missing from data/ under the working directory, or there but no
// sound (a random file, a download cut short), is taken from the next place that has it, so
// an empty or unrelated data folder never silences the game.
TEST(FindCueTest, TheFirstPlaceWhoseFileHoldsASoundIsTheOnePlayed) {
  const std::string cue = fixtures::MonoWav(fixtures::Signature(1000, 5));
  const std::string other = fixtures::MonoWav(fixtures::Signature(800, 6));
  const std::string garbage = "MZ" + std::string(4998, '\x90');
  const std::string cutInSound = other.substr(0, 44 + 600);
  for (const char separator : {'/', '\\'}) {
    const CueSearch search{In(separator, "/games/tb/bin/tumblebet"), separator};
    const std::string here = In(separator, "data/shdi.wav");
    const std::string installed =
        In(separator, "/games/tb/bin/" + std::string(kCueFolderFromExecutable) + "/shdi.wav");
    const struct {
      const char* what;
      std::map<std::string, std::string> files;
      std::string found;  // empty: nowhere
      std::string sound;  // the file whose sound is played
    } kCases[] = {
        {"everywhere: the working directory's", {{installed, cue}, {here, other}}, here, other},
        {"installed only", {{installed, cue}}, installed, cue},
        {"under the working directory only", {{here, other}}, here, other},
        {"garbage under the working directory",
         {{installed, cue}, {here, garbage}},
         installed,
         cue},
        {"a cue cut short in its format",
         {{installed, cue}, {here, other.substr(0, 30)}},
         installed,
         cue},
        {"a cue cut short before its first sample",
         {{installed, cue}, {here, other.substr(0, 44)}},
         installed,
         cue},
        {"a cue cut short in its sound, which plays what there is",
         {{installed, cue}, {here, cutInSound}},
         here,
         cutInSound},
        {"another cue in the working directory's data folder",
         {{In(separator, "data/rodi.wav"), other}, {installed, cue}},
         installed,
         cue},
        {"garbage alone: missing", {{here, garbage}}, "", ""},
        {"nowhere: missing", {}, "", ""},
    };
    for (const auto& c : kCases) {
      SCOPED_TRACE(std::string(c.what) + ", separator " + separator);
      gFiles = c.files;
      const std::optional<FoundCue> found = FindCue("shdi.wav", search, ReadPretendFile);
      ASSERT_EQ(found.has_value(), !c.found.empty());
      if (found) {
        EXPECT_EQ(found->path, c.found);
        EXPECT_EQ(std::string(found->bytes.begin(), found->bytes.end()), c.sound);
        const std::vector<std::uint8_t> samples = SamplesOf(*found);
        EXPECT_EQ(std::string(samples.begin(), samples.end()), c.sound.substr(44));
      }
    }
  }
}

}  // namespace
