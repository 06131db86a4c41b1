// The cue folder of an installed game, found from the executable's path.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sound/cue_folder.h"

namespace {

TEST(InstalledCueFolderTest, FollowsTheInstallLayoutFromTheExecutablesFolder) {
  const std::string way = kCueFolderFromExecutable;
  ASSERT_FALSE(way.empty());
  std::string windowsWay = way;
  for (char& c : windowsWay) {
    c = c == '/' ? '\\' : c;
  }
  const struct {
    const char* what;
    std::string executable;
    char separator;
    std::string folder;
  } kCases[] = {
      {"an installed game", "/usr/bin/tumblebet", '/', "/usr/bin/" + way},
      {"a relocated installation", "/opt/games/x/bin/tumblebet", '/', "/opt/games/x/bin/" + way},
      {"a Windows path", "C:\\Games\\bin\\tumblebet.exe", '\\', "C:\\Games\\bin\\" + windowsWay},
      {"a Windows path written with slashes", "C:/Games/bin/tumblebet.exe", '\\',
       "C:/Games/bin/" + windowsWay},
      {"an unknown path", "", '/', ""},
      {"a bare name without a folder", "tumblebet", '/', ""},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(InstalledCueFolder(c.executable, c.separator), c.folder) << c.what;
  }
}

// The folders a test pretends exist.
std::vector<std::string> gFolders;

bool PretendFolder(const std::string& path) {
  return std::find(gFolders.begin(), gFolders.end(), path) != gFolders.end();
}

TEST(ChooseCueFolderTest, PrefersTheWorkingDirectorysDataFolder) {
  const std::string installed = InstalledCueFolder("/usr/bin/tumblebet", '/');
  const struct {
    const char* what;
    std::vector<std::string> folders;
    std::string executable;
    std::string chosen;
  } kCases[] = {
      {"both exist", {"data", installed}, "/usr/bin/tumblebet", "data"},
      {"only the working directory's", {"data"}, "/usr/bin/tumblebet", "data"},
      {"only the installed one", {installed}, "/usr/bin/tumblebet", installed},
      {"neither: cues are looked for where they always were", {}, "/usr/bin/tumblebet", "data"},
      {"the executable's path unknown", {installed}, "", "data"},
  };
  for (const auto& c : kCases) {
    gFolders = c.folders;
    EXPECT_EQ(ChooseCueFolder(c.executable, '/', PretendFolder), c.chosen) << c.what;
  }
}

}  // namespace
