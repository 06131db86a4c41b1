// The length of a PCM WAV file in milliseconds.
import { readFileSync } from 'node:fs';

import { wavLength } from '../../../web/tools/wav_length.mjs';

export function wavDurationMs(path) {
  const length = wavLength(readFileSync(path));
  if (!length) {
    throw new Error(`${path} has no PCM data`);
  }
  return (length.frames / length.rate) * 1000;
}
