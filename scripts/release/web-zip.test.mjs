// The page of the released web zip, served from the folder it was unpacked in (named by
// TUMBLEBET_WEB_BUILD): the title appears in headless Chromium and the name prompt answers,
// with nothing fetched from outside the folder and nothing missing from it. The browser tests'
// own tooling serves the folder and drives the browser.
import { test } from 'node:test';

import {
  expectNothingAmiss,
  expectTitle,
  openGame,
} from '../../tests/web/support/game_tests.mjs';

test('the unpacked web zip shows the title and takes a name', async (t) => {
  const game = await openGame(t);
  await expectTitle(game);
  await game.answer('n');
  await game.nextPrompt(['What is your first name?']);
  await game.answer('Ann\r');
  await game.nextPrompt(['Enter the number of points required to win']);
  await expectNothingAmiss(game);
});
