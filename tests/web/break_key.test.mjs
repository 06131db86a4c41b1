// Ctrl+C in the browser build: a key while the game waits for one, and everywhere else the
// end of the run, as the break key ends a console program; the page then says so.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { sleep } from './support/deadline.mjs';
import { expectNothingAmiss, expectTitle, openGame, waitForTheCues } from './support/game_tests.mjs';

test('Ctrl+C is a key at a key prompt, and ends the run at a line prompt', async (t) => {
  const game = await openGame(t);
  await expectTitle(game);
  // Code 3 is no answer to the question: it is asked again.
  await game.answer('');
  await game.pressCtrlC();
  await game.nextPrompt(['Do you want instructions?']);
  assert.equal(await game.endMessage(), null);

  await game.answer('n');
  await game.nextPrompt(['What is your first name?']);
  await game.type('An');
  await game.waitForRow(22, 'What is your first name?  An');
  const before = await game.screen();
  await game.pressCtrlC();
  assert.equal(await game.waitForEnd(), 'The game was stopped with Ctrl+C.');
  assert.deepEqual(await game.screen(), before, 'the terminal stays as it was');
  await expectNothingAmiss(game);
});

// From Ctrl+C's key event to the page's end message, on the page's own clock.
async function breakTook(game) {
  const [keys, endedAt] = await game.run(() => [window.__keys, window.__endedAt]);
  return endedAt - keys.findLast((key) => key.ctrl && key.key === 'c').at;
}

test('Ctrl+C during a pause ends the run at once', async (t) => {
  const game = await openGame(t);
  await game.waitForRow(7, `${' '.repeat(33)}Tumblebet`);
  assert.equal(await game.row(22), '');
  await game.pressCtrlC();
  assert.equal(await game.waitForEnd(), 'The game was stopped with Ctrl+C.');
  const took = await breakTook(game);
  assert.ok(took <= 100, `the run ended ${took} ms after Ctrl+C`);
  // Well past the end of the pause, the question has not come.
  await sleep(1500);
  assert.equal((await game.written()).indexOf('Do you want instructions?'), -1);
  await expectNothingAmiss(game);
});

test('Ctrl+C during a cue ends the run at once', async (t) => {
  const game = await openGame(t);
  await expectTitle(game);
  await waitForTheCues(game);
  await game.answer('n');
  await game.nextPrompt(['What is your first name?']);
  // Enter ends the name, and the intro cue plays for more than a second.
  await game.type('Ann\r');
  await game.pressCtrlC();
  assert.equal(await game.waitForEnd(), 'The game was stopped with Ctrl+C.');
  assert.ok((await game.cues()).length === 1, 'the break came during the intro cue');
  const took = await breakTook(game);
  assert.ok(took <= 100, `the run ended ${took} ms after Ctrl+C`);
  await sleep(1500);
  assert.equal((await game.written()).indexOf('Time to roll'), -1);
  await expectNothingAmiss(game);
});
