// The page of the browser build: the game's module started in an 80x25 terminal with the
// options the address asks for, and around it what a player needs: the terminal fitted to the
// viewport, on-screen keys on a touch screen, a sound switch, a new game, a live region that
// reads the game's lines out, and a plain sentence for every way the start can fail.
import { Terminal } from './xterm/xterm.mjs';
import createGame from './tumblebet.js';
import { Announcer } from './announcer.js';
import { firstFontSize, fitTerminal, kFontFamily } from './fit.js';
import { addTouchKeys } from './touch_keys.js';
import { readOptions } from './url_arguments.js';

const boot = window.tumblebetBoot;
const root = document.documentElement;
const byId = (id) => document.getElementById(id);

const kStopped = 'The game stopped because of an error inside it. Try again for a new game.';

// The runtime's exit after the game's last wait surfaces as a rejected promise: it is the
// normal end of the run, not an error.
window.addEventListener('unhandledrejection', (event) => {
  if (event.reason && event.reason.name === 'ExitStatus') {
    event.preventDefault();
  }
});

// Ctrl+C (Cmd+C) with a selection copies it, as the browser does, and the selection goes, so
// the next Ctrl+C is the game's again; Tab and Shift+Tab move the focus through the page, as
// everywhere on the web (the game has no use for them).
function keyRules(terminal) {
  terminal.attachCustomKeyEventHandler((event) => {
    const copy = (event.ctrlKey || event.metaKey) && (event.key === 'c' || event.key === 'C');
    if (copy && terminal.hasSelection()) {
      return false;
    }
    return event.key !== 'Tab';
  });
  terminal.element.addEventListener('copy', () => setTimeout(() => terminal.clearSelection()));
}

function showNotes(notes) {
  const box = byId('notes');
  box.replaceChildren(
    ...notes.map((text) => {
      const note = document.createElement('span');
      note.textContent = text;
      return note;
    }),
  );
  box.hidden = notes.length === 0;
}

function start() {
  const program = boot.program;
  program.catch((sentence) => boot.fail(sentence));
  if (typeof WebAssembly !== 'object') {
    return;
  }
  const options = readOptions(new URLSearchParams(window.location.search));
  // A touch screen's page has the on-screen keys, which the terminal's first size allows for.
  const touch = window.matchMedia('(pointer: coarse)');
  root.classList.toggle('touch', touch.matches);

  const terminal = new Terminal({
    cols: 80,
    rows: 25,
    scrollback: 0,
    cursorBlink: false,
    fontFamily: kFontFamily,
    fontSize: firstFontSize(byId('stage')),
  });
  const element = byId('terminal');
  const stage = byId('stage');
  const fit = () => {
    root.classList.toggle('touch', touch.matches);
    const readable = fitTerminal(terminal, element, stage);
    const hint = window.innerHeight > window.innerWidth
      ? 'The text is small: turn the screen sideways for larger text.'
      : 'The text is small: a larger window gives larger text.';
    showNotes([...options.notes, ...(readable ? [] : [hint])]);
  };
  // The terminal goes on the page once it has parsed the title: its first frame then draws the
  // title, where a terminal opened at once would draw itself empty first and leave the title
  // to a later frame.
  const draw = () => {
    terminal.open(element);
    terminal.textarea.setAttribute('aria-label', "The game's keys: type your answers here");
    terminal.textarea.setAttribute('aria-describedby', 'keys-line');
    keyRules(terminal);
    fit();
    new ResizeObserver(fit).observe(stage);
    touch.addEventListener('change', fit);
  };
  // Once the title stands, the terminal is drawn and shown; once the frame that draws the
  // title is painted, the cues start to download and the terminal takes the focus and the keys
  // over from the boot script, after those typed so far (any of this at once would hold up
  // that frame: focusing lays the page out and runs the terminal's focus work).
  let shown = false;
  let ended = false;
  let titleOnScreen;
  const show = () => {
    if (!shown) {
      shown = true;
      draw();
      root.classList.add('running');
      requestAnimationFrame(() =>
        setTimeout(() => {
          titleOnScreen();
          if (!ended && !root.classList.contains('failed')) {
            terminal.focus();
          }
          const early = boot.takeEarlyKeys();
          if (early !== '') {
            terminal.input(early, true);
          }
        }),
      );
    }
  };
  // The terminal, for the browser tests and for a look in the developer tools.
  window.tumblebet = { terminal };

  const sound = { muted: false };
  const soundSwitch = byId('sound');
  if (options.arguments.includes('--mute')) {
    soundSwitch.checked = false;
    soundSwitch.disabled = true;
    soundSwitch.parentElement.title = 'The address asks for no sound (?mute).';
  }
  soundSwitch.addEventListener('change', () => {
    sound.muted = !soundSwitch.checked;
  });
  byId('new-game').addEventListener('click', () => window.location.reload());
  byId('again').addEventListener('click', () => window.location.reload());
  // A click or tap on the page's controls leaves the keys with the terminal; a control reached
  // with Tab keeps the focus, as everywhere.
  for (const control of [soundSwitch.parentElement, byId('new-game')]) {
    let pointed = false;
    control.addEventListener('pointerdown', () => (pointed = true));
    control.addEventListener('click', () => {
      if (pointed && !ended) {
        setTimeout(() => terminal.focus());
      }
      pointed = false;
    });
  }

  const announcer = new Announcer(terminal, byId('spoken'));
  // boot.fail shows the first failure's sentence only: a failure that follows from another
  // (the module's start after its program's) leaves the first one standing.
  const fail = boot.fail;
  const game = {
    arguments: options.arguments,
    display: {
      write: (bytes, echo) => terminal.write(bytes, () => announcer.parsed(echo)),
    },
    // What the player types: the boot script keeps the keys typed or tapped until the title
    // stands, and hands them to the terminal then, first.
    keys: terminal,
    sound,
    // The cues are fetched and decoded once the title is on screen.
    cuesAfter: new Promise((resolve) => (titleOnScreen = resolve)),
    // The game waits: what it wrote stands whole. The first time, the title stands.
    onWait: () =>
      terminal.write('', () => {
        announcer.flush();
        show();
      }),
    onGameEnd: ({ broken }) => {
      ended = true;
      terminal.options.disableStdin = true;
      const text = broken ? 'The game was stopped with Ctrl+C.' : 'The game has ended.';
      terminal.write('', () => {
        announcer.flush();
        announcer.say(text);
      });
      root.classList.add('ended');
      byId('end-text').textContent = text;
      byId('ended').hidden = false;
      terminal.textarea.tabIndex = -1;
      byId('again').focus();
    },
    instantiateWasm: (imports, receive) => {
      program
        .then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
        .catch((reason) => fail(typeof reason === 'string' ? reason : kStopped));
      return {};
    },
    onAbort: () => fail(kStopped),
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
  };
  // How far the cues have come (the module's cueState), for a look from outside.
  window.tumblebet.cues = () => game.cueState;
  // The module starts at once; the terminal is drawn when the title stands (show).
  createGame(game).catch(() => fail(kStopped));
  showNotes(options.notes);
  addTouchKeys(byId('touch-keys'), (text) => boot.keep(text) || terminal.input(text, true));
}

start();
