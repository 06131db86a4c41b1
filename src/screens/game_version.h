// The game's version: as the player reads it on the title, and whole, as --version, the
// package and the release files give it. Both come from the build's one version (the CMake
// project's).
#pragma once

// The major and minor parts, such as "1.0": the title's version line.
extern const char kGameVersion[];

// The whole version, such as "1.0.0": --version.
extern const char kProjectVersion[];
