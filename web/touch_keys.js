// The on-screen keys of a touch screen (pointer: coarse): what the game's prompts need, so a
// whole game can be played with taps; the system keyboard, which a tap on the terminal opens,
// types the rest (a name). A tap sends its key as the terminal sends a typed one, and leaves
// the focus where it was, so the system keyboard neither opens nor closes for it.
const kKeys = [
  ['1', '1'], ['2', '2'], ['3', '3'], ['4', '4'], ['5', '5'],
  ['6', '6'], ['7', '7'], ['8', '8'], ['9', '9'], ['0', '0'],
  ['Y', 'y'], ['N', 'n'], ['C', 'c'], ['B', 'b'], ['R', 'r'],
  ['Q', 'q'], ['⌫', '\x7f', 'Backspace'], ['Space', ' '], ['Esc', '\x1b', 'Escape'],
  ['Enter', '\r'],
];

export function addTouchKeys(group, send) {
  for (const [label, text, name] of kKeys) {
    const key = document.createElement('button');
    key.type = 'button';
    key.tabIndex = -1; // a keyboard has these keys itself
    key.textContent = label;
    if (name) {
      key.setAttribute('aria-label', name);
    }
    if (text === '\r') {
      key.classList.add('wide');
    }
    // No focus for the key: the terminal keeps it.
    key.addEventListener('mousedown', (event) => event.preventDefault());
    key.addEventListener('click', () => send(text));
    group.append(key);
  }
}
