// What the browser build costs the player, measured in headless Chromium and printed:
//   - the size of what a player downloads, gzipped (the game: wasm and scripts; the terminal
//     library; cues apart),
//   - the time from navigation to the title on the screen (the terminal's seventh row drawn
//     with the game's name in the page), over ten fresh loads from a server on 127.0.0.1,
//   - the processor time the page spends while the game waits at a prompt: the renderer's
//     main thread (Chromium's TaskDuration) and every process of the browser together.
// Run by hand, after a web build (scripts/web/build.sh):
//
//   node bench/web_bench.mjs [build folder, default build/web]
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

import { launchBrowser } from '../tests/web/support/browser.mjs';
import { sleep, waitFor } from '../tests/web/support/deadline.mjs';
import { startServer } from '../tests/web/support/server.mjs';

const folder = process.argv[2] || fileURLToPath(new URL('../build/web', import.meta.url));
const kLoads = 10;
const kIdleSeconds = 10;

function gzipped(files) {
  const size = (file) => gzipSync(readFileSync(join(folder, file)), { level: 9 }).length;
  return files.reduce((sum, file) => sum + size(file), 0);
}

function kilobytes(bytes) {
  return `${(bytes / 1024).toFixed(1)} KB`;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

// Notes the moment the page first draws the title's row, measured from navigation.
function watchForTitle() {
  const seen = () => {
    const row = document.querySelector('.xterm-rows > div:nth-child(7)');
    if (row && row.textContent.includes('Tumblebet') && window.__titleAt === undefined) {
      window.__titleAt = performance.now();
    }
  };
  const watched = { childList: true, subtree: true, characterData: true };
  new MutationObserver(seen).observe(document, watched);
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

async function main() {
  const game = ['tumblebet.wasm', 'tumblebet.js', 'page.js', 'url_arguments.js'];
  const terminal = ['xterm/xterm.mjs', 'xterm/xterm.css'];
  const cues = readdirSync(join(folder, 'data')).map((file) => join('data', file));
  console.log('Download, gzipped');
  console.log(`  game (wasm + scripts)  ${kilobytes(gzipped(game))}   ${game.join(', ')}`);
  console.log(`  terminal library       ${kilobytes(gzipped(terminal))}`);
  console.log(`  page and style         ${kilobytes(gzipped(['index.html', 'style.css']))}`);
  console.log(`  cues                   ${kilobytes(gzipped(cues))}   (${cues.length} files)`);

  const server = await startServer(folder);
  const browser = await launchBrowser();
  try {
    const times = [];
    for (let load = 0; load < kLoads; load += 1) {
      const page = await browser.newPage();
      await page.setCacheEnabled(false);
      await page.evaluateOnNewDocument(watchForTitle);
      await page.goto(`${server.origin}/`, { waitUntil: 'load' });
      const titleAt = await waitFor(() => page.evaluate(() => window.__titleAt), 10000, 'title');
      times.push(titleAt);
      await page.close();
    }
    console.log(`\nNavigation to title, ${kLoads} loads without cache`);
    const [fastest, slowest] = [Math.min(...times), Math.max(...times)];
    console.log(
      `  median ${median(times).toFixed(0)} ms, ` +
        `fastest ${fastest.toFixed(0)} ms, slowest ${slowest.toFixed(0)} ms`,
    );

    // The browser alone, with an empty page, for comparison.
    const blank = await browser.newPage();
    const idle = await measureProcessor(browser, blank);
    await blank.close();

    const page = await browser.newPage();
    await page.goto(`${server.origin}/`, { waitUntil: 'load' });
    await waitFor(
      () =>
        page.evaluate(() =>
          document
            .querySelector('.xterm-rows > div:nth-child(22)')
            ?.textContent.includes('Do you want instructions?'),
        ),
      10000,
      'instructions question',
    );
    await sleep(500);
    const waiting = await measureProcessor(browser, page);
    console.log(`\nProcessor time over ${kIdleSeconds} s, in % of a core`);
    console.log('                              main thread   whole browser');
    console.log(`  an empty page               ${idle.mainThread.padStart(8)}   ${idle.browser.padStart(10)}`);
    console.log(`  the game at its first prompt${waiting.mainThread.padStart(8)}   ${waiting.browser.padStart(10)}`);
  } finally {
    await browser.close();
    await server.stop();
  }
}

await main();
