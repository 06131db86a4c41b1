// Cue playback on Windows: the named WAV file, played to its end before the call returns,
// or, muted, read and waited out for its length without sound. Cues are looked for in the
// data folder under the working directory, or else in the cue folder of an installed game
// beside the executable.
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

#include "sound/cue_folder.h"
#include "sound/cues.h"
#include "sound/sound.h"
#include "sound/wav_file.h"

namespace {

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string ExecutablePath() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  return length > 0 && length < MAX_PATH ? std::string(path, length) : std::string();
}

// Chosen once, at the first cue: the working directory does not change during a run.
const std::string& CueFolder() {
  static const std::string folder = ChooseCueFolder(ExecutablePath(), '\\', IsFolder);
  return folder;
}

// Cue files are a second or two of sound; anything bigger is not read.
constexpr LONGLONG kMaxCueFileBytes = 4 * 1024 * 1024;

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
      size.QuadPart <= kMaxCueFileBytes) {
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

// A muted cue: read, and waited out for its length; one that cannot be read returns at once.
void WaitOutCue(const std::string& path) {
  const auto start = std::chrono::steady_clock::now();
  const auto bytes = ReadCueFile(path);
  const auto sound = bytes ? ParseWav(bytes->data(), bytes->size()) : std::nullopt;
  if (!sound) {
    return;
  }
  // At 1 ms, so the wait ends close to the cue's end rather than a system tick later.
  timeBeginPeriod(1);
  std::this_thread::sleep_until(start + DurationOf(*sound));
  timeEndPeriod(1);
}

}  // namespace

// SND_FILENAME alone: the sound is a file, played synchronously, and a missing file gives
// the system's default sound. The result is ignored: a cue that cannot play stops nothing.
void PlayCue(const char* file) {
  const CueMode mode = CurrentCueMode();
  if (mode == CueMode::kSkipped) {
    return;
  }
  const std::string path = CueFolder() + "\\" + file;
  if (mode == CueMode::kWaitedOut) {
    WaitOutCue(path);
    return;
  }
  PlaySoundA(path.c_str(), nullptr, SND_FILENAME);
}
