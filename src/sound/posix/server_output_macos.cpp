// macOS has no sound server the game speaks to: cues go through SDL, to Core Audio.
#include "sound/posix/server_output.h"

std::unique_ptr<ServerOutput> ConnectToServer() {
  return nullptr;
}
