// The page's first script, inlined in index.html (build_page.mjs puts it there, with its hash in
// the page's Content-Security-Policy) so that it runs before the first paint, even where the
// page's module scripts cannot load:
//   - it marks the page as served, or opened as a file (file://, where browsers refuse module
//     scripts): the page's static text says what to do then, and is hidden once served;
//   - it keeps the keys typed (or tapped on the on-screen keys) before the terminal is there,
//     for the game to read in order;
//   - it starts fetching and compiling the game's WebAssembly at once, while the page's scripts
//     arrive (tumblebetBoot.program: the compiled module, or the sentence that says why not);
//   - it shows a plain sentence and a Try again button when a file of the page fails to load
//     (tumblebetBoot.fail, which the page's script uses for every other failure too).
(function () {
  'use strict';
  const root = document.documentElement;
  const asFile = window.location.protocol === 'file:';
  root.classList.add(asFile ? 'as-file' : 'served');

  // Keys as the terminal would send them; the others are left alone.
  const named = { Enter: '\r', Escape: '\x1b', Backspace: '\x7f' };
  const early = [];
  let taken = false;
  function keepKey(event) {
    if (event.isComposing || event.altKey || event.metaKey) {
      return;
    }
    let text = named[event.key];
    if (event.ctrlKey) {
      text = event.key === 'c' || event.key === 'C' ? '\x03' : undefined;
    } else if (text === undefined && [...event.key].length === 1) {
      text = event.key;
    }
    if (text !== undefined) {
      early.push(text);
      event.preventDefault();
    }
  }
  document.addEventListener('keydown', keepKey);

  const kNoWebAssembly =
    'This browser cannot run the game: it needs WebAssembly, which is missing or turned off ' +
    'here. A current Firefox, Chrome, Edge or Safari runs it.';
  const kMissing =
    'The game could not be loaded: its program (tumblebet.wasm) did not arrive. ' +
    'Check the connection and try again.';
  const kBroken =
    'The game could not be started: its program (tumblebet.wasm) arrived damaged, or this ' +
    'browser cannot run it. Try again; if it keeps failing, the copy on this server is broken.';
  function compileGame() {
    if (typeof WebAssembly !== 'object') {
      return Promise.reject(kNoWebAssembly);
    }
    return fetch('tumblebet.wasm')
      .catch(() => Promise.reject(kMissing))
      .then((response) => {
        if (!response.ok) {
          return Promise.reject(kMissing);
        }
        // Compiled while it arrives where the server names its type, as browsers require.
        const compiled =
          response.headers.get('Content-Type') === 'application/wasm'
            ? WebAssembly.compileStreaming(response)
            : response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
        return compiled.catch((error) =>
          Promise.reject(error instanceof WebAssembly.CompileError ? kBroken : kMissing),
        );
      });
  }
  const program = asFile ? Promise.reject(null) : compileGame();
  program.catch(() => {}); // the page's script says why, when it asks for the program

  let failed = false;
  function fail(sentence) {
    if (failed) {
      return;
    }
    failed = true;
    document.removeEventListener('keydown', keepKey);
    root.classList.add('failed');
    document.getElementById('failed-text').textContent = sentence;
    const box = document.getElementById('failed');
    box.hidden = false;
    const retry = document.getElementById('retry');
    retry.addEventListener('click', () => window.location.reload());
    retry.focus();
  }

  window.tumblebetBoot = {
    fail,
    program,
    // Keeps `text` (a tap on an on-screen key) after the keys typed so far, until they are
    // taken; false once they have been, when the text goes to the terminal.
    keep(text) {
      if (!taken) {
        early.push(text);
      }
      return !taken;
    },
    // The keys typed so far, as text, and no more kept from now on.
    takeEarlyKeys() {
      taken = true;
      document.removeEventListener('keydown', keepKey);
      return early.splice(0).join('');
    },
  };

  // A script or style sheet of the page that cannot be fetched. Opened as a file, every module
  // script fails so: the page's static text says why.
  window.addEventListener(
    'error',
    (event) => {
      const target = event.target;
      const script = target instanceof HTMLScriptElement;
      const sheet = target instanceof HTMLLinkElement && target.rel === 'stylesheet';
      if ((script || sheet) && !asFile) {
        fail('The game could not be loaded: part of the page did not arrive. Check the connection and try again.');
      }
    },
    true,
  );
})();
