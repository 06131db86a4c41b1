// One game in one page, seen as a player sees it: the terminal's 80x25 rows and cursor, read
// from xterm.js's buffer, keys typed as key events, and everything the page asked the network
// for. Before the page's own script runs, the page is given two watches: every write the game
// hands the terminal (with its time), every cue the Web Audio API plays (its length, and
// the times it started and ended), every key pressed and text copied, and the moment the page
// says the game has ended.
import { sleep, waitFor } from './deadline.mjs';

function installWatches() {
  window.__written = '';
  window.__writes = [];
  window.__cues = [];
  const decoder = new TextDecoder();
  let handle;
  Object.defineProperty(window, 'tumblebet', {
    configurable: true,
    get: () => handle,
    set(value) {
      handle = value;
      const terminal = value.terminal;
      const write = terminal.write.bind(terminal);
      terminal.write = (data, callback) => {
        const text = typeof data === 'string' ? data : decoder.decode(data, { stream: true });
        if (text.length > 0) {
          window.__writes.push({ at: performance.now(), end: window.__written.length + text.length });
          window.__written += text;
        }
        return write(data, callback);
      };
    },
  });
  window.__keys = [];
  document.addEventListener('keydown', (event) => {
    window.__keys.push({ key: event.key, ctrl: event.ctrlKey, at: event.timeStamp });
  }, true);
  window.__copied = [];
  document.addEventListener('copy', (event) => {
    window.__copied.push(event.clipboardData.getData('text/plain'));
  });
  window.__endedAt = null;
  document.addEventListener('DOMContentLoaded', () => {
    const ended = document.getElementById('ended');
    new MutationObserver(() => {
      if (!ended.hidden && window.__endedAt === null) {
        window.__endedAt = performance.now();
      }
    }).observe(ended, { attributes: true });
  });
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    const cue = { duration: this.buffer.duration * 1000, started: performance.now(), ended: null };
    window.__cues.push(cue);
    // The event's own time stamp: when it fired, whichever listener runs first.
    this.addEventListener('ended', (event) => {
      cue.ended = event.timeStamp;
    });
    return start.apply(this, args);
  };
}

export class GamePage {
  constructor(page, origin) {
    this.page = page;
    this.origin = origin;
    this.requests = []; // every URL the page asked for
    this.outside = []; // those not under the server's origin: refused
    this.errors = [];
    this.answeredAt = 0;
  }

  // `viewport`: Puppeteer's, 900x640 unless given; `intercept(request)`: true when it has
  // answered a request itself; `before(page)`: runs before the page is opened; `loaded`: false
  // to go on at once, without waiting for the page's load event.
  static async open(browser, origin, search = '', options = {}) {
    const { viewport = { width: 900, height: 640 }, intercept = () => false, before, loaded = true } = options;
    const page = await browser.newPage();
    const game = new GamePage(page, origin);
    await page.setViewport(viewport);
    await page.setRequestInterception(true);
    page.on('request', async (request) => {
      const url = request.url();
      game.requests.push(url);
      if (await intercept(request)) {
        return;
      }
      if (url === origin || url.startsWith(`${origin}/`)) {
        request.continue();
      } else {
        game.outside.push(url);
        request.abort();
      }
    });
    page.on('response', (response) => {
      if (response.status() >= 400) {
        game.errors.push(`${response.status()} for ${response.url()}`);
      }
    });
    page.on('pageerror', (error) => game.errors.push(error.message));
    page.on('console', (message) => {
      if (message.type() === 'error' && !message.text().startsWith('Failed to load resource')) {
        game.errors.push(message.text());
      }
    });
    await page.evaluateOnNewDocument(installWatches);
    await before?.(page);
    const navigation = page.goto(`${origin}/${search}`, { waitUntil: 'load', timeout: 30000 });
    if (loaded) {
      await navigation;
    } else {
      navigation.catch(() => {}); // a failure shows in what the test waits for
    }
    return game;
  }

  // The screen once the terminal has parsed everything it was given: rows 1..25 (index 1..25,
  // trailing blanks cut) and the cursor, 1-based.
  async screen() {
    return this.run(async () => {
      if (!window.tumblebet) {
        return { rows: new Array(26).fill(''), column: 0, row: 0, size: [0, 0] }; // still loading
      }
      const terminal = window.tumblebet.terminal;
      await new Promise((resolve) => terminal.write('', resolve));
      const buffer = terminal.buffer.active;
      const rows = [''];
      for (let row = 0; row < terminal.rows; row += 1) {
        rows.push(buffer.getLine(buffer.viewportY + row).translateToString(true).trimEnd());
      }
      return {
        rows,
        column: buffer.cursorX + 1,
        row: buffer.cursorY + 1,
        size: [terminal.cols, terminal.rows],
      };
    });
  }

