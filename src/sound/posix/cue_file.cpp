// Cue files on POSIX systems: looked for in data/ under the working directory, then in the
// installed cue folder, and read with plain system calls so that a pipe, a device or a huge file
// in their place can neither block the game nor fill its memory.
//
// data/ beside the executable is not one of the places here: an installed game lives in a
// shared folder such as /usr/games, where a data folder is nobody's, and a moved installation
// is found through the install layout all the same. Windows games, kept in a folder of their
// own, look there.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "sound/cue_folder.h"
#include "sound/cues.h"
#include "sound/posix/cue_file.h"
#include "sound/posix/executable_path.h"

namespace {

// Whatever stands at a cue's path counts: a broken or unreadable cue there is not looked for
// further, just as the first folder that has it is the one it is played from.
bool Exists(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0;
}

}  // namespace

std::string CuePath(const char* file) {
  // The executable does not move during a run.
  static const CueSearch search{ExecutablePath(), '/', false};
  return FindCue(file, search, Exists);
}

std::optional<std::vector<std::uint8_t>> ReadCueFile(const std::string& path) {
  // Non-blocking, so that opening a pipe with no writer cannot stall.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    return std::nullopt;
  }
  struct stat status {};
  std::optional<std::vector<std::uint8_t>> content;
  if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
      static_cast<std::uintmax_t>(status.st_size) <= kMaxCueFileBytes) {
    // One byte more than fstat gave is asked for, so a file that grew meanwhile is noticed.
    const auto expected = static_cast<std::size_t>(status.st_size);
    std::vector<std::uint8_t> bytes(expected + 1);
    std::size_t got = 0;
    bool failed = false;
    while (got < bytes.size()) {
      const ssize_t count = read(fd, bytes.data() + got, bytes.size() - got);
      if (count < 0 && errno == EINTR) {
        continue;
      }
      if (count <= 0) {
        failed = count < 0;
        break;
      }
      got += static_cast<std::size_t>(count);
    }
    if (!failed && got <= expected) {
      bytes.resize(got);
      content = std::move(bytes);
    }
  }
  close(fd);
  return content;
}
