// What the browser build costs the player, measured in headless Chromium and printed:
//   - the bytes transferred to the title from the project's own server (scripts/web/serve.py),
//     as Chromium gets them (brotli), with gzip alone, and uncompressed; the cues apart, which
//     the page fetches in the background once the title is on screen;
//   - navigation to the title against a bare xterm.js page (xterm.css, xterm.mjs and a module
//     that opens a terminal with the page's options and font size and writes the same title
//     bytes at once, served the same way): medians of kLoads loads each without cache, the two
//     pages in turns (each first in every other turn), to two events: the terminal's seventh
//     row holding the game's name in the document with the terminal shown, and that row on
//     screen (the frame that first paints it, by Element Timing);
//   - one cycle (the player's turn and the computer's, from the first bet prompt to the fourth)
//     with ?fast against the terminal's --fast for the same seeds and keys
//     (bench/terminal_cycle.py on build/release/tumblebet; skipped when it is not built);
//   - at 50 KB/s and 400 ms of latency: "Loading…" on screen (the first contentful paint),
//     the title, and how long the intro cue holds the game while the cues still download,
//     against its length;
//   - the processor time the page spends while the game waits at a prompt.
// Run by hand, after a web build (scripts/web/build.sh) and, for the cycle, a release build:
//
//   node bench/web_bench.mjs [--title] [site folder, default build/web/site]
//
// --title measures the title alone (with the bytes), for a quick look while working on the start.
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { loadavg, tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { launchBrowser } from '../tests/web/support/browser.mjs';
import { sleep, waitFor } from '../tests/web/support/deadline.mjs';
import { startServer } from '../tests/web/support/server.mjs';
import { wavDurationMs } from '../tests/web/support/wav_duration.mjs';

const repo = fileURLToPath(new URL('..', import.meta.url));
const titleOnly = process.argv.includes('--title');
const folder = process.argv.slice(2).find((argument) => !argument.startsWith('--')) || join(repo, 'build/web/site');
const xtermStyle = join(repo, 'web/node_modules/@xterm/xterm/css/xterm.css');
const terminalGame = join(repo, 'build/release/tumblebet');
const kLoads = 21;
const kSeeds = [1, 2, 3, 4, 5];
const kIdleSeconds = 10;

const kilobytes = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

// Installed before a page's scripts: notes when the title stands (its row drawn, the terminal
// shown) and when it is first on screen, and answers the game's prompts the moment they are
// written, as bench/terminal_cycle.py does, noting when each bet prompt came and the name was
// answered.
function installWatch() {
  const answers = [
    ['Do you want instructions?', 'n'],
    ['What is your first name?', 'Ann\r'],
    ['Enter the number of points required to win', '5000\r'],
    ['Enter a number from 2 to 12', '7\r'],
    ['Enter a bet', '10\r'],
    ['Roll the bonus die', '\r'],
    ['Roll the turnover die', '\r'],
    ['Please roll the dice for me', ' '],
  ];
  const watch = (window.__watch = { title: null, onScreen: null, betPrompts: [], named: null, cleared: null, text: '' });
  // The terminal draws a row's text in spans: those of the seventh row are named for Element
  // Timing as they come, and the first one painted with the game's name is the title on screen.
  new PerformanceObserver((entries) => {
    for (const entry of entries.getEntries()) {
      if (watch.onScreen === null && entry.identifier.includes('Tumblebet')) {
        watch.onScreen = entry.renderTime;
      }
    }
  }).observe({ type: 'element', buffered: true });
  const seen = (records) => {
    const row = document.querySelector('.xterm-rows > div:nth-child(7)');
    for (const record of records ?? []) {
      for (const node of record.addedNodes) {
        if (node.nodeName === 'SPAN' && node.parentElement === row && !node.hasAttribute('elementtiming')) {
          node.setAttribute('elementtiming', node.textContent);
        }
      }
    }
    const terminal = document.querySelector('#terminal');
    if (watch.title === null && row && row.textContent.includes('Tumblebet') &&
        getComputedStyle(terminal).visibility === 'visible') {
      watch.title = performance.now();
      watch.titleText = watch.text; // all the game wrote before it paused on the title
    }
  };
  new MutationObserver(seen).observe(document, { childList: true, subtree: true, characterData: true, attributes: true });
  if (!new URLSearchParams(window.location.search).has('play')) {
    return;
  }
  let handle;
  let answered = 0;
  const decoder = new TextDecoder();
  Object.defineProperty(window, 'tumblebet', {
    configurable: true,
    get: () => handle,
    set(value) {
      handle = value;
      const terminal = value.terminal;
      const write = terminal.write.bind(terminal);
      terminal.write = (data, callback) => {
        watch.text += typeof data === 'string' ? data : decoder.decode(data, { stream: true });
        if (watch.named !== null && watch.cleared === null && watch.text.includes('\x1b[2J', watch.namedAt)) {
          watch.cleared = performance.now();
        }
        for (;;) {
          const found = answers
            .map(([prompt, keys]) => [watch.text.indexOf(prompt, answered), prompt, keys])
            .filter(([at]) => at >= 0)
            .sort((a, b) => a[0] - b[0]);
          if (found.length === 0) {
            break;
          }
          const [at, prompt, keys] = found[0];
          answered = at + prompt.length;
          if (prompt === 'Enter a number from 2 to 12') {
            watch.betPrompts.push(performance.now());
          }
          if (prompt === 'What is your first name?') {
            watch.named = performance.now();
            watch.namedAt = watch.text.length;
          }
          setTimeout(() => terminal.input(keys, true));
        }
        return write(data, callback);
      };
    },
  });
}

// The bare page: xterm.js alone, as its documentation shows it (its style sheet linked), with
// the terminal options and the font size the game's page opened with, writing the title's
// bytes at once; every file compressed as the site's are, for the same server.
function bareFolder(titleBytes, fontSize) {
  const bare = mkdtempSync(join(tmpdir(), 'tumblebet-bare-'));
  cpSync(join(folder, 'xterm'), join(bare, 'xterm'), { recursive: true });
  cpSync(xtermStyle, join(bare, 'xterm/xterm.css'));
  writeFileSync(
    join(bare, 'index.html'),
    '<!doctype html><html><head><meta charset="utf-8"><link rel="stylesheet" href="xterm/xterm.css">' +
      '<script type="module" src="bare.js"></script></head><body><div id="terminal"></div></body></html>',
  );
  writeFileSync(
    join(bare, 'bare.js'),
    "import { Terminal } from './xterm/xterm.mjs';\n" +
      `const terminal = new Terminal({ cols: 80, rows: 25, scrollback: 0, cursorBlink: false, fontSize: ${fontSize}, fontFamily: 'DejaVu Sans Mono, Menlo, Consolas, monospace' });\n` +
      "terminal.open(document.getElementById('terminal'));\n" +
      `terminal.write(${JSON.stringify(titleBytes)});\n`,
  );
  execFileSync(join(repo, 'scripts/web/compress.sh'), ['index.html', 'bare.js', 'xterm/xterm.css'], { cwd: bare });
  return bare;
}

async function openWatched(browser, url, { network } = {}) {
  const page = await browser.newPage();
  await page.setCacheEnabled(false);
  const session = await page.createCDPSession();
  await session.send('Network.enable');
  if (network) {
    await session.send('Network.emulateNetworkConditions', { offline: false, ...network });
  }
  const transferred = new Map();
  const urls = new Map();
  session.on('Network.requestWillBeSent', (event) => urls.set(event.requestId, event.request.url));
  session.on('Network.loadingFinished', (event) => transferred.set(urls.get(event.requestId), event.encodedDataLength));
  await page.evaluateOnNewDocument(installWatch);
  await page.goto(url, { waitUntil: 'domcontentloaded', timeout: 60000 });
  return { page, session, transferred };
}

const watched = (page) => page.evaluate(() => window.__watch);

async function measureDownload(browser, origin) {
  console.log('Transferred to the title (encoded bytes, with headers), from the project\'s server');
  for (const [name, encoding] of [['as Chromium asks (brotli)', null], ['gzip alone', 'gzip'], ['uncompressed', 'identity']]) {
    const { page, session, transferred } = await openWatched(browser, `${origin}/`);
    if (encoding) {
      await session.send('Network.setExtraHTTPHeaders', { headers: { 'Accept-Encoding': encoding } });
      await page.reload({ waitUntil: 'domcontentloaded' });
      transferred.clear();
      await page.reload({ waitUntil: 'domcontentloaded' });
    }
    await waitFor(async () => (await watched(page))?.title, 10000, 'title');
    await waitFor(() => page.evaluate(() => { const cues = window.tumblebet.cues(); return cues !== undefined && cues.settled === cues.total; }), 20000, 'cues');
    await sleep(200);
    let pageBytes = 0;
    let cueBytes = 0;
    for (const [url, bytes] of transferred) {
      if (url.endsWith('.wav')) {
        cueBytes += bytes;
      } else {
        pageBytes += bytes;
      }
    }
    console.log(`  ${name.padEnd(26)} page ${kilobytes(pageBytes).padStart(9)}   cues ${kilobytes(cueBytes).padStart(9)}`);
    await page.close();
  }
}

async function measureTitle(browser, origin, bareOrigin, titleBytes) {
  const times = { game: { title: [], onScreen: [] }, bare: { title: [], onScreen: [] } };
  const load = [loadavg()[0]];
  for (let turn = 0; turn < kLoads; turn += 1) {
    // Each page first in every other turn, so neither always follows the other.
    const pages = [['game', `${origin}/`], ['bare', `${bareOrigin}/`]];
    for (const [kind, url] of turn % 2 ? pages.reverse() : pages) {
      const { page } = await openWatched(browser, url);
      const watch = await waitFor(async () => {
        const seen = await watched(page);
        return seen?.title && seen.onScreen && seen;
      }, 10000, 'title');
      times[kind].title.push(watch.title);
      times[kind].onScreen.push(watch.onScreen);
      await page.close();
    }
  }
  load.push(loadavg()[0]);
  console.log(`\nNavigation to the title (${titleBytes} bytes), ${kLoads} loads of each page in turns, no cache ` +
    `(load average ${load.map((value) => value.toFixed(1)).join(' to ')})`);
  for (const [event, name] of [['title', 'in the document'], ['onScreen', 'on screen']]) {
    const [game, bare] = [median(times.game[event]), median(times.bare[event])];
    const spread = (values) => `${Math.min(...values).toFixed(0)} to ${Math.max(...values).toFixed(0)}`;
    console.log(`  ${name}: the game's page median ${game.toFixed(0)} ms (${spread(times.game[event])}), ` +
      `a bare xterm.js page ${bare.toFixed(0)} ms (${spread(times.bare[event])}), ratio ${(game / bare).toFixed(2)}`);
  }
}

async function measureCycle(browser, origin) {
  console.log('\nOne cycle (the player\'s turn and the computer\'s), ?fast in the page, --fast in a terminal');
  let haveTerminal = true;
  try {
    readFileSync(terminalGame);
  } catch {
    haveTerminal = false;
    console.log(`  (no ${terminalGame}: the terminal's side is skipped; cmake --preset release && cmake --build --preset release)`);
  }
  const web = [];
  const console_ = [];
  for (const seed of kSeeds) {
    const { page } = await openWatched(browser, `${origin}/?fast&seed=${seed}&play`);
    const prompts = await waitFor(async () => {
      const watch = await watched(page);
      return watch?.betPrompts.length >= 4 && watch.betPrompts;
    }, 60000, 'a cycle');
    web.push(prompts[3] - prompts[0]);
    await page.close();
    if (haveTerminal) {
      console_.push(Number(execFileSync('python3', [join(repo, 'bench/terminal_cycle.py'), terminalGame, String(seed)])));
    }
    console.log(`  seed ${seed}: page ${web.at(-1).toFixed(0)} ms${haveTerminal ? `, terminal ${console_.at(-1)} ms` : ''}`);
  }
  if (haveTerminal) {
    const ratios = web.map((time, index) => time / console_[index]);
    console.log(`  medians: page ${median(web).toFixed(0)} ms, terminal ${median(console_).toFixed(0)} ms, ratio ${(median(web) / median(console_)).toFixed(2)} (per seed ${ratios.map((r) => r.toFixed(2)).join(', ')})`);
    console.log('  (the browser build\'s C library rolls other dice than glibc for the same seed)');
  }
}

async function measureSlowNetwork(browser, origin) {
  const network = { latency: 400, downloadThroughput: 50 * 1024, uploadThroughput: 50 * 1024 };
  const { page } = await openWatched(browser, `${origin}/?seed=1&play`, { network });
  const watch = await waitFor(async () => {
    const seen = await watched(page);
    return seen?.cleared !== null && seen?.cleared !== undefined && seen;
  }, 60000, 'the intro cue');
  const paint = await page.evaluate(() => {
    const first = performance.getEntriesByName('first-contentful-paint')[0];
    return { at: first?.startTime, loading: document.getElementById('loading').textContent };
  });
  const cues = await page.evaluate(() => window.tumblebet.cues());
  const intro = wavDurationMs(join(folder, 'data/intr.wav'));
  console.log('\nAt 50 KB/s and 400 ms of latency');
  console.log(`  "${paint.loading}" on screen (first contentful paint) ${paint.at.toFixed(0)} ms after navigation`);
  console.log(`  the title ${watch.title.toFixed(0)} ms after navigation`);
  // The name is answered when its prompt is written: the intro cue follows the Enter.
  console.log(`  the intro cue held the game ${(watch.cleared - watch.named).toFixed(0)} ms (its length ${intro.toFixed(0)} ms), ` +
    `with ${cues.settled} of ${cues.total} cues in by then`);
  const prompts = await waitFor(async () => {
    const seen = await watched(page);
    return seen?.betPrompts.length >= 2 && seen.betPrompts;
  }, 60000, 'the second bet prompt');
  console.log(`  the first roll took ${(prompts[1] - prompts[0]).toFixed(0)} ms, with ${(await page.evaluate(() => window.tumblebet.cues())).settled} cues in`);
  await page.close();
  const fast = await openWatched(browser, `${origin}/?seed=1&play`);
  await waitFor(() => fast.page.evaluate(() => { const cues = window.tumblebet?.cues(); return cues !== undefined && cues.settled === cues.total; }), 20000, 'cues');
  const unthrottled = await waitFor(async () => {
    const seen = await watched(fast.page);
    return seen?.betPrompts.length >= 2 && seen.betPrompts;
  }, 60000, 'the second bet prompt');
  console.log(`  the same roll on the fast network, every cue in: ${(unthrottled[1] - unthrottled[0]).toFixed(0)} ms`);
  await fast.page.close();
}

// Processor time (user and system, in clock ticks) of the browser and all its children.
function browserTicks(rootPid) {
  const parents = new Map();
  const ticks = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) {
      continue;
    }
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(entry), Number(fields[1]));
      ticks.set(Number(entry), Number(fields[11]) + Number(fields[12]));
    } catch {
      // the process has ended meanwhile
    }
  }
  let total = 0;
  for (const [pid, own] of ticks) {
    for (let at = pid; at > 1; at = parents.get(at) ?? 0) {
      if (at === rootPid) {
        total += own;
        break;
      }
    }
  }
  return total;
}