  async row(number) {
    return (await this.screen()).rows[number];
  }

  async describe() {
    const { rows, column, row } = await this.screen();
    const lines = rows.slice(1).map((text, index) => `${String(index + 1).padStart(2)}|${text}`);
    return `${lines.join('\n')}\ncursor at column ${column}, row ${row}`;
  }

  async written() {
    return this.run(() => window.__written);
  }

  async waitForRow(number, start, milliseconds = 15000) {
    await waitFor(
      async () => (await this.row(number)).startsWith(start),
      milliseconds,
      `"${start}" on row ${number}`,
      () => this.describe(),
    );
  }

  // Sends keys and notes how much the game had written, so that nextPrompt waits for a prompt
  // written after them.
  async answer(keys) {
    this.answeredAt = (await this.written()).length;
    await this.type(keys);
  }

  // The first of `prompts` that stands at the start of row 22 and was written since the last
  // answer.
  async nextPrompt(prompts, milliseconds = 60000) {
    return waitFor(
      async () => {
        const [row, written] = await Promise.all([this.row(22), this.written()]);
        return prompts.find(
          (prompt) => row.startsWith(prompt) && written.indexOf(prompt, this.answeredAt) >= 0,
        );
      },
      milliseconds,
      `prompt of ${JSON.stringify(prompts)}`,
      () => this.describe(),
    );
  }

  // Types text as key events: a character each, \r as Enter, \x1b as Escape.
  async type(keys) {
    const session = await this.session();
    for (const key of keys) {
      if (key === '\r') {
        await this.page.keyboard.press('Enter');
      } else if (key === '\x1b') {
        await this.page.keyboard.press('Escape');
      } else {
        const down = { type: 'keyDown', key, text: key, unmodifiedText: key };
        await session.send('Input.dispatchKeyEvent', down);
        await session.send('Input.dispatchKeyEvent', { type: 'keyUp', key });
      }
    }
  }

  // Taps the page's on-screen keys, a key each: \r as Enter, ' ' as Space, \x1b as Esc.
  async tap(keys) {
    const labels = { '\r': 'Enter', ' ': 'Space', '\x1b': 'Esc', '\x7f': '⌫' };
    for (const key of keys) {
      const label = labels[key] ?? key.toUpperCase();
      const [button] = await this.page.$$(`xpath/.//div[@id="touch-keys"]/button[text()="${label}"]`);
      if (!button) {
        throw new Error(`no on-screen key ${label}`);
      }
      await button.tap();
    }
  }

  async tapAnswer(keys) {
    this.answeredAt = (await this.written()).length;
    await this.tap(keys);
  }

  // A named key (Puppeteer's names: 'PageDown', 'ArrowLeft', 'F1' ...).
  async press(name) {
    await this.page.keyboard.press(name);
  }

  async pressCtrlC() {
    await this.page.keyboard.down('Control');
    await this.page.keyboard.press('KeyC');
    await this.page.keyboard.up('Control');
  }

  // Runs `fn` in the page, awaited, and gives its value. Unlike Puppeteer's evaluate, this
  // is no user gesture: only the keys typed are, as for a player.
  async run(fn, ...args) {
    const session = await this.session();
    const { result, exceptionDetails } = await session.send('Runtime.evaluate', {
      expression: `(${fn})(...${JSON.stringify(args)})`,
      awaitPromise: true,
      returnByValue: true,
    });
    if (exceptionDetails) {
      throw new Error(exceptionDetails.exception?.description ?? exceptionDetails.text);
    }
    return result.value;
  }

  async session() {
    this.cdp ??= await this.page.createCDPSession();
    return this.cdp;
  }

  // What the page says below the terminal once the game has ended, or nothing.
  async endMessage() {
    return this.run(() =>
      document.getElementById('ended').hidden ? null : document.getElementById('end-text').textContent,
    );
  }

  async waitForEnd(milliseconds = 10000) {
    return waitFor(() => this.endMessage(), milliseconds, 'end message', () => this.describe());
  }

  // What the live region has said, entry by entry.
  async spoken() {
    return this.run(() => [...document.querySelectorAll('#spoken > *')].map((entry) => entry.textContent));
  }

  async cues() {
    return this.run(() => window.__cues);
  }

  async writes() {
    return this.run(() => window.__writes);
  }

  // Waits a moment and says whether the game wrote anything meanwhile.
  async wroteWithin(milliseconds) {
    const before = (await this.written()).length;
    await sleep(milliseconds);
    return (await this.written()).length > before;
  }
}
