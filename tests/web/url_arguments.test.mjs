// The page's address turned into the game's command-line arguments: only the three options,
// and a seed only when it is decimal digits.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { gameArguments } from '../../web/url_arguments.js';

const kCases = [
  { name: 'no parameters', search: '', expected: [] },
  { name: 'fast', search: '?fast', expected: ['--fast'] },
  { name: 'mute with a value', search: '?mute=1', expected: ['--mute'] },
  {
    name: 'all three, in a fixed order',
    search: '?seed=42&mute&fast',
    expected: ['--fast', '--mute', '--seed', '42'],
  },
  { name: 'ten digits', search: '?seed=4294967295', expected: ['--seed', '4294967295'] },
  { name: 'a seed of eleven digits', search: '?seed=12345678901', expected: [] },
  { name: 'a negative seed', search: '?seed=-1', expected: [] },
  { name: 'a seed with a sign', search: '?seed=%2B5', expected: [] },
  { name: 'a seed with an option after it', search: '?seed=1%20--help', expected: [] },
  { name: 'a seed that is an option', search: '?seed=--version', expected: [] },
  { name: 'an empty seed', search: '?seed=', expected: [] },
  { name: 'a seed with a line end', search: '?seed=7%0A', expected: [] },
  { name: 'non-ASCII digits', search: '?seed=%D9%A3', expected: [] },
  { name: 'unknown parameters are dropped', search: '?help&version&--fast&arguments=x', expected: [] },
  { name: 'a second seed is not read', search: '?seed=1&seed=2', expected: ['--seed', '1'] },
];

for (const { name, search, expected } of kCases) {
  test(`address parameters: ${name}`, () => {
    assert.deepEqual(gameArguments(new URLSearchParams(search)), expected);
  });
}
