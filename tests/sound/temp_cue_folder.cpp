// The temporary cue folder; see temp_cue_folder.h.
#include "temp_cue_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "wav_fixtures.h"

// Keeps a uniquely named temporary folder for the object's lifetime: mkdtemp completes the name
// and creates it, Enter remembers the old working directory, and the destructor returns there
// before deleting the tree.
TempCueFolder::TempCueFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tumblebet-cues-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a temporary folder");
  }
  path_ = pattern;
  std::filesystem::create_directory(path_ + "/data");
}

TempCueFolder::~TempCueFolder() {
  // Both filesystem calls report into this, so a failed cleanup does not throw from the
  // destructor.
  std::error_code ignored;
  if (!previous_.empty()) {
    std::filesystem::current_path(previous_, ignored);
  }
  std::filesystem::remove_all(path_, ignored);
}

void TempCueFolder::Put(const std::string& name, const std::string& bytes) const {
  fixtures::WriteWhole(CuePath(name), bytes);
}

void TempCueFolder::Enter() {
  previous_ = std::filesystem::current_path().string();
  std::filesystem::current_path(path_);
}
