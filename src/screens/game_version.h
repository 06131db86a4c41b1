// The game's version as the player reads it, on the title and from --version: the major and
// minor parts of the build's one version (the CMake project's).
#pragma once

// Such as "1.0".
extern const char kGameVersion[];
