// macOS has no sound server the game speaks to: cues go through SDL, to Core Audio.
#include "sound/sdl/server_output.h"

std::unique_ptr<ServerOutput> ConnectToServer() {
  return nullptr;
}
