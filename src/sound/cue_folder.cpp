// The places a cue is looked for, and the first of them that holds a sound.
#include "sound/cue_folder.h"

#include <utility>

#include "sound/cues.h"

// Set by the build from the install layout (src/sound/CMakeLists.txt); there is no default,
// so a build that loses the definition does not compile.
#ifndef TUMBLEBET_DATA_FROM_BINDIR
#error "TUMBLEBET_DATA_FROM_BINDIR: the way from the installed executable to its cue folder"
#endif

const char kCueFolderFromExecutable[] = TUMBLEBET_DATA_FROM_BINDIR;

namespace {

// The folder of the executable at `path`, with its trailing separator; empty when unknown.
// A slash separates too, since Windows accepts both.
std::string FolderOf(const std::string& path, char separator) {
  const std::size_t last = path.find_last_of(std::string("/") + separator);
  return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

// `way`, written with slashes, in the platform's separators.
std::string WithSeparators(const char* way, char separator) {
  std::string converted;
  for (const char* c = way; *c != '\0'; ++c) {
    converted += *c == '/' ? separator : *c;
  }
  return converted;
}

}  // namespace

std::string InstalledCueFolder(const std::string& executablePath, char separator) {
  const std::string folder = FolderOf(executablePath, separator);
  return folder.empty() ? folder : folder + WithSeparators(kCueFolderFromExecutable, separator);
}

std::vector<std::string> CueCandidates(const char* file, const CueSearch& search) {
  const std::string name = search.separator + std::string(file);
  std::vector<std::string> candidates = {kCueFolder + name};
  const std::string installed = InstalledCueFolder(search.executablePath, search.separator);
  if (!installed.empty()) {
    candidates.push_back(installed + name);
  }
  return candidates;
}

std::optional<FoundCue> FindCue(const char* file, const CueSearch& search, CueFileReader read) {
  for (std::string& candidate : CueCandidates(file, search)) {
    std::optional<std::vector<std::uint8_t>> bytes = read(candidate);
    const auto sound = bytes ? ParseWav(bytes->data(), bytes->size()) : std::nullopt;
    if (sound && sound->frameCount > 0) {
      return FoundCue{std::move(candidate), *sound, std::move(*bytes)};
    }
  }
  return std::nullopt;
}

std::vector<std::uint8_t> SamplesOf(const FoundCue& cue) {
  const auto first = cue.bytes.begin() + static_cast<std::ptrdiff_t>(cue.sound.dataOffset);
  const auto count = static_cast<std::ptrdiff_t>(cue.sound.frameCount) * cue.sound.bytesPerFrame;
  return std::vector<std::uint8_t>(first, first + count);
}
