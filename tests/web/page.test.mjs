// The page around the game's terminal as a player meets it: the focus at load, the live region
// a screen reader reads, the terminal fitted whole to every viewport, the on-screen keys of a
// touch screen, and the notes under the terminal.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  expectNothingAmiss,
  expectTitle,
  kBetNumberPrompt,
  openGame,
  playQuickGame,
  startGame,
} from './support/game_tests.mjs';

test('the live region tells the lines of one roll once each, whole, in the order written', async (t) => {
  const game = await openGame(t, { search: '?seed=7&fast' });
  await expectTitle(game);
  // The keys go to the terminal from the start.
  assert.equal(await game.run(() => document.activeElement === window.tumblebet.terminal.textarea), true);
  await startGame(game, 1000);
  await game.nextPrompt([kBetNumberPrompt]);
  const before = (await game.spoken()).length;
  await game.answer('7\r');
  await game.nextPrompt(['Enter a bet']);
  await game.answer('10\r');
  await game.nextPrompt([kBetNumberPrompt]);
  assert.deepEqual((await game.spoken()).slice(before), [
    'Enter a bet from 10 to 100',
    'You bet 10 on 7',
    'You rolled 6 and 5 totaling 11',
    'How unfortunate, you lost your bet of 10',
    'You lost 10 and now have 490 points',
    'Enter a number from 2 to 12 to bet on, 13 for odd, 14 for even',
  ]);
  await expectNothingAmiss(game);
});

const kViewports = [
  // `font`: the least font size that fills the room, in CSS pixels.
  { name: 'a phone held upright', viewport: { width: 390, height: 844, hasTouch: true, isMobile: true }, touch: true, font: 7 },
  { name: 'a small window', viewport: { width: 800, height: 600 }, touch: false, font: 14 },
  { name: 'a full HD screen', viewport: { width: 1920, height: 1080 }, touch: false, font: 24 },
];

for (const { name, viewport, touch, font } of kViewports) {
  test(`the terminal fits whole on ${name} (${viewport.width}x${viewport.height})`, async (t) => {
    const game = await openGame(t, { search: '?seed=x', page: { viewport } });
    await expectTitle(game);
    const seen = await game.run(() => {
      const box = document.querySelector('#terminal .xterm-screen').getBoundingClientRect();
      const keys = document.getElementById('touch-keys').getBoundingClientRect();
      return {
        box: [box.left, box.top, box.right, box.bottom],
        scroll: [document.scrollingElement.scrollWidth, document.scrollingElement.scrollHeight],
        keys: keys.height > 0 ? keys.bottom : null,
        note: document.getElementById('notes').textContent,
        small: document.getElementById('notes').textContent.includes('The text is small'),
        font: window.tumblebet.terminal.options.fontSize,
      };
    });
    const [left, top, right, bottom] = seen.box;
    assert.ok(left >= 0 && top >= 0, `the terminal starts at ${left}, ${top}`);
    assert.ok(right <= viewport.width && bottom <= viewport.height, `it ends at ${right}, ${bottom}`);
    assert.ok(seen.font >= font, `a font of ${seen.font} px`);
    assert.deepEqual(seen.scroll, [viewport.width, viewport.height], 'nothing to scroll to');
    // The on-screen keys on a touch screen alone, inside the viewport.
    assert.equal(seen.keys !== null, touch);
    assert.ok(seen.keys === null || seen.keys <= viewport.height);
    // The refused seed is said under the terminal; so is small text, on the phone alone.
    assert.ok(seen.note.includes('The seed "x" is not a whole number'), seen.note);
    assert.equal(seen.small, touch);
    await expectNothingAmiss(game);
  });
}

test('a whole game is played with taps on the on-screen keys of a phone', async (t) => {
  const viewport = { width: 390, height: 844, hasTouch: true, isMobile: true };
  const game = await openGame(t, { search: '?fast', page: { viewport } });
  await expectTitle(game);
  const terminal = () => game.run(() => document.activeElement === window.tumblebet.terminal.textarea);
  await game.tapAnswer('n');
  await game.nextPrompt(['What is your first name?']);
  await game.tapAnswer('\r'); // no name: the game takes an empty one
  assert.equal(await terminal(), true, 'a tap took the focus');
  await playQuickGame(game, (keys) => game.tapAnswer(keys));
  await game.tap('\x1b');
  assert.equal(await game.waitForEnd(), 'The game has ended.');
  await expectNothingAmiss(game);
});
