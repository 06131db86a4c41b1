// The page's side of the cue playback, linked into the game's module as a JavaScript library
// (emcc --js-library), through the Web Audio API.
//
// Every cue is fetched and decoded in the background from the moment the page says (the
// module's `cuesAfter`, a promise: the page gives the moment its title is on screen, so that
// neither the downloads nor the audio context hold the title up; at once without it), two at
// a time in the cue list's order, so no turn ever waits on the network: a cue whose sound
// is not decoded yet, like one that cannot be heard (sound not yet allowed, the page's sound
// switch off), is waited out silently, for the length the module was built with (the cue
// list, `cueLengths`, written at build time from the cue files). A cue whose file could not
// be fetched costs no time, as a missing cue file does on a console.
//
// Browsers let a page play sound only after a key or a click in it: the audio context is
// resumed at the first one. Every wait ends at the console's break (the module's breakSignal).
/* global LibraryManager, mergeInto, Module, UTF8ToString, HEAP32, Asyncify, PageCues */
mergeInto(LibraryManager.library, {
  $PageCues: {
    context: null,
    // (Plain objects: the library's objects are written out as literals.)
    sounds: {}, // path -> decoded AudioBuffer
    failed: {}, // path -> true when its file could not be fetched

    // The audio context, made when the first cue file has arrived (making one takes the page
    // a few milliseconds). Null where the page has no Web Audio.
    audio: function () {
      if (PageCues.context === null && typeof AudioContext === 'function') {
        try {
          PageCues.context = new AudioContext();
        } catch {
          PageCues.context = false;
        }
        if (PageCues.context) {
          const allow = () => {
            if (PageCues.context.state === 'suspended') {
              PageCues.context.resume().catch(() => {});
            }
          };
          for (const type of ['keydown', 'pointerdown']) {
            document.addEventListener(type, allow, true);
          }
        }
      }
      return PageCues.context || null;
    },

    // Every cue, two at a time, once the page's cuesAfter has resolved. The module's cueState
    // counts those settled, decoded or not, for the page and its tests to see.
    fetchAll: function () {
      const paths = Object.keys(Module['cueLengths'] || {});
      const state = (Module['cueState'] = { total: paths.length, settled: 0 });
      let next = 0;
      const fetchNext = () => {
        if (next >= paths.length) {
          return;
        }
        const path = paths[next];
        next += 1;
        fetch(path)
          .then((response) => (response.ok ? response.arrayBuffer() : Promise.reject(response.status)))
          .then(
            (bytes) => {
              const context = PageCues.audio();
              return context && context.decodeAudioData(bytes).then((sound) => (PageCues.sounds[path] = sound));
            },
            () => (PageCues.failed[path] = true),
          )
          .catch(() => {}) // a file that holds no sound the browser can decode stays silent
          .finally(() => {
            state.settled += 1;
            fetchNext();
          });
      };
      Promise.resolve(Module['cuesAfter']).then(() => {
        fetchNext();
        fetchNext();
      });
    },

    // Resolves after `milliseconds`, or at the break.
    after: function (milliseconds) {
      const broken = Module['breakSignal'] || new Promise(() => {});
      return Promise.race([new Promise((resolve) => setTimeout(resolve, milliseconds)), broken]);
    },
  },
  $PageCues__postset: 'addOnPreMain(PageCues.fetchAll);',

  // The length of the cue at `path` as its rate and frames; 0 when it is no cue of the list,
  // or its file could not be fetched.
  page_cue_length__deps: ['$PageCues'],
  page_cue_length: function (pathPointer, rate, frames) {
    const path = UTF8ToString(pathPointer);
    const length = (Module['cueLengths'] || {})[path];
    if (!length || PageCues.failed[path]) {
      return 0;
    }
    HEAP32[rate >> 2] = length[0];
    HEAP32[frames >> 2] = length[1];
    return 1;
  },

  // Plays the cue at `path`: 0 at once when it cannot be heard now, else 1 once it has ended
  // or the run was broken.
  page_play_cue__deps: ['$PageCues'],
  page_play_cue: function (pathPointer) {
    const path = UTF8ToString(pathPointer);
    const sound = PageCues.sounds[path];
    const context = PageCues.context;
    const muted = Module['sound'] && Module['sound'].muted;
    if (Module['onWait']) {
      Module['onWait']();
    }
    if (!sound || !context || context.state !== 'running' || muted) {
      return 0;
    }
    return Asyncify.handleAsync(async () => {
      const source = new AudioBufferSourceNode(context, { buffer: sound });
      source.connect(context.destination);
      const ended = new Promise((resolve) => source.addEventListener('ended', resolve));
      source.start();
      // The ended event comes on time; a context stopped meanwhile must not hold the game.
      await Promise.race([ended, PageCues.after(sound.duration * 1000 + 1000)]);
      source.stop();
      source.disconnect();
      return 1;
    });
  },

  // Waits `milliseconds`, or until the run is broken.
  page_wait_out_cue__deps: ['$PageCues'],
  page_wait_out_cue: function (milliseconds) {
    if (Module['onWait']) {
      Module['onWait']();
    }
    return Asyncify.handleAsync(() => PageCues.after(milliseconds));
  },
});
