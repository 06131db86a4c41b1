// The page of the browser build: an 80x25 terminal, the game's module started in it with the
// options the address asks for, and what the page says once the game has ended.
import { Terminal } from './xterm/xterm.mjs';
import createGame from './tumblebet.js';
import { gameArguments } from './url_arguments.js';

const terminal = new Terminal({
  cols: 80,
  rows: 25,
  scrollback: 0,
  screenReaderMode: true,
  cursorBlink: false,
  fontFamily: 'DejaVu Sans Mono, Menlo, Consolas, monospace',
  fontSize: 16,
});
terminal.open(document.getElementById('terminal'));
terminal.focus();
// The terminal, for the browser tests and for a look in the developer tools.
window.tumblebet = { terminal };

// The runtime's exit after the game's last wait surfaces as a rejected promise: it is the
// normal end of the run, not an error.
window.addEventListener('unhandledrejection', (event) => {
  if (event.reason && event.reason.name === 'ExitStatus') {
    event.preventDefault();
  }
});

const again = document.getElementById('again');
again.addEventListener('click', () => window.location.reload());

// The terminal keeps the game's last screen; the message below it offers a new game.
function showEnd({ broken }) {
  terminal.options.disableStdin = true;
  document.getElementById('end-text').textContent = broken
    ? 'The game was stopped with Ctrl+C.'
    : 'The game has ended.';
  document.getElementById('ended').hidden = false;
  again.focus();
}

function showFailure(error) {
  const failed = document.getElementById('failed');
  failed.textContent = `The game could not be started: ${error}`;
  failed.hidden = false;
}

createGame({
  arguments: gameArguments(new URLSearchParams(window.location.search)),
  terminal,
  onGameEnd: showEnd,
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
}).catch(showFailure);
