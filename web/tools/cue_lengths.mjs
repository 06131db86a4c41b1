// Writes the cue list the game's module carries (emcc --pre-js): each cue file's path from the
// page, with its rate and frames, so that a cue's length is known before its sound arrives.
// The order is cuegen's list's, which the page fetches them in.
//
//   node cue_lengths.mjs CUE-LIST PAGE-FOLDER OUTPUT
import { readFileSync, writeFileSync } from 'node:fs';
import { relative } from 'node:path';

import { wavLength } from './wav_length.mjs';

const [list, pageFolder, output] = process.argv.slice(2);
const lengths = {};
for (const file of readFileSync(list, 'utf8').split('\n').filter(Boolean)) {
  const length = wavLength(readFileSync(file));
  if (!length) {
    throw new Error(`${file} holds no PCM sound`);
  }
  lengths[relative(pageFolder, file)] = [length.rate, length.frames];
}
writeFileSync(
  output,
  `// Written by web/tools/cue_lengths.mjs: every cue's rate and frames.\nModule['cueLengths'] = ${JSON.stringify(lengths)};\n`,
);
