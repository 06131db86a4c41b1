// The sound cues' one service. Each platform's sound back end defines it in its own folder
// and the build links exactly one, as with the console; the game never sees an audio library.
#pragma once

// Plays a cue file of the cue folder (see cues.h) and returns when it has finished.
// A cue that cannot be played is ignored.
void PlayCue(const char* file);

// How the cues are heard, for the whole run: played; not played but each still waited out
// for its length, so the game keeps its pace (no device or audio library is touched); or
// not played at all, returning at once.
enum class CueMode { kPlayed, kWaitedOut, kSkipped };

// Set once by main, before the first cue; kPlayed until then.
void SetCueMode(CueMode mode);

// The mode in force, which each back end's PlayCue asks first.
CueMode CurrentCueMode();
