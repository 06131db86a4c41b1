// The console probe's POSIX part.
#include <sys/resource.h>

#include "console_probe_platform.h"

void LeaveNoCoreFile() {
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
}
