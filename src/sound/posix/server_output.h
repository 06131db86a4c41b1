// Cues played straight on the system's sound server, without SDL, where the game speaks the
// server's own protocol: on Linux, PulseAudio's (PipeWire answers it too). The server takes a
// whole cue in one write and streams it from its own buffer, so the game's side wakes a few
// times a cue, where SDL's fixed device buffers wake it dozens of times a second, and a cue
// that follows another at once plays as soon as it is written, with no device buffer of
// silence before it.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "sound/wav_file.h"

class ServerOutput {
 public:
  virtual ~ServerOutput() = default;
  // Plays `samples`, in `sound`'s format, after whatever the server still plays. Returns when
  // the server has them, with the moment their last sample will have been heard; nothing when
  // they cannot be played (the server is gone, stuck or refuses the format: it is connected
  // afresh at the next cue). Called on the sound thread only.
  virtual std::optional<std::chrono::steady_clock::time_point> Play(
      const WavSound& sound, const std::vector<std::uint8_t>& samples) = 0;
};

// Whether cues go to the sound server rather than through SDL, given SDL's own choice of
// drivers (SDL_AUDIODRIVER, first choice first; null when unset): when the player left the
// choice to the game, or put PulseAudio's driver first.
bool ServerChosen(const char* sdlDrivers);

// The system's sound server, connected; null when there is none the game speaks to, or none
// answers. Called on the sound thread, with the signals it blocks.
std::unique_ptr<ServerOutput> ConnectToServer();
