// Where the cue files are played from. The game looks in data/ under the working directory
// first, as it always has; when that folder is missing, in the data folder of an installed
// game, found from the executable's own folder so that a moved installation still works.
#pragma once

#include <string>

// The way from the folder of an installed executable to its cue folder, such as
// "../share/tumblebet/data"; set by the build from the install layout.
extern const char kCueFolderFromExecutable[];

// The cue folder of an installed game whose executable is at `executablePath`, with
// `separator` between the parts; empty when the path is unknown or names no folder.
std::string InstalledCueFolder(const std::string& executablePath, char separator);

// The folder to play cues from: kCueFolder when `isFolder` finds it under the working
// directory, else the installed cue folder when that exists, else kCueFolder (whose cues are
// then simply missing).
std::string ChooseCueFolder(const std::string& executablePath, char separator,
                            bool (*isFolder)(const std::string& path));
