// Fitting the 80x25 terminal whole into its place on the page, whatever the viewport: the
// terminal's size follows its font size, so the font is made as large as fits (at most
// kLargest), measured on the terminal as drawn. Below kReadable the text is hard to read, and
// the page says how to get more room.
const kLargest = 32;
const kReadable = 10;
const kStep = 0.25;

// Fits the terminal, drawn in `element`, into `slot`; gives whether its text is readable.
export function fitTerminal(terminal, element, slot) {
  const screen = element.querySelector('.xterm-screen');
  const frame = element.offsetWidth - screen.offsetWidth; // padding and border, both sides
  const frameHeight = element.offsetHeight - screen.offsetHeight;
  const width = slot.clientWidth - frame;
  const height = slot.clientHeight - frameHeight;
  const fits = () => screen.offsetWidth <= width && screen.offsetHeight <= height;
  let size = terminal.options.fontSize;
  // The size scales all but the rounding of the cells: scale, then step down until it fits.
  const scale = Math.min(width / screen.offsetWidth, height / screen.offsetHeight);
  const wanted = Math.min(kLargest, Math.max(kStep, Math.floor((size * scale) / kStep) * kStep));
  if (wanted !== size) {
    size = wanted;
    terminal.options.fontSize = size;
  }
  while (!fits() && size > kStep) {
    size -= kStep;
    terminal.options.fontSize = size;
  }
  return size >= kReadable;
}
