// The page of the released web zip, served from the folder it was unpacked in (named by
// TUMBLEBET_WEB_BUILD): the title appears in headless Chromium, the name prompt takes a name
// and the game reaches its first bet, with nothing fetched from outside the folder and
// nothing missing from it. The browser tests' own tooling serves the folder and drives the
// browser.
import { test } from 'node:test';

import {
  expectNothingAmiss,
  kBetNumberPrompt,
  openGame,
  startGame,
} from '../../tests/web/support/game_tests.mjs';

test('the unpacked web zip shows the title, takes a name and starts a game', async (t) => {
  const game = await openGame(t);
  await startGame(game, 1000);
  await game.nextPrompt([kBetNumberPrompt]);
  await expectNothingAmiss(game);
});
