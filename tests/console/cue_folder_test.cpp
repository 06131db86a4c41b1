// The cue folder of an installed game, found from the executable's path.
#include <gtest/gtest.h>

#include <string>

#include "console/cue_folder.h"

namespace {

TEST(InstalledCueFolderTest, FollowsTheInstallLayoutFromTheExecutablesFolder) {
  const std::string way = kCueFolderFromExecutable;
  // An empty constant would reduce the expected folders to the executable's own, so the cases
  // below would no longer show that anything is appended.
  ASSERT_FALSE(way.empty());
  // The same relative way with each slash turned into a backslash, as expected when the separator
  // is one.
  std::string windowsWay = way;
  for (char& c : windowsWay) {
    c = c == '/' ? '\\' : c;
  }
  const struct {
    const char* what;
    std::string executable;
    char separator;
    // Only the appended part follows the separator: "C:/Games/bin/" keeps its slashes and is
    // followed by backslashes. Without a folder in the path, the result is empty.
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

}  // namespace
