// Writing a cue file: mono 16-bit PCM in the plain 44-byte WAV layout.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes `samples` at `rate` frames per second to `path`; false when the file cannot be
// written whole.
bool WriteWav(const std::string& path, const std::vector<std::int16_t>& samples, int rate);
