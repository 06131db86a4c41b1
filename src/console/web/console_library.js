// The page's side of the browser console, linked into the game's module as a JavaScript library
// (emcc --js-library). The page hands the module three things when it creates it:
//   display  { write(bytes, echo), ... }: shows what the game writes (echo: the line editor's
//            echo of what the player types, which a screen reader has heard already);
//   keys     { onData(listener) }: what the player types, as text, from the first key;
//   onWait() the game starts to wait (for keys, a pause or a cue): what it wrote is whole.
// and, when the run ends, the module calls its onGameEnd({ broken }).
//
// Ctrl+C is a key only while ReadKey waits; typed at any other time it breaks the run: every
// wait under way ends at once, and so does a cue (the module's breakSignal resolves).
/* global LibraryManager, mergeInto, Module, HEAPU8, Asyncify, PageConsole */
mergeInto(LibraryManager.library, {
  // The key queue: bytes typed and not yet taken, and the wake-up of the wait under way.
  $PageConsole: {
    input: null,
  },

  page_open_input__deps: ['$PageConsole'],
  page_open_input: function () {
    const input = { bytes: [], wake: null, breakIsKey: false, broken: false, onBreak: null };
    Module['breakSignal'] = new Promise((resolve) => {
      input.onBreak = resolve;
    });
    const encoder = new TextEncoder();
    input.listener = Module['keys'].onData((data) => {
      for (const byte of encoder.encode(data)) {
        if (byte === 3 && !input.breakIsKey && !input.broken) {
          input.broken = true;
          input.onBreak();
        } else if (!input.broken) {
          input.bytes.push(byte);
        }
      }
      if (input.wake) {
        input.wake();
      }
    });
    PageConsole.input = input;
  },

  page_close_input__deps: ['$PageConsole'],
  page_close_input: function () {
    PageConsole.input.listener.dispose();
  },

  page_set_break_is_key__deps: ['$PageConsole'],
  page_set_break_is_key: function (isKey) {
    PageConsole.input.breakIsKey = isKey !== 0;
  },

  // How many bytes wait in the queue; -1 once the run has been broken.
  page_pending_input__deps: ['$PageConsole'],
  page_pending_input: function () {
    const input = PageConsole.input;
    return input.broken ? -1 : input.bytes.length;
  },

  page_take_input__deps: ['$PageConsole'],
  page_take_input: function (buffer, count) {
    HEAPU8.set(PageConsole.input.bytes.splice(0, count), buffer);
  },

  // Waits until keys are typed (when forKeys), the run is broken, or `milliseconds` have
  // passed (negative: no limit): 1, 2 or 0.
  page_wait_for_input__deps: ['$PageConsole'],
  page_wait_for_input: function (milliseconds, forKeys) {
    return Asyncify.handleAsync(async () => {
      const input = PageConsole.input;
      const ready = () => (input.broken ? 2 : forKeys && input.bytes.length > 0 ? 1 : -1);
      if (ready() >= 0) {
        return ready();
      }
      if (Module['onWait']) {
        Module['onWait']();
      }
      return new Promise((resolve) => {
        let timer = null;
        const finish = (result) => {
          clearTimeout(timer);
          input.wake = null;
          resolve(result);
        };
        input.wake = () => {
          if (ready() >= 0) {
            finish(ready());
          }
        };
        if (milliseconds >= 0) {
          timer = setTimeout(() => finish(0), milliseconds);
        }
      });
    });
  },

  // Hands `length` bytes to the display (a copy: it parses them later); 0 once the run has been
  // broken, when nothing more is shown.
  page_write__deps: ['$PageConsole'],
  page_write: function (bytes, length, echo) {
    const input = PageConsole.input;
    if (input && input.broken) {
      return 0;
    }
    Module['display'].write(HEAPU8.slice(bytes, bytes + length), echo !== 0);
    return 1;
  },

  page_game_ended: function (broken) {
    if (Module['onGameEnd']) {
      Module['onGameEnd']({ broken: broken !== 0 });
    }
  },
});
