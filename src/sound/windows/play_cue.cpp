// The Windows back end beneath PlayCue: the named WAV file, played through PlaySoundA to its end
// before the call returns; a wait is a sleep at the system's finest tick. Each cue is looked for in
// data\ under the working directory, then in data\ beside the executable (a Windows game is
// kept in a folder of its own, and is often started from another, such as the home folder a
// terminal opens in), then in the cue folder of an installed game.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <mmsystem.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "sound/cue_backend.h"
#include "sound/cue_folder.h"
#include "sound/cues.h"
#include "sound/wav_file.h"

namespace {

// The executable's path, however long: the buffer grows until the whole path fits (a path
// that fills the buffer exactly may have been cut). Empty when the system does not tell.
std::string ExecutablePath() {
  constexpr DWORD kLongestPath = 1 << 16;  // beyond the longest path Windows allows
  std::string path(MAX_PATH, '\0');
  while (path.size() <= kLongestPath) {
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) {
      return {};
    }
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
  return {};
}

// The whole content of the disk file at `path`, or nothing when it is missing, unreadable,
// no disk file (a device, a pipe) or too big.
std::optional<std::vector<std::uint8_t>> ReadCueFile(const std::string& path) {
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return std::nullopt;
  }
  std::optional<std::vector<std::uint8_t>> content;
  LARGE_INTEGER size{};
  if (GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size) &&
      static_cast<std::uint64_t>(size.QuadPart) <= kMaxCueFileBytes) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size.QuadPart));
    DWORD got = 0;
    if (bytes.empty() ||
        (ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) &&
         got == bytes.size())) {
      content = std::move(bytes);
    }
  }
  CloseHandle(file);
  return content;
}

}  // namespace

std::optional<LoadedCue> LoadCue(const char* file) {
  // The executable does not move during a run.
  static const CueSearch search{ExecutablePath(), '\\'};
  std::optional<FoundCue> found = FindCue(file, search, ReadCueFile);
  if (!found) {
    return std::nullopt;
  }
  // PlaySound reads the file itself.
  return LoadedCue{std::move(found->path), found->sound, {}};
}

// SND_FILENAME: the sound is a file, played synchronously; SND_NODEFAULT: a file that cannot
// be played stays silent instead of giving the system's default sound. PlaySound refuses at
// once when there is no device; PlayCue then waits the cue out.
bool PlayLoadedCue(LoadedCue cue, CueClock::time_point) {
  return PlaySoundA(cue.path.c_str(), nullptr, SND_FILENAME | SND_NODEFAULT) != FALSE;
}

void WaitOutCue(const char*, CueClock::time_point end) {
  // At 1 ms, so the wait ends close to the cue's end rather than a system tick later.
  timeBeginPeriod(1);
  std::this_thread::sleep_until(end);
  timeEndPeriod(1);
}
