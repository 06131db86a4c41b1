// The cues of the browser build, heard through the page's Web Audio API: each fetched once,
// each holding the game until its ended event, and waited out silently while the page may not
// play sound yet. The cues are watched through the browser's own audio nodes (see
// support/game_page.mjs).
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';

import {
  betTenOnSevenUntil,
  buildFolder,
  expectNothingAmiss,
  expectTitle,
  kBetNumberPrompt,
  openGame,
  origin,
  startGame,
  waitForTheCues,
} from './support/game_tests.mjs';
import { waitFor } from './support/deadline.mjs';
import { wavDurationMs } from './support/wav_duration.mjs';

// The intro cue, from the Enter that ends the name to the match's cleared screen, the first
// thing written after it: how many cues the page played, and how long the game was held.
async function timeTheIntro(game) {
  await expectTitle(game);
  await game.answer('n');
  await game.nextPrompt(['What is your first name?']);
  await game.type('Ann\r');
  await game.waitForRow(22, 'Enter the number of points required to win');
  const written = await game.written();
  const clear = written.indexOf('\x1b[H\x1b[2J', written.indexOf('What is your first name?'));
  const clearedAt = (await game.writes()).find((write) => write.end > clear).at;
  const enteredAt = (await game.run(() => window.__keys)).findLast((key) => key.key === 'Enter').at;
  return { played: (await game.cues()).length, held: clearedAt - enteredAt };
}

const kModes = [
  { mode: 'by default', search: '', played: 1, held: 'length' },
  // The address's ?mute is final: the switch shows it, and cannot turn the sound on.
  { mode: 'with ?mute', search: '?mute', switchShows: 'off and disabled', played: 0, held: 'length' },
  { mode: 'with ?fast', search: '?fast', played: 0, held: 'none' },
  { mode: 'with the sound switched off', search: '', switchOff: true, played: 0, held: 'length' },
];

for (const { mode, search, switchShows = 'on', switchOff, played, held } of kModes) {
  test(`the cue modes: ${mode}, ${played} cue played, held for ${held}`, async (t) => {
    const game = await openGame(t, { search });
    await waitForTheCues(game);
    const shown = await game.run(() => {
      const control = document.getElementById('sound');
      return control.checked ? 'on' : control.disabled ? 'off and disabled' : 'off';
    });
    assert.equal(shown, switchShows, 'the sound switch');
    if (switchOff) {
      await game.page.click('label.switch');
      assert.equal(await game.run(() => document.getElementById('sound').checked), false);
    }
    const intro = wavDurationMs(join(buildFolder, 'data', 'intr.wav'));
    const timed = await timeTheIntro(game);
    assert.equal(timed.played, played, 'cues played');
    // Held for the cue's length, and never much longer.
    const [least, most] = held === 'length' ? [intro - 50, intro + 100] : [0, 100];
    assert.ok(timed.held >= least && timed.held <= most, `held ${timed.held} ms, cue of ${intro} ms`);
    await expectNothingAmiss(game);
  });
}

test('each cue is fetched once and holds the game until it has ended', async (t) => {
  const game = await openGame(t);
  await startGame(game, 5000);
  // Two rolls, then 999 at the third roll's bet prompt quits.
  let betPrompts = 0;
  await betTenOnSevenUntil(game, (prompt) => prompt === kBetNumberPrompt && ++betPrompts === 3);
  await game.answer('999\r');
  await game.waitForRow(22, 'Press escape to exit');

  const cues = await game.cues();
  const writes = await game.writes();
  // The intro, two rolls of at least three cues each (shake, roll, win or lose), the quit.
  assert.ok(cues.length >= 8, `${cues.length} cues played`);
  for (const cue of cues) {
    assert.ok(cue.ended !== null, 'a cue never ended');
    // The ended event may come a few milliseconds before the sound's nominal end.
    assert.ok(cue.ended - cue.started >= cue.duration - 50, JSON.stringify(cue));
    const during = writes.filter((write) => write.at > cue.started && write.at < cue.ended);
    assert.deepEqual(during, [], `the game wrote during a cue of ${cue.duration} ms`);
  }
  const fetches = {};
  for (const url of game.requests.filter((url) => url.endsWith('.wav'))) {
    fetches[url] = (fetches[url] ?? 0) + 1;
  }
  assert.equal(fetches[`${origin()}/data/shdi.wav`], 1, JSON.stringify(fetches));
  assert.ok(Object.values(fetches).every((times) => times === 1), JSON.stringify(fetches));
  await expectNothingAmiss(game);
});

test('until a key is pressed in the page, a cue is waited out silently for its length', async (t) => {
  // Input through the terminal's own API is no key press of the player's: the page does not
  // get the user activation that lets it play sound.
  const game = await openGame(t, { autoplay: false });
  await expectTitle(game);
  await game.run(() => window.tumblebet.terminal.input('n', false));
  await game.waitForRow(22, 'What is your first name?');
  const enteredAt = await game.run(() => {
    window.tumblebet.terminal.input('Ann\r', false);
    return performance.now();
  });
  await game.waitForRow(22, 'Enter the number of points required to win');
  // The match begins with a cleared screen, the first thing written after the cue.
  const written = await game.written();
  const clear = written.indexOf('\x1b[H\x1b[2J', written.indexOf('What is your first name?'));
  const clearedAt = (await game.writes()).find((write) => write.end > clear).at;
  const intro = wavDurationMs(join(buildFolder, 'data', 'intr.wav'));
  const waited = clearedAt - enteredAt;
  assert.ok(waited >= intro - 50, `${waited} ms for a cue of ${intro} ms`);
  assert.deepEqual(await game.cues(), [], 'a cue was played before any key was pressed');
  assert.ok(game.requests.includes(`${origin()}/data/intr.wav`));

  // Keys pressed in the page let it play sound: the next roll is heard.
  await game.answer('5000\r');
  await betTenOnSevenUntil(game, (prompt) => prompt === 'Enter a bet');
  await game.answer('10\r');
  await waitFor(async () => (await game.cues()).length > 0, 15000, 'cue played after the keys');
  await expectNothingAmiss(game);
});
