// The game in a real headless Chromium, played through the page's terminal as a player plays
// it: a whole run, keys typed ahead, the computer's roll request, and the end of a run. The
// screen is read from the terminal's rows and cursor, as the pseudo-terminal tests read theirs.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import {
  artifacts,
  betTenOnSevenUntil,
  expectNothingAmiss,
  expectTitle,
  openGame,
  playQuickGame,
  startGame,
} from './support/game_tests.mjs';
import { waitFor } from './support/deadline.mjs';

test('a whole run: instructions, an accented name, a game to its verdict, the summary', async (t) => {
  // At the quick pace: the pauses and cues are the other tests' business.
  const game = await openGame(t, { search: '?fast' });
  await expectTitle(game);
  mkdirSync(artifacts, { recursive: true });
  await game.page.screenshot({ path: join(artifacts, 'title.png') });

  await game.type('y');
  await game.waitForRow(25, 'Press C to continue or R to return to the game');
  assert.ok((await game.row(1)).startsWith('Instructions for Tumblebet'));
  assert.equal(
    await game.row(10),
    'Payouts are: 2 and 12 are 35 to 1, 3 and 11 are 17 to 1, 4 and 10 are 11 to 1,',
  );
  await game.type('C');
  await game.waitForRow(25, 'Press B to back up or R to return to the game');
  await game.type('b');
  await game.waitForRow(25, 'Press C to continue');
  await game.type('r');
  await game.waitForRow(22, 'What is your first name?');
  const { rows, column } = await game.screen();
  rows.forEach((text, row) => {
    if (row > 0 && row !== 9 && row !== 22) {
      assert.equal(text, '', `row ${row}`);
    }
  });
  assert.equal(rows[9], `${' '.repeat(33)}Tumblebet`);
  assert.equal(column, 27);

  const kept = 'Ελένη Παπαδοπο'; // the first 14 characters of the name typed
  await game.answer('Ελένη Παπαδοπούλου\r');
  const { verdict } = await playQuickGame(game, (keys) => game.answer(keys));

  const won = verdict[0].startsWith(`Congratulations ${kept}, you beat me `);
  const lost = verdict[0].startsWith(`Hehehehehehehehehehehehehehehe, too bad ${kept}, I beat you `);
  const tied = verdict[0].startsWith(`Incredible ${kept}, we tie with `);
  assert.ok(won || lost || tied, verdict[0]);
  if (lost) {
    assert.equal(verdict[1], 'Better luck next time');
  }
  const summary = await game.screen();
  assert.equal(summary.rows[12], 'We played one game');
  const breakdown = won
    ? `Nice job ${kept}, you won 1 and I won  0`
    : lost
      ? `I beat you this time ${kept}, I  won 1 and you won  0`
      : `It is a push  ${kept}, we both won  0`;
  assert.equal(summary.rows[13], breakdown);
  assert.equal(summary.rows[21], `Tumblebet ${kept}`);
  assert.equal(summary.rows[22], 'Press escape to exit');
  assert.deepEqual([summary.column, summary.row], [22, 22]);

  await game.type('n');
  assert.equal(await game.wroteWithin(700), false, 'the summary took a key that is no Escape');
  await game.type('\x1b');
  assert.equal(await game.waitForEnd(), 'The game has ended.');
  // The terminal keeps the last screen, and the game takes no more keys.
  assert.deepEqual((await game.screen()).rows, summary.rows);
  await game.run(() => window.tumblebet.terminal.input('q'));
  assert.equal(await game.wroteWithin(300), false);
  await expectNothingAmiss(game);
});

