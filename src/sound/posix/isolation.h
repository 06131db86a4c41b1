// Keeping the sound machinery away from the terminal: its threads never take the signals the
// console handles, and what audio libraries print never lands on the screen.
#pragma once

// Starts `body` on a detached thread with every signal blocked except those a fault in the
// thread itself raises. SIGINT, SIGTSTP and the rest then always reach the game's thread,
// where the console handles them, and the threads an audio library starts from the sound
// thread inherit the same mask. False when no thread could be started.
bool StartIsolatedThread(void (*body)());

// When stderr is a terminal, points it at /dev/null, keeping the original aside. Audio
// libraries print there from threads of their own at any moment, so this lasts until
// RestoreStderr, which puts the original back (a second call does nothing).
void SilenceStderr();
void RestoreStderr();
