// Cue playback on POSIX systems. Not written yet: every cue is skipped at once, as a cue
// file that cannot be played would be.
#include "console/console.h"

void PlayCue(const char*) {}