test('keys typed during a pause are read later, in order', async (t) => {
  const game = await openGame(t);
  // The title stands and the instructions question waits for its pause to end.
  await game.waitForRow(7, `${' '.repeat(33)}Tumblebet`);
  assert.equal(await game.row(22), '');
  const before = (await game.written()).length;
  await game.type('nAnn\r1000\r');
  const written = await game.written();
  assert.equal(written.indexOf('Do you want instructions?', before), -1, 'the keys came too late');

  await game.waitForRow(22, 'Enter a number from 2 to 12 to bet on, 13 for odd, 14 for even');
  assert.equal(await game.row(21), 'Okay Ann, your turn for three rolls, you have 500 points');
  const all = await game.written();
  const order = [
    'Do you want instructions?',
    'What is your first name?  Ann',
    'Time to roll Ann',
    '1000',
  ];
  let at = 0;
  for (const text of order) {
    const found = all.indexOf(text, at);
    assert.ok(found >= at, `"${text}" after position ${at}`);
    at = found + text.length;
  }
  await expectNothingAmiss(game);
});

test('at the roll request a wrong key redraws it, and Page Down quits with its two codes', async (t) => {
  const game = await openGame(t, { search: '?fast' });
  // With stakes of 10 neither side can end a game to 5000 in one turn.
  await startGame(game, 5000);
  await betTenOnSevenUntil(game, (prompt) => prompt === 'Please roll the dice for me');
  assert.ok((await game.row(20)).startsWith('My turn Ann, I have '));
  assert.ok((await game.row(21)).startsWith('I bet '));
  const request = 'Please roll the dice for me ';
  assert.deepEqual(
    [await game.row(22), (await game.screen()).column],
    [request.trimEnd(), request.length + 1],
  );

  const count = (text) => text.split(request).length - 1;
  await game.answer('x');
  await game.nextPrompt(['Please roll the dice for me']);
  assert.equal(count((await game.written()).slice(game.answeredAt)), 1, 'x redraws the request once');
  assert.equal((await game.screen()).column, request.length + 1);

  // 224 is refused and draws the request once more; 81 is taken as Q and quits.
  await game.answer('');
  await game.press('PageDown');
  await game.waitForRow(22, 'Press escape to exit');
  const sincePageDown = (await game.written()).slice(game.answeredAt);
  assert.equal(count(sincePageDown.slice(0, sincePageDown.indexOf('We played'))), 1);
  assert.equal(await game.row(12), 'We played 0 games');
  assert.equal(await game.row(13), 'It is a push  Ann, we both won  0');
  await expectNothingAmiss(game);
});

test('the end message offers a new game: the focus is on it, Tab reaches the rest, Enter starts it', async (t) => {
  const game = await openGame(t, { search: '?seed=7&fast' });
  await expectTitle(game);
  await game.type('\x1b');
  await game.waitForRow(22, `${' '.repeat(33)}Press ESCAPE to exit`);
  const farewell = 'So sorry you must leave so soon, come on back for fun';
  assert.equal(await game.row(12), `${' '.repeat(13)}${farewell}`);
  await game.type('\x1b');
  assert.equal(await game.waitForEnd(), 'The game has ended.');
  // The live region tells the end last, once the terminal has shown the game's last rows.
  await waitFor(
    async () => (await game.spoken()).at(-1) === 'The game has ended.',
    5000,
    'the end told in the live region',
    async () => JSON.stringify((await game.spoken()).slice(-3)),
  );
  assert.equal(await game.run(() => document.activeElement.id), 'again');
  // Tab goes through the page's controls, never back into the ended game's terminal.
  const focused = [];
  for (const key of ['Tab', 'Tab', 'Shift+Tab', 'Shift+Tab']) {
    if (key === 'Shift+Tab') {
      await game.page.keyboard.down('Shift');
      await game.press('Tab');
      await game.page.keyboard.up('Shift');
    } else {
      await game.press('Tab');
    }
    focused.push(await game.run(() => document.activeElement.id));
  }
  assert.deepEqual(focused, ['sound', 'new-game', 'sound', 'again']);
  await Promise.all([game.page.waitForNavigation({ timeout: 10000 }), game.press('Enter')]);
  assert.ok(game.page.url().endsWith('/?seed=7&fast'), game.page.url());
  await expectTitle(game);
  await expectNothingAmiss(game);
});
