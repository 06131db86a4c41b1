// The sound cues' one service. Each platform's sound back end defines it in its own folder
// and the build links exactly one, as with the console; the game never sees an audio library.
#pragma once

// Plays a cue file of the cue folder (see cues.h) and returns when it has finished.
// A cue that cannot be played is ignored.
void PlayCue(const char* file);
