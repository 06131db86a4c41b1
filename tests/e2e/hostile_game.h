// What the hostile-input and failing-device tests share to start the real game: the options
// of a session in a working folder of its own with its input from the terminal or a pipe,
// the processor time and memory its processes used, and counting what it wrote.
#pragma once

#include <sys/resource.h>

#include <string>

#include "sound/temp_cue_folder.h"
#include "support/pty_session.h"

// The real game, started in `folder` (its cues, when there are any, in data/ there).
pty::SessionOptions GameOptions(const TempCueFolder& folder,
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
