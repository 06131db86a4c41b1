// The length of a PCM WAV file, from its format and data chunks.
import { readFileSync } from 'node:fs';

export function wavDurationMs(path) {
  const bytes = readFileSync(path);
  let bytesPerSecond = 0;
  for (let at = 12; at + 8 <= bytes.length; ) {
    const id = bytes.toString('ascii', at, at + 4);
    const size = bytes.readUInt32LE(at + 4);
    if (id === 'fmt ') {
      bytesPerSecond = bytes.readUInt32LE(at + 16);
    } else if (id === 'data' && bytesPerSecond > 0) {
      return (Math.min(size, bytes.length - at - 8) / bytesPerSecond) * 1000;
    }
    at += 8 + size + (size % 2);
  }
  throw new Error(`${path} has no PCM data`);
}
