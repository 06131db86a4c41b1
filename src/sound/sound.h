// The sound cues' one service. PlayCue (play_cue.cpp) applies the run's cue mode and keeps
// the pace for every platform; beneath it each platform's back end, in its own folder, finds,
// plays and waits (cue_backend.h), and the build links exactly one, as with the console. The
// game never sees an audio library.
#pragma once

// Plays a cue file of the cue folder (see cues.h) and returns when it has finished. A cue
// that is found but cannot be heard (no device, sound not allowed yet) is waited out for its
// length, so the game keeps its pace; a cue found nowhere returns at once.
void PlayCue(const char* file);

// How the cues are heard, for the whole run: played; not played but each still waited out
// for its length, so the game keeps its pace (no device or audio library is touched); or
// not played at all, returning at once.
enum class CueMode { kPlayed, kWaitedOut, kSkipped };

// Set once by main, before the first cue; kPlayed until then.
void SetCueMode(CueMode mode);
