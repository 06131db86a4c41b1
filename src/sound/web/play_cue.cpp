// The browser back end beneath PlayCue, through the Web Audio API. Each cue file is fetched
// from the cue folder beside the page once; its bytes are read here like any cue file, and the
// page decodes them to play. Until the page may play sound (browsers allow it only after a key
// or a click in the page, which resumes the audio context), a cue cannot be heard, and PlayCue
// waits it out silently.
//
// The audio context is made at the first cue, so the title never waits for it. Every wait
// also ends at the console's break (its `breakSignal`): Ctrl+C during a cue ends the run.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>
#include <utility>

#include "sound/cue_backend.h"
#include "sound/cues.h"

// clang-format off
// The cues' shared record in the page: the audio context, and each cue file's bytes and
// decoded sound, both kept as promises so a cue is fetched and decoded once.
EM_JS(void, PrepareCuesInPage, (), {
  if (Module['cues']) {
    return;
  }
  const cues = Module['cues'] = { context: null, files: new Map(), sounds: new Map() };
  try {
    cues.context = new AudioContext();
  } catch (error) {
    return;
  }
  const allow = () => {
    if (cues.context.state === 'suspended') {
      cues.context.resume().catch(() => {});
    }
  };
  for (const type of ['keydown', 'pointerdown']) {
    document.addEventListener(type, allow, true);
  }
});

// The size of the cue file at `path` once it has been fetched; -1 when it cannot be.
EM_ASYNC_JS(int, FetchCueInPage, (const char* path), {
  const url = UTF8ToString(path);
  const cues = Module['cues'];
  if (!cues.files.has(url)) {
    cues.files.set(url, fetch(url)
        .then(response => response.ok ? response.arrayBuffer() : Promise.reject(response.status))
        .catch(() => null));
  }
  const bytes = await cues.files.get(url);
  cues.fetched = bytes;
  return bytes ? bytes.byteLength : -1;
});

// Copies the bytes FetchCueInPage last gave the size of to `target`.
EM_JS(void, CopyFetchedCueInPage, (std::uint8_t* target), {
  HEAPU8.set(new Uint8Array(Module['cues'].fetched), target);
});

// Plays the cue file at `path`; 0 when it cannot be heard (no audio context, sound not yet
// allowed, no sound in the file), else 1 once it has ended or the run was broken.
EM_ASYNC_JS(int, PlayCueInPage, (const char* path), {
  const url = UTF8ToString(path);
  const cues = Module['cues'];
  if (!cues.context || cues.context.state !== 'running') {
    return 0;
  }
  if (!cues.sounds.has(url)) {
    // Decoding takes the bytes over, so it is given a copy.
    cues.sounds.set(url, cues.files.get(url)
        .then(bytes => cues.context.decodeAudioData(bytes.slice(0)))
        .catch(() => null));
  }
  const sound = await cues.sounds.get(url);
  if (!sound) {
    return 0;
  }
  const broken = Module['breakSignal'] || new Promise(() => {});
  const after = seconds => new Promise(resolve => setTimeout(resolve, seconds * 1000));
  const source = new AudioBufferSourceNode(cues.context, { buffer: sound });
  source.connect(cues.context.destination);
  const ended = new Promise(resolve => source.addEventListener('ended', resolve));
  source.start();
  await Promise.race([ended, after(sound.duration + 1), broken]);
  source.stop();
  source.disconnect();
  return 1;
});

// Waits `milliseconds`, or until the run is broken.
EM_ASYNC_JS(void, WaitInPage, (double milliseconds), {
  const broken = Module['breakSignal'] || new Promise(() => {});
  await Promise.race([new Promise(resolve => setTimeout(resolve, milliseconds)), broken]);
});
// clang-format on

std::optional<LoadedCue> LoadCue(const char* file) {
  PrepareCuesInPage();
  std::string path = std::string(kCueFolder) + "/" + file;
  const int size = FetchCueInPage(path.c_str());
  if (size < 0) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  CopyFetchedCueInPage(bytes.data());
  const auto sound = ParseWav(bytes.data(), bytes.size());
  if (!sound) {
    return std::nullopt;
  }
  // The page plays the cue from its own decoded copy.
  return LoadedCue{std::move(path), *sound, {}};
}

bool PlayLoadedCue(LoadedCue cue, CueClock::time_point) {
  return PlayCueInPage(cue.path.c_str()) != 0;
}

void WaitOutCue(const char*, CueClock::time_point end) {
  const auto left = std::chrono::duration<double, std::milli>(end - CueClock::now()).count();
  if (left > 0) {
    WaitInPage(left);
  }
}
