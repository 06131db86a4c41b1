// Where cues are looked for: the candidate places of each platform, in order, and the first
// of them that has the cue; and the way to the installed cue folder the build computed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sound/cue_folder.h"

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

TEST(CueCandidatesTest, WorkingDirectoryThenBesideTheExecutableThenTheInstalledFolder) {
  const std::string way = kCueFolderFromExecutable;
  const struct {
    const char* what;
    const char* executable;
    char separator;
    bool besideExecutable;
    std::vector<std::string> candidates;
  } kCases[] = {
      {"POSIX: the working directory, then the installed folder",
       "/usr/games/tumblebet",
       '/',
       false,
       {"data/shdi.wav", "/usr/games/" + way + "/shdi.wav"}},
      {"Windows: the working directory, beside the executable, the installed folder",
       "C:\\Games\\Tumblebet\\tumblebet.exe",
       '\\',
       true,
       {"data\\shdi.wav", "C:\\Games\\Tumblebet\\data\\shdi.wav",
        "C:\\Games\\Tumblebet\\" + In('\\', way) + "\\shdi.wav"}},
      {"the executable's path unknown: the working directory alone",
       "",
       '\\',
       true,
       {"data\\shdi.wav"}},
      {"an executable without a folder: the working directory alone",
       "tumblebet",
       '/',
       true,
       {"data/shdi.wav"}},
  };
  for (const auto& c : kCases) {
    const CueSearch search{c.executable, c.separator, c.besideExecutable};
    EXPECT_EQ(CueCandidates("shdi.wav", search), c.candidates) << c.what;
  }
}

// The files a test pretends exist.
std::vector<std::string> gFiles;

bool PretendFile(const std::string& path) {
  return std::find(gFiles.begin(), gFiles.end(), path) != gFiles.end();
}

// Each cue is looked for on its own: one missing from data/ under the working directory is
// taken from the next place that has it, so an empty or unrelated data folder never
// silences the game.
TEST(FindCueTest, TheFirstPlaceThatHasTheCueIsTheOnePlayed) {
  for (const char separator : {'/', '\\'}) {
    const CueSearch search{In(separator, "/games/tb/bin/tumblebet"), separator, true};
    const std::string here = In(separator, "data/shdi.wav");
    const std::string beside = In(separator, "/games/tb/bin/data/shdi.wav");
    const std::string installed =
        In(separator, "/games/tb/bin/" + std::string(kCueFolderFromExecutable) + "/shdi.wav");
    const struct {
      const char* what;
      std::vector<std::string> files;
      std::string found;
    } kCases[] = {
        {"everywhere: the working directory's", {installed, beside, here}, here},
        {"beside the executable and installed", {installed, beside}, beside},
        {"installed only", {installed}, installed},
        {"under the working directory only", {here}, here},
        {"another cue in the working directory's data folder",
         {In(separator, "data/rodi.wav"), installed},
         installed},
        {"nowhere: missing", {}, ""},
    };
    for (const auto& c : kCases) {
      gFiles = c.files;
      EXPECT_EQ(FindCue("shdi.wav", search, PretendFile), c.found)
          << c.what << ", separator " << separator;
    }
  }
}

}  // namespace
