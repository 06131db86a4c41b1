// Where a cue file is looked for. Each cue is looked for on its own, in several places in
// turn, so that a data folder lacking a cue (or an unrelated folder that happens to be called
// data) never silences the game: data/ under the working directory first, as it always was;
// then, where a platform keeps its cues there, data/ beside the executable; then the cue
// folder of an installed game, found from the executable's own folder so that a moved
// installation still works.
#pragma once

#include <string>
#include <vector>

// The way from the folder of an installed executable to its cue folder, such as
// "../share/tumblebet/data"; set by the build from the install layout.
extern const char kCueFolderFromExecutable[];

// How a platform looks for its cues.
struct CueSearch {
  std::string executablePath;  // the running executable's path; empty when unknown
  char separator;              // the platform's separator between the parts of a path
  bool besideExecutable;       // whether data/ beside the executable is one of the places
};

// The cue folder of an installed game whose executable is at `executablePath`, with
// `separator` between the parts; empty when the path is unknown or names no folder.
std::string InstalledCueFolder(const std::string& executablePath, char separator);

// The paths cue `file` (a name of cues.h) is looked for at, in order.
std::vector<std::string> CueCandidates(const char* file, const CueSearch& search);

// The first of the candidates for which `exists` is true, or empty when there is none: the
// cue is then missing, which costs no time.
std::string FindCue(const char* file, const CueSearch& search,
                    bool (*exists)(const std::string& path));
