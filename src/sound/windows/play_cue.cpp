// The Windows back end beneath PlayCue: the cue's WAV file, read once and played from memory
// through PlaySoundW to its end before the call returns; a wait is a sleep at the system's
// finest tick. Each cue is looked for in data\ under the working directory, then in the cue
// folder of the installed game, which on Windows is data\ beside the executable (a Windows
// game is kept in a folder of its own, and is often started from another, such as the home
// folder a terminal opens in).
//
// Paths are kept as UTF-8 for the shared cue search and go to Windows as UTF-16 through the W
// functions, so a folder of any name works on every Windows, whatever its code page.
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

// A path as Windows' W functions take it, from its UTF-8 form.
std::wstring WidePath(const std::string& path) {
  const int size = static_cast<int>(path.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, path.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, path.data(), size, wide.data(), length);
  return wide;
}

// A path Windows gave, in UTF-8; empty for none.
std::string Utf8Path(const std::wstring& path) {
  const int size = static_cast<int>(path.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, path.data(), size, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, path.data(), size, bytes.data(), length, nullptr, nullptr);
  return bytes;
}

// The executable's path, however long: the buffer grows until the whole path fits (a path
// that fills the buffer exactly may have been cut). Empty when the system does not tell.
std::string ExecutablePath() {
  constexpr DWORD kLongestPath = 1 << 16;  // beyond the longest path Windows allows
  std::wstring path(MAX_PATH, L'\0');
  while (path.size() <= kLongestPath) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) {
      return {};
    }
    if (length < path.size()) {
      path.resize(length);
      return Utf8Path(path);
    }
    path.resize(path.size() * 2);
  }
  return {};
}

// The whole content of the disk file at `path`, or nothing when it is missing, unreadable,
// no disk file (a device, a pipe) or too big.
std::optional<std::vector<std::uint8_t>> ReadCueFile(const std::string& path) {
  const HANDLE file = CreateFileW(WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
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
  // PlaySound gets the file's bytes, read once here, rather than its path: opened by name,
  // it refuses a path longer than MAX_PATH whatever the manifest says.
  return LoadedCue{std::move(found->path), found->sound, std::move(found->bytes)};
}

// SND_MEMORY: the sound is the file's image in memory, played synchronously; SND_NODEFAULT: a
// sound that cannot be played stays silent instead of giving the system's default sound.
// PlaySound refuses at once when there is no device; PlayCue then waits the cue out.
bool PlayLoadedCue(LoadedCue cue, CueClock::time_point) {
  const auto* image = reinterpret_cast<const wchar_t*>(cue.samples.data());
  return PlaySoundW(image, nullptr, SND_MEMORY | SND_NODEFAULT) != FALSE;
}

void WaitOutCue(const char*, CueClock::time_point end) {
  // At 1 ms, so the wait ends close to the cue's end rather than a system tick later. A sleep
  // may end a fraction of a millisecond early, so it is slept again until the end has passed.
  timeBeginPeriod(1);
  while (CueClock::now() < end) {
    std::this_thread::sleep_until(end);
  }
  timeEndPeriod(1);
}
