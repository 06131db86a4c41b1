// The installed cue folder, relative to the executable.
#include "sound/cue_folder.h"

#include "sound/cues.h"

#ifndef TUMBLEBET_DATA_FROM_BINDIR
#define TUMBLEBET_DATA_FROM_BINDIR "../share/tumblebet/data"
#endif

const char kCueFolderFromExecutable[] = TUMBLEBET_DATA_FROM_BINDIR;

std::string InstalledCueFolder(const std::string& executablePath, char separator) {
  const std::size_t lastSeparator = executablePath.find_last_of(std::string("/") + separator);
  if (executablePath.empty() || lastSeparator == std::string::npos) {
    return {};
  }
  std::string folder = executablePath.substr(0, lastSeparator + 1);
  for (const char* c = kCueFolderFromExecutable; *c != '\0'; ++c) {
    folder += *c == '/' ? separator : *c;
  }
  return folder;
}

std::string ChooseCueFolder(const std::string& executablePath, char separator,
                            bool (*isFolder)(const std::string& path)) {
  if (isFolder(kCueFolder)) {
    return kCueFolder;
  }
  std::string installed = InstalledCueFolder(executablePath, separator);
  return !installed.empty() && isFolder(installed) ? installed : std::string(kCueFolder);
}
