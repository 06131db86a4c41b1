// The executable's path on macOS, which has no /proc: the dynamic loader tells it.
#include <mach-o/dyld.h>

#include <climits>
#include <cstdint>

#include "sound/posix/executable_path.h"

std::string ExecutablePath() {
  char path[PATH_MAX];
  std::uint32_t size = sizeof(path);
  return _NSGetExecutablePath(path, &size) == 0 ? std::string(path) : std::string();
}
