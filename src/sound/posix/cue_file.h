// Finding and reading a cue file: where a cue is found (see sound/cue_folder.h), and its bytes,
// read only when it is a regular file of sensible size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Cue files are a second or two of sound; anything bigger than this is refused unread.
constexpr std::size_t kMaxCueFileBytes = 4 * 1024 * 1024;

// Where the cue file `file` (a name of cues.h) is found: the first place that has something of
// that name; empty when none has.
std::string CuePath(const char* file);

// The whole content of the regular file at `path`, or nothing when it is missing, unreadable,
// not a regular file, or larger than kMaxCueFileBytes.
std::optional<std::vector<std::uint8_t>> ReadCueFile(const std::string& path);
