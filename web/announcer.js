// What a screen reader hears of the game: each line the game writes, once and whole, in the
// order it was written, as its own entry of the page's live region (role="log"), with the
// blanks that lay the screen out left away. A line is told when the game next waits (for a
// key, a pause or a cue): by then it stands whole. The line editor's echo of what the player
// types is not told again; the player's screen reader has already said it.
const kKeptEntries = 40;

export class Announcer {
  constructor(terminal, region) {
    this.terminal = terminal;
    this.region = region;
    this.rows = this.read();
    this.touched = []; // rows the game wrote on since the last wait, in the order it did
  }

  read() {
    const buffer = this.terminal.buffer.active;
    const rows = [];
    for (let row = 0; row < this.terminal.rows; row += 1) {
      rows.push(buffer.getLine(buffer.viewportY + row)?.translateToString(true) ?? '');
    }
    return rows;
  }

  // A write of the game's has been parsed by the terminal.
  parsed(echo) {
    const now = this.read();
    if (!echo) {
      now.forEach((text, row) => {
        if (text !== this.rows[row] && !this.touched.includes(row)) {
          this.touched.push(row);
        }
      });
    }
    this.rows = now;
  }

  // The game waits: every line it wrote since the last wait is told.
  flush() {
    for (const row of this.touched) {
      this.say(this.rows[row]);
    }
    this.touched = [];
  }

  say(text) {
    const line = text.replace(/\s+/g, ' ').trim();
    if (line === '') {
      return;
    }
    const entry = document.createElement('p');
    entry.textContent = line;
    this.region.append(entry);
    while (this.region.childElementCount > kKeptEntries) {
      this.region.firstElementChild.remove();
    }
  }
}
