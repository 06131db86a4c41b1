// Fitting the 80x25 terminal whole into its place on the page, whatever the viewport: the
// terminal's size follows its font size, so the font is made as large as fits (at most
// kLargest), measured on the terminal as drawn. Below kReadable the text is hard to read, and
// the page says how to get more room.
const kLargest = 32;
const kReadable = 10;
const kStep = 0.25;

// The terminal's font, which the first size is measured on.
export const kFontFamily = 'DejaVu Sans Mono, Menlo, Consolas, monospace';

// A font size in steps of kStep, at most kLargest.
const stepped = (size) => Math.min(kLargest, Math.max(kStep, Math.floor(size / kStep) * kStep));

// The font size the terminal is opened with: measured on the font itself, so that the fit
// after the terminal is drawn has little or nothing left to change.
export function firstFontSize(slot) {
  const probe = document.createElement('span');
  probe.style.cssText = 'position:absolute;visibility:hidden;font-size:100px;line-height:normal;white-space:pre';
  probe.style.fontFamily = kFontFamily;
  probe.textContent = '0'.repeat(10);
  document.body.append(probe);
  const cell = { width: probe.offsetWidth / 1000, height: probe.offsetHeight / 100 };
  probe.remove();
  // The terminal's padding and border are about 1rem.
  const size = Math.min((slot.clientWidth - 16) / (80 * cell.width), (slot.clientHeight - 16) / (25 * cell.height));
  return stepped(size);
}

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
  const wanted = stepped(size * scale);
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
