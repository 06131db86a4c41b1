// What the hostile-input and failing-device tests share to start the real game: a working
// folder of its own, the options of a session with its input from the terminal or a pipe,
// the processor time and memory its processes used, and counting what it wrote.
#pragma once

#include <sys/resource.h>

#include <string>

#include "support/pty_session.h"

// A fresh folder, removed with all that a test put in it.
class WorkFolder {
 public:
  WorkFolder();
  ~WorkFolder();
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string PathOf(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// The real game, started in `folder`.
pty::SessionOptions GameOptions(const WorkFolder& folder,
                                pty::InputKind input = pty::InputKind::kTerminal);

// The processor time and the peak memory of the processes this test process has started and
// reaped since the mark was made (the peak is that of the largest one reaped so far).
class ChildUsage {
 public:
  ChildUsage();
  double CpuSeconds() const;
  long PeakMegabytes() const;

 private:
  rusage start_{};
};

// How often `part` stands in `text` from byte `from` on.
std::size_t CountOf(const std::string& text, const std::string& part, std::size_t from = 0);
