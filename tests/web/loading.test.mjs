// The page while it loads and when it cannot: "Loading…" and the keys typed meanwhile on a slow
// network, and a plain sentence for each way the start can fail, the page opened as a file too.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { launchBrowser } from './support/browser.mjs';
import { waitFor } from './support/deadline.mjs';
import { buildFolder, expectNothingAmiss, openGame } from './support/game_tests.mjs';

async function slowNetwork(page) {
  const session = await page.createCDPSession();
  await session.send('Network.emulateNetworkConditions', {
    offline: false,
    latency: 200,
    downloadThroughput: 100 * 1024,
    uploadThroughput: 100 * 1024,
  });
}

const visible = (id) => {
  const element = document.getElementById(id);
  return element !== null && element.getClientRects().length > 0 && getComputedStyle(element).visibility !== 'hidden';
};

test('keys typed while the page loads on a slow network reach the game in order', async (t) => {
  const game = await openGame(t, { page: { before: slowNetwork, loaded: false } });
  await waitFor(() => game.run(visible, 'loading'), 10000, '"Loading…"');
  assert.equal(await game.run(() => document.getElementById('loading').textContent), 'Loading…');
  await game.type('nAnn\r');
  assert.equal(await game.written(), '', 'the game had started before the keys');
  await game.nextPrompt(['Enter the number of points required to win']);
  assert.ok((await game.written()).includes('What is your first name?  Ann'), 'the name typed early');
  assert.equal(await game.run(visible, 'loading'), false);
  await expectNothingAmiss(game);
});

test('on a phone, taps on the on-screen keys while the page loads keep their place among the keys typed', async (t) => {
  const viewport = { width: 390, height: 844, hasTouch: true, isMobile: true };
  // The game's program is held back until the keys are in, so the page is still loading.
  let release;
  const held = new Promise((resolve) => (release = resolve));
  const intercept = (request) =>
    request.url().endsWith('/tumblebet.wasm') && (held.then(() => request.continue()), true);
  const game = await openGame(t, { page: { intercept, loaded: false, viewport } });
  await waitFor(() => game.run(() => document.querySelector('#touch-keys button') !== null), 10000, 'the on-screen keys');
  await game.type('n');
  await game.tap('b');
  await game.type('o');
  await game.tap('\r');
  assert.equal(await game.written(), '', 'the game had started before the keys');
  release();
  await game.nextPrompt(['Enter the number of points required to win']);
  assert.ok((await game.written()).includes('What is your first name?  bo'), 'the name typed and tapped early');
  await expectNothingAmiss(game);
});

const kGarbage = Buffer.from('this is no WebAssembly module at all');
const kFailures = [
  {
    what: 'a script blocked',
    intercept: (request) => request.url().endsWith('/xterm/xterm.mjs') && (request.abort(), true),
    sentence: 'The game could not be loaded: part of the page did not arrive.',
  },
  {
    what: 'the WebAssembly module blocked',
    intercept: (request) => request.url().endsWith('/tumblebet.wasm') && (request.abort(), true),
    sentence: 'The game could not be loaded: its program (tumblebet.wasm) did not arrive.',
  },
  {
    what: 'the WebAssembly module corrupt',
    intercept: (request) =>
      request.url().endsWith('/tumblebet.wasm') &&
      (request.respond({ status: 200, contentType: 'application/wasm', body: kGarbage }), true),
    sentence: 'The game could not be started: its program (tumblebet.wasm) arrived damaged',
  },
  {
    what: 'no WebAssembly in the browser',
    before: (page) => page.evaluateOnNewDocument(() => delete window.WebAssembly),
    sentence: 'This browser cannot run the game: it needs WebAssembly',
  },
];

for (const { what, intercept, before, sentence } of kFailures) {
  test(`the page says so plainly when the start fails: ${what}`, async (t) => {
    const game = await openGame(t, { page: { intercept, before } });
    const text = await waitFor(
      () => game.run(() => !document.getElementById('failed').hidden && document.getElementById('failed-text').textContent),
      10000,
      'failure message',
    );
    assert.ok(text.startsWith(sentence), text);
    const shown = await game.run(() => ({
      role: document.getElementById('failed').getAttribute('role'),
      focused: document.activeElement.id,
      retry: document.getElementById('retry').textContent,
      loading: getComputedStyle(document.getElementById('loading')).display,
    }));
    assert.deepEqual(shown, { role: 'alert', focused: 'retry', retry: 'Try again', loading: 'none' });
  });
}

for (const javaScript of [true, false]) {
  test(`opened as a file, the page says it must be served and how (scripts ${javaScript ? 'on' : 'off'})`, async () => {
    const browser = await launchBrowser();
    try {
      const page = await browser.newPage();
      await page.setJavaScriptEnabled(javaScript);
      await page.goto(pathToFileURL(join(buildFolder, 'index.html')).href, { waitUntil: 'load' });
      const shown = (selector) => page.$eval(selector, (element) => element.getClientRects().length > 0);
      const note = await page.$eval('#not-served', (element) => element.textContent);
      assert.ok(note.includes('This page must be served by a web server.'), note);
      assert.ok(note.includes('python3 -m http.server 8000'), note);
      assert.equal(await shown('#not-served'), true);
      // With its boot script, the page shows the note alone; without, the note stands anyway.
      assert.equal(await shown('#loading'), !javaScript);
      assert.equal(await shown('#failed'), false);
    } finally {
      await browser.close();
    }
  });
}
