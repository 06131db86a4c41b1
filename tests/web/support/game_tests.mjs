// What every browser test file shares: one server for the build folder and one browser of
// each kind for the file, pages opened on them, and the checks every test ends with.
//
// TUMBLEBET_WEB_BUILD names the folder served (default build/web/site, the page's folder).
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';

import { launchBrowser } from './browser.mjs';
import { waitFor } from './deadline.mjs';
import { GamePage } from './game_page.mjs';
import { startServer } from './server.mjs';

export const buildFolder =
  process.env.TUMBLEBET_WEB_BUILD ||
  fileURLToPath(new URL('../../../build/web/site', import.meta.url));
// Test artifacts, such as the title's screenshot, are kept in the build tree, beside the site.
export const artifacts = join(buildFolder, '..', 'test-artifacts');

export const kVersionLine = 'Version 1.0 for the Web';

let server;
const browsers = {};

before(async () => {
  server = await startServer(buildFolder);
});

after(async () => {
  for (const browser of Object.values(browsers)) {
    await browser.close();
  }
  await server?.stop();
});

export const origin = () => server.origin;

// A page of the game in a browser that may play sound at once (`autoplay`), or in one that
// allows it only after a key or a click. The page is closed when the test ends, its screen
// printed first if the test failed.
// `page` holds GamePage.open's options.
export async function openGame(t, { search = '', autoplay = true, page = {} } = {}) {
  const kind = autoplay ? 'autoplay' : 'gesture';
  browsers[kind] ??= await launchBrowser({ autoplay });
  const game = await GamePage.open(browsers[kind], server.origin, search, page);
  t.after(async () => {
    if (t.passed === false) {
      console.log(await game.describe().catch(() => 'no screen'));
    }
    await game.page.close();
  });
  return game;
}

// Nothing was asked for outside the server's 127.0.0.1 origin, and the page reported no error.
export async function expectNothingAmiss(game) {
  assert.deepEqual(game.outside, [], 'requests outside 127.0.0.1');
  for (const url of game.requests) {
    assert.ok(url.startsWith(`${server.origin}/`), url);
  }
  assert.deepEqual(game.errors, [], 'errors on the page');
}

// The title stands when the instructions question has been written.
export async function expectTitle(game) {
  await game.waitForRow(22, 'Do you want instructions?  Y or N');
  const { rows, column, row, size } = await game.screen();
  assert.deepEqual(size, [80, 25]);
  assert.equal(rows[7], `${' '.repeat(33)}Tumblebet`);
  assert.equal(rows[9], `${' '.repeat(35)}${kVersionLine}`);
  assert.equal(rows[12], `${' '.repeat(22)}Made by the Tumblebet developers`);
  assert.equal(rows[14], `${' '.repeat(22)}Write to us on the Tumblebet project's issue tracker`);
  assert.ok(rows[16].startsWith('Tumblebet is free software'), rows[16]);
  assert.deepEqual([column, row], [36, 22]);
}

// From the title, without instructions, to the first bet prompt of a game with `target`.
export async function startGame(game, target) {
  await expectTitle(game);
  await game.answer('n');
  await game.nextPrompt(['What is your first name?']);
  await game.answer('Ann\r');
  await game.nextPrompt(['Enter the number of points required to win']);
  await game.answer(`${target}\r`);
}

// The prompts of a roll, on row 22.
export const kBetNumberPrompt = 'Enter a number from 2 to 12';
export const kRollPrompts = [
  kBetNumberPrompt,
  'Enter a bet',
  'Roll the bonus die',
  'Roll the turnover die',
  'Please roll the dice for me',
];

// Bets 10 on 7 at the prompts until `until` stands, rolling every extra die with Enter.
export async function betTenOnSevenUntil(game, until) {
  const answers = {
    [kBetNumberPrompt]: '7\r',
    'Enter a bet': '10\r',
    'Roll the bonus die': '\r',
    'Roll the turnover die': '\r',
  };
  let prompt = await game.nextPrompt(kRollPrompts);
  while (!until(prompt)) {
    await game.answer(answers[prompt]);
    prompt = await game.nextPrompt(kRollPrompts);
  }
  return prompt;
}

// Every cue has settled (decoded, or known to be missing), so none is waited out silently for
// not being ready yet.
export async function waitForTheCues(game) {
  await waitFor(
    () => game.run(() => window.tumblebet.cues()?.settled === window.tumblebet.cues()?.total),
    15000,
    'every cue fetched and decoded',
  );
}

const kQuickGamePrompts = [
  'Enter the number of points required to win',
  'Enter a number from 2 to 12',
  'Enter a bet',
  'Please roll the dice for me',
  'Roll the bonus die',
  'Roll the turnover die',
  'Do you want to play again?',
  'Press escape to exit',
];

// Answers the prompts until the closing summary's, playing the quickest game the rules allow
// whatever the dice: the target 1000, and every stake the most the player may bet on 2.
// `answer(keys)` sends each answer (typed, or tapped).
export async function playQuickGame(game, answer) {
  const record = {};
  const deadline = Date.now() + 8 * 60 * 1000;
  while (Date.now() < deadline) {
    const prompt = await game.nextPrompt(kQuickGamePrompts, 60000);
    if (prompt === 'Enter the number of points required to win') {
      await answer('1000\r');
    } else if (prompt === 'Enter a number from 2 to 12') {
      await answer('2\r');
    } else if (prompt === 'Enter a bet') {
      // "Enter a bet from 10 to N " or "Enter a bet of N ": the most allowed is the last number.
      const stake = /(\d+)\D*$/.exec(await game.row(22))[1];
      await answer(`${stake}\r`);
    } else if (prompt === 'Do you want to play again?') {
      record.verdict = [await game.row(13), await game.row(14)];
      await answer('n');
    } else if (prompt === 'Press escape to exit') {
      return record;
    } else {
      await answer(' ');
    }
  }
  throw new Error(`the game did not end in time\n${await game.describe()}`);
}
