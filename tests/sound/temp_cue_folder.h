// A fresh folder with an empty data/ in it, removed again at the end, where tests put cue
// files; entering it makes it the working directory, where PlayCue looks for data/.
#pragma once

#include <string>

class TempCueFolder {
 public:
  TempCueFolder();
  ~TempCueFolder();
  TempCueFolder(const TempCueFolder&) = delete;
  TempCueFolder& operator=(const TempCueFolder&) = delete;

  const std::string& Path() const { return path_; }
  // The path of data/<name> and of <name> beside data/.
  std::string CuePath(const std::string& name) const { return path_ + "/data/" + name; }
  std::string FilePath(const std::string& name) const { return path_ + "/" + name; }
  // Writes data/<name>.
  void Put(const std::string& name, const std::string& bytes) const;

  // Makes the folder the working directory until the folder is removed.
  void Enter();

 private:
  std::string path_;
  std::string previous_;  // the working directory before Enter, or empty
};
