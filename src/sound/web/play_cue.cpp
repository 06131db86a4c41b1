// PlayCue in a browser page, through the Web Audio API. Each cue file is fetched from the
// cue folder beside the page and decoded once, then played, and the game goes on when it has
// ended. A cue that cannot be fetched or decoded returns at once. Until the page may play
// sound (browsers allow it only after a key or a click in the page, which resumes the audio
// context), each cue is waited out silently for its length, so the game keeps its pace.
//
// The audio context is made at the first cue, so the title never waits for it. Every wait
// also ends at the console's break (its `breakSignal`): Ctrl+C during a cue ends the run.
#include <emscripten/emscripten.h>

#include <string>

#include "sound/cues.h"
#include "sound/sound.h"

// clang-format off
EM_ASYNC_JS(void, PlayCueInPage, (const char* path), {
  const url = UTF8ToString(path);
  let cues = Module['cues'];
  if (!cues) {
    cues = Module['cues'] = { context: null, sounds: new Map() };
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
  }
  if (!cues.context) {
    return;
  }
  if (!cues.sounds.has(url)) {
    cues.sounds.set(url, fetch(url)
        .then(response => response.ok ? response.arrayBuffer() : Promise.reject(response.status))
        .then(bytes => cues.context.decodeAudioData(bytes))
        .catch(() => null));
  }
  const sound = await cues.sounds.get(url);
  if (!sound) {
    return;
  }
  const broken = Module['breakSignal'] || new Promise(() => {});
  const after = seconds => new Promise(resolve => setTimeout(resolve, seconds * 1000));
  if (cues.context.state !== 'running') {
    await Promise.race([after(sound.duration), broken]);
    return;
  }
  const source = new AudioBufferSourceNode(cues.context, { buffer: sound });
  source.connect(cues.context.destination);
  const ended = new Promise(resolve => source.addEventListener('ended', resolve));
  source.start();
  await Promise.race([ended, after(sound.duration + 1), broken]);
  source.stop();
  source.disconnect();
});
// clang-format on

void PlayCue(const char* file) {
  const std::string path = std::string(kCueFolder) + "/" + file;
  PlayCueInPage(path.c_str());
}
