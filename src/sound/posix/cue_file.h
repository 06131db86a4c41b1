// Reading a cue file on POSIX systems, with plain system calls, so that a pipe, a device or a
// huge file in a cue's place can neither block the game nor fill its memory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The whole content of the regular file at `path`, or nothing when it is missing, unreadable,
// not a regular file, or larger than kMaxCueFileBytes (sound/cue_folder.h).
std::optional<std::vector<std::uint8_t>> ReadCueFile(const std::string& path);
