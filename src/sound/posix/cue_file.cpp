// Cue files read on POSIX systems; see cue_file.h.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "sound/cue_folder.h"
#include "sound/posix/cue_file.h"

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
