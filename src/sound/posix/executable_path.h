// The running executable's own path, from which an installed game finds its cue folder. Each
// system tells it its own way; the build picks the file for the system it builds for.
#pragma once

#include <string>

// The path of the running executable, or empty where the system does not tell.
std::string ExecutablePath();
