// Which way the game's cues go: straight to the sound server, or through SDL, as SDL's own
// driver setting asks.
#include <gtest/gtest.h>

#include "sound/posix/cue_output.h"

namespace {

TEST(OutputChoiceTest, TheServerUnlessSdlsSettingPutsAnotherDriverFirst) {
  const struct {
    const char* drivers;  // SDL_AUDIODRIVER; null when unset
    bool server;
  } kCases[] = {
      {nullptr, true},
      {"", true},
      {"pulseaudio", true},
      {"pulseaudio,alsa", true},
      {"alsa", false},
      {"disk", false},
      {"alsa,pulseaudio", false},
      {"pulseaudiox", false},
      {"pulse", false},
      {",pulseaudio", false},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(PulseChosen(c.drivers), c.server) << (c.drivers ? c.drivers : "(unset)");
  }
}

}  // namespace
