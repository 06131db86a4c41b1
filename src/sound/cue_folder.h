// Where a cue file is looked for, and which file is taken. Each cue is looked for on its own,
// in several places in turn, so that a data folder lacking a cue (or an unrelated folder that
// happens to be called data) never silences the game: data/ under the working directory first,
// as it always was; then the cue folder of an installed game, found from the executable's own
// folder so that a moved installation still works (on Windows that is data\ beside the
// executable, where the game's folder keeps its cues). A cue is taken from the first place
// whose file holds a sound this game can play, so a file there that merely has a cue's name
// (garbage, a file cut short, an empty one) is passed over too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sound/wav_file.h"

// The way from the folder of an installed executable to its cue folder, such as
// "../share/tumblebet/data"; set by the build from the install layout.
extern const char kCueFolderFromExecutable[];

// Cue files are a second or two of sound; anything bigger than this is refused unread.
constexpr std::size_t kMaxCueFileBytes = 4 * 1024 * 1024;

// How a platform looks for its cues.
struct CueSearch {
  std::string executablePath;  // the running executable's path; empty when unknown
  char separator;              // the platform's separator between the parts of a path
};

// A platform's reading of a cue file: the whole content of the file at `path`, or nothing
// when it is missing, unreadable, no file of the disk (a folder, a pipe, a device) or larger
// than kMaxCueFileBytes, which is then never read.
using CueFileReader = std::optional<std::vector<std::uint8_t>> (*)(const std::string& path);

// The cue folder of an installed game whose executable is at `executablePath`, with
// `separator` between the parts; empty when the path is unknown or names no folder.
std::string InstalledCueFolder(const std::string& executablePath, char separator);

// The paths cue `file` (a name of cues.h) is looked for at, in order.
std::vector<std::string> CueCandidates(const char* file, const CueSearch& search);

// A cue file found: where, the sound it holds, and its whole content.
struct FoundCue {
  std::string path;
  WavSound sound;
  std::vector<std::uint8_t> bytes;
};

// Cue `file` read with `read` from the first of its candidates that holds a sound this game
// can play, at least one frame of it; nothing when none does: the cue is then missing, which
// costs no time.
std::optional<FoundCue> FindCue(const char* file, const CueSearch& search, CueFileReader read);

// The sound's data in the whole content of its file.
std::vector<std::uint8_t> SamplesOf(const FoundCue& cue);
