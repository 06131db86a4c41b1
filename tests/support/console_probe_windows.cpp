// The console probe's Windows part.
#include "console_probe_platform.h"

// A crash on Windows writes no core file of its own.
void LeaveNoCoreFile() {}
