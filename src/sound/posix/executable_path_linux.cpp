// The executable's path on Linux and the other systems with /proc/self/exe.
#include <unistd.h>

#include <climits>
#include <cstddef>

#include "sound/posix/executable_path.h"

std::string ExecutablePath() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof(path));
  return length > 0 && static_cast<std::size_t>(length) < sizeof(path)
             ? std::string(path, static_cast<std::size_t>(length))
             : std::string();
}
