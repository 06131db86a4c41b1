// Text as it reaches the page from input methods, emoji pickers, dictation and phone keyboards:
// input events without a key (Puppeteer's sendCharacter), which must reach the game whole; and
// Ctrl+C over a selection, which copies it and leaves the game running.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { sleep } from './support/deadline.mjs';
import { expectNothingAmiss, expectTitle, openGame } from './support/game_tests.mjs';

test('text sent as input events arrives in the name whole: accented, CJK and emoji', async (t) => {
  const game = await openGame(t, { search: '?fast' });
  await expectTitle(game);
  await game.answer('n');
  await game.nextPrompt(['What is your first name?']);
  // Three commits, as an input method makes them, around a typed key.
  await game.page.keyboard.sendCharacter('Zoë');
  await game.type(' ');
  await game.page.keyboard.sendCharacter('李雷');
  await game.page.keyboard.sendCharacter('🎲');
  await game.waitForRow(22, 'What is your first name?  Zoë 李雷🎲');
  await game.answer('\r');
  await game.nextPrompt(['Enter the number of points required to win']);
  assert.ok((await game.written()).includes('Time to roll Zoë 李雷🎲'), 'the name the game kept');
  await expectNothingAmiss(game);
});

test('Ctrl+C over a selection copies it, and the game goes on', async (t) => {
  const game = await openGame(t);
  await expectTitle(game);
  await game.answer('n');
  await game.nextPrompt(['What is your first name?']);
  // The title's name on row 7, selected with the mouse.
  const box = await game.run(() => {
    const rect = document.querySelector('#terminal .xterm-screen').getBoundingClientRect();
    return { left: rect.left, top: rect.top, cell: rect.width / 80, row: rect.height / 25 };
  });
  const y = box.top + box.row * 6.5;
  await game.page.mouse.move(box.left + box.cell * 33.2, y);
  await game.page.mouse.down();
  await game.page.mouse.move(box.left + box.cell * 41.8, y, { steps: 5 });
  await game.page.mouse.up();
  assert.equal(await game.run(() => window.tumblebet.terminal.getSelection()), 'Tumblebet');
  await game.pressCtrlC();
  await sleep(300);
  assert.equal(await game.endMessage(), null, 'the copy stopped the game');
  assert.deepEqual(await game.run(() => window.__copied), ['Tumblebet']);
  // The selection is gone with the copy: the next Ctrl+C is the game's.
  await game.type('An');
  await game.waitForRow(22, 'What is your first name?  An');
  await game.pressCtrlC();
  assert.equal(await game.waitForEnd(), 'The game was stopped with Ctrl+C.');
  await expectNothingAmiss(game);
});