// The processor time of the page's main thread and of the whole browser while `page` sits
// for kIdleSeconds, in % of a core.
async function measureProcessor(browser, page) {
  const session = await page.createCDPSession();
  await session.send('Performance.enable');
  const taskTime = async () => {
    const { metrics } = await session.send('Performance.getMetrics');
    return metrics.find((metric) => metric.name === 'TaskDuration').value;
  };
  const pid = browser.process().pid;
  const ticksPerSecond = 100; // USER_HZ on Linux
  const tasksBefore = await taskTime();
  const ticksBefore = browserTicks(pid);
  const started = Date.now();
  await sleep(kIdleSeconds * 1000);
  const seconds = (Date.now() - started) / 1000;
  const tasks = (await taskTime()) - tasksBefore;
  const ticks = browserTicks(pid) - ticksBefore;
  await session.detach();
  return {
    mainThread: ((tasks / seconds) * 100).toFixed(3),
    browser: ((ticks / ticksPerSecond / seconds) * 100).toFixed(2),
  };
}

async function measureIdle(browser, origin) {
  const blank = await browser.newPage();
  const idle = await measureProcessor(browser, blank);
  await blank.close();
  const { page } = await openWatched(browser, `${origin}/`);
  await waitFor(async () => (await watched(page))?.title, 10000, 'title');
  await sleep(1500);
  const waiting = await measureProcessor(browser, page);
  await page.close();
  console.log(`\nProcessor time over ${kIdleSeconds} s, in % of a core`);
  console.log('                              main thread   whole browser');
  console.log(`  an empty page               ${idle.mainThread.padStart(8)}   ${idle.browser.padStart(10)}`);
  console.log(`  the game at its first prompt${waiting.mainThread.padStart(8)}   ${waiting.browser.padStart(10)}`);
}

async function main() {
  const server = await startServer(folder);
  const browser = await launchBrowser();
  let bare;
  try {
    // The title's bytes, all the game writes before it pauses on the title, for the bare page.
    const { page } = await openWatched(browser, `${server.origin}/?play`);
    await waitFor(async () => (await watched(page))?.title, 10000, 'title');
    const { titleText } = await watched(page);
    const fontSize = await page.evaluate(() => window.tumblebet.terminal.options.fontSize);
    await page.close();
    bare = bareFolder(titleText, fontSize);
    const bareServer = await startServer(bare);
    try {
      await measureDownload(browser, server.origin);
      await measureTitle(browser, server.origin, bareServer.origin, new TextEncoder().encode(titleText).length);
    } finally {
      await bareServer.stop();
    }
    if (!titleOnly) {
      await measureCycle(browser, server.origin);
      await measureSlowNetwork(browser, server.origin);
      await measureIdle(browser, server.origin);
    }
  } finally {
    await browser.close();
    await server.stop();
    if (bare) {
      rmSync(bare, { recursive: true, force: true });
    }
  }
}

await main();
