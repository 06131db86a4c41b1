// tumblebet_cue_probe: the game's PlayCue in a small program of its own, for the tests that
// need a fresh process (the audio library is started once a process) or a real sound server.
//
//   cue_probe fixture <file.wav> <seconds>   writes a signature cue: no sample is 0
//   cue_probe play [--timings] [--libraries] [--sigint-report] <cue> [times]
//                                            plays data/<cue>, writing "playing" before and
//                                            "played" after; --timings adds how long each call
//                                            took beyond the cue's length; --libraries adds
//                                            "audio libraries:" and those the process has
//                                            mapped (libpulse, libSDL2); --sigint-report
//                                            handles SIGINT as the console does (then ends by
//                                            it), saying which thread took it
//   cue_probe sequence [--timings] [--disk-file-per-cue <prefix>] <cue>...
//                                            plays each cue once, in order, likewise; with
//                                            --disk-file-per-cue, SDL's disk driver writes a
//                                            device opened for cue N (from 0) to <prefix>N
//   cue_probe find <recording.raw> <file.wav> counts the cue's sound (its samples between
//                                            the first and the last that is not 0) found
//                                            whole in a recording of signed 16-bit samples
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "sound/cue_backend.h"
#include "sound/recording_search.h"
#include "sound/sound.h"
#include "sound/wav_file.h"
#include "sound/wav_fixtures.h"

namespace {

void Say(const char* text) {
  const std::size_t length = std::strlen(text);
  if (write(STDOUT_FILENO, text, length) != static_cast<ssize_t>(length)) {
    std::_Exit(3);
  }
}

void ReportSigint(int signal) {
  const bool gameThread = syscall(SYS_gettid) == getpid();
  Say(gameThread ? "interrupted on the game's thread\n" : "interrupted on another thread\n");
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigaction(signal, &fallback, nullptr);
  raise(signal);
}

int WriteFixture(const char* path, const char* seconds) {
  const auto frames = static_cast<std::size_t>(std::atof(seconds) * fixtures::kRate);
  fixtures::WriteWhole(path, fixtures::MonoWav(fixtures::Signature(frames, 0xC0FFEEu)));
  return 0;
}

// The audio libraries this process has mapped, each named once: PulseAudio's client library
// ("libpulse") and SDL2 ("libSDL2"), known by the start of their file names.
std::string AudioLibraries() {
  const struct {
    const char* name;
    const char* file;
  } kLibraries[] = {{"libpulse", "libpulse.so"}, {"libSDL2", "libSDL2-2.0"}};
  std::ifstream maps("/proc/self/maps");
  std::vector<std::string> files;
  for (std::string line; std::getline(maps, line);) {
    const std::size_t slash = line.rfind('/');
    if (slash != std::string::npos) {
      files.push_back(line.substr(slash + 1));
    }
  }
  std::string found;
  for (const auto& library : kLibraries) {
    if (std::any_of(files.begin(), files.end(),
                    [&](const std::string& file) { return file.rfind(library.file, 0) == 0; })) {
      found += std::string(" ") + library.name;
    }
  }
  return found;
}

// Plays `cues` in order, as the play and sequence commands say.
int Play(const std::vector<std::string>& cues, bool timings, bool libraries,
         const char* diskFilePrefix) {
  Say("playing\n");
  std::string report;
  for (std::size_t index = 0; index < cues.size(); ++index) {
    const std::string& cue = cues[index];
    if (diskFilePrefix != nullptr) {
      // Between cues no SDL code runs that could read the environment meanwhile.
      setenv("SDL_DISKAUDIOFILE", (diskFilePrefix + std::to_string(index)).c_str(), 1);
    }
    // Found as PlayCue finds it: a cue that holds no sound is none, and costs no time.
    const std::optional<LoadedCue> loaded = LoadCue(cue.c_str());
    const auto length = loaded ? DurationOf(loaded->sound) : std::chrono::nanoseconds(0);
    const auto start = std::chrono::steady_clock::now();
    PlayCue(cue.c_str());
    const auto took = std::chrono::steady_clock::now() - start;
    const double overshoot = std::chrono::duration<double, std::milli>(took - length).count();
    report += "overshoot " + std::to_string(overshoot) + " ms\n";
  }
  Say("played\n");
  if (timings) {
    Say(report.c_str());
  }
  if (libraries) {
    Say(("audio libraries:" + AudioLibraries() + "\n").c_str());
  }
  return 0;
}

int PlayCommand(int argc, char** argv) {
  const bool sequence = std::strcmp(argv[1], "sequence") == 0;
  bool timings = false;
  bool libraries = false;
  const char* diskFilePrefix = nullptr;
  int at = 2;
  for (; at < argc && argv[at][0] == '-'; ++at) {
    if (std::strcmp(argv[at], "--timings") == 0) {
      timings = true;
    } else if (std::strcmp(argv[at], "--libraries") == 0) {
      libraries = true;
    } else if (std::strcmp(argv[at], "--disk-file-per-cue") == 0 && at + 1 < argc) {
      diskFilePrefix = argv[++at];
    } else if (std::strcmp(argv[at], "--sigint-report") == 0) {
      struct sigaction report {};
      report.sa_handler = ReportSigint;
      sigemptyset(&report.sa_mask);
      report.sa_flags = SA_RESETHAND;
      sigaction(SIGINT, &report, nullptr);
    }
  }
  if (at >= argc) {
    return 2;
  }
  std::vector<std::string> cues;
  if (sequence) {
    cues.assign(argv + at, argv + argc);
  } else {
    cues.assign(at + 1 < argc ? std::atoi(argv[at + 1]) : 1, argv[at]);
  }
  return Play(cues, timings, libraries, diskFilePrefix);
}

int Find(const char* recordingPath, const char* cuePath) {
  const auto recording = fixtures::SamplesOf(fixtures::ReadWhole(recordingPath), 0);
  const std::string cueBytes = fixtures::ReadWhole(cuePath);
  const auto sound =
      ParseWav(reinterpret_cast<const std::uint8_t*>(cueBytes.data()), cueBytes.size());
  if (!sound || sound->format != WavSampleFormat::kSigned16 || sound->channels != 1) {
    std::fprintf(stderr, "%s is no mono 16-bit cue\n", cuePath);
    return 2;
  }
  auto cue = fixtures::SamplesOf(cueBytes, sound->dataOffset);
  cue.resize(sound->frameCount);
  // Silence at either end cannot be told from the recording's own: only the part from the
  // first to the last sound sample is looked for.
  const auto audible = [](std::int16_t sample) { return sample != 0; };
  cue.erase(std::find_if(cue.rbegin(), cue.rend(), audible).base(), cue.end());
  cue.erase(cue.begin(), std::find_if(cue.begin(), cue.end(), audible));
  const RecordingSearch found = SearchRecording(recording, cue);
  std::printf("whole %zu\n", found.whole);
  for (const std::string& note : found.notes) {
    std::printf("%s\n", note.c_str());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "fixture" && argc == 4) {
    return WriteFixture(argv[2], argv[3]);
  }
  if (command == "play" || command == "sequence") {
    return PlayCommand(argc, argv);
  }
  if (command == "find" && argc == 4) {
    return Find(argv[2], argv[3]);
  }
  std::fprintf(stderr, "usage: cue_probe fixture|play|sequence|find ...\n");
  return 2;
}
