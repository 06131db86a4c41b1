// The page's address read as the command line reads the game's options: the switches' values,
// the seed's, the last of two counting, and a note for each value refused.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { readOptions } from '../../web/url_arguments.js';

const kBadSeed = (seed) =>
  `The seed "${seed}" is not a whole number from 0 to 4294967295, so the dice are seeded from the time.`;

const kCases = [
  { name: 'no parameters', search: '', expected: [] },
  { name: 'fast with no value', search: '?fast', expected: ['--fast'] },
  { name: 'on: 1, true, yes in any case', search: '?fast=TRUE&mute=Yes', expected: ['--fast', '--mute'] },
  { name: 'mute with 1', search: '?mute=1', expected: ['--mute'] },
  { name: 'off: 0, false, no', search: '?fast=0&mute=false', expected: [] },
  { name: 'mute=no is off', search: '?mute=no', expected: [] },
  { name: 'the last of two counts', search: '?fast=no&fast&mute&mute=0', expected: ['--fast'] },
  {
    name: 'a value that is neither is refused, and the switch is off',
    search: '?fast=maybe',
    expected: [],
    notes: ['?fast=maybe is not understood, so fast is off: ?fast or ?fast=yes turns it on, ?fast=no off.'],
  },
  {
    name: 'all three, in a fixed order',
    search: '?seed=42&mute&fast',
    expected: ['--fast', '--mute', '--seed', '42'],
  },
  { name: 'ten digits', search: '?seed=4294967295', expected: ['--seed', '4294967295'] },
  { name: 'zero', search: '?seed=0', expected: ['--seed', '0'] },
  { name: 'of two seeds the last counts', search: '?seed=1&seed=2', expected: ['--seed', '2'] },
  { name: 'a good seed after a bad one counts', search: '?seed=x&seed=5', expected: ['--seed', '5'] },
  { name: 'eleven digits', search: '?seed=12345678901', expected: [], notes: [kBadSeed('12345678901')] },
  { name: 'past the largest seed', search: '?seed=4294967296', expected: [], notes: [kBadSeed('4294967296')] },
  { name: 'a negative seed', search: '?seed=-1', expected: [], notes: [kBadSeed('-1')] },
  { name: 'a seed with a sign', search: '?seed=%2B5', expected: [], notes: [kBadSeed('+5')] },
  { name: 'a seed with an option after it', search: '?seed=1%20--help', expected: [], notes: [kBadSeed('1 --help')] },
  { name: 'a seed that is an option', search: '?seed=--version', expected: [], notes: [kBadSeed('--version')] },
  { name: 'an empty seed', search: '?seed=', expected: [], notes: [kBadSeed('')] },
  { name: 'a seed with a line end', search: '?seed=7%0A', expected: [], notes: [kBadSeed('7\n')] },
  { name: 'non-ASCII digits', search: '?seed=%D9%A3', expected: [], notes: [kBadSeed('٣')] },
  { name: 'unknown parameters are dropped', search: '?help&version&--fast&arguments=x', expected: [] },
];

for (const { name, search, expected, notes = [] } of kCases) {
  test(`address options: ${name}`, () => {
    assert.deepEqual(readOptions(new URLSearchParams(search)), { arguments: expected, notes });
  });
}
