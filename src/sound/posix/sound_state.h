// What the game's thread, the sound thread and SDL's audio callback share: the cue on its way
// to the sound thread, the SDL device's feed, and what the sound thread and the callback
// report about each cue. One mutex guards it all; it is never held across a call into an
// audio library, and the callback takes it only while SDL's audio thread holds no lock of
// ours.
#pragma once

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "sound/wav_file.h"

using SoundClock = std::chrono::steady_clock;

// One cue on its way from the game's thread to the sound thread.
struct Cue {
  WavSound sound;      // its format, as the file has it
  SDL_AudioSpec spec;  // the same, and the device buffer SDL plays it with
  std::vector<std::uint8_t> samples;
  std::uint64_t serial;
};

// What the open device plays: the cue under way, after a lead-in of silence when the device
// has just been opened. Between cues it has none, and the callback waits for the next.
struct Feed {
  std::vector<std::uint8_t> samples;
  std::uint64_t serial = 0;  // the cue under way; 0 when there is none
  std::size_t leadBytes = 0;
  std::size_t position = 0;  // bytes of lead-in and samples handed out so far
  bool closing = false;      // the device is closing: the callback must not wait any more
  std::uint8_t silence = 0;
  int bytesPerSecond = 1;
  // The device's stream as the callbacks see it: it plays the bytes handed to it at the
  // device's rate, from streamStart on, and runs dry when a callback comes later than the
  // bytes handed out before it last; it then plays the new chunk at once.
  bool streaming = false;
  std::uint64_t streamBytes = 0;  // handed out since the device opened
  SoundClock::time_point streamStart;
};

struct SoundState {
  std::mutex mutex;
  std::condition_variable changed;
  bool threadStarted = false;
  bool threadFailed = false;
  bool quit = false;
  bool finished = false;     // the sound thread has closed the device and shut SDL down
  std::unique_ptr<Cue> cue;  // waiting for the sound thread
  std::uint64_t lastSerial = 0;
  // About the cues with these serials:
  std::uint64_t answered = 0;     // taken by the sound thread, which says:
  bool playing = false;           // whether it is on a device,
  SoundClock::duration leadIn{};  // after how much silence;
  std::uint64_t handedOut = 0;    // its last sample went to the device, to play at heardAt
  SoundClock::time_point heardAt;
  std::uint64_t abandoned = 0;  // given up by the game's thread: never to be played on
  Feed feed;                    // the open device's
};

// The one state. Never destroyed: the detached sound thread and SDL's audio thread may still
// use it while the program exits.
SoundState& State();

// The sound thread: takes each cue, connecting to the sound server or else opening SDL and
// its device at the first and keeping them for the run, and lets them go once `quit` is set.
void RunSoundThread();
