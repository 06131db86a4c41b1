// Choosing between the sound server and SDL; see cue_output.h.
#include <cstring>

#include "sound/posix/cue_output.h"

bool PulseChosen(const char* sdlDrivers) {
  if (sdlDrivers == nullptr || *sdlDrivers == '\0') {
    return true;
  }
  const char* const end = std::strchr(sdlDrivers, ',');
  const std::size_t length =
      end == nullptr ? std::strlen(sdlDrivers) : static_cast<std::size_t>(end - sdlDrivers);
  constexpr char kPulse[] = "pulseaudio";
  // Only the first listed name counts and it must match whole: "pulseaudio,alsa" gives length 10
  // and true, "pulse" gives 5 and "alsa,pulseaudio" 4, both false.
  return length == sizeof kPulse - 1 && std::strncmp(sdlDrivers, kPulse, length) == 0;
}
