// The length of a PCM WAV file held in memory, from its format and data chunks: its rate and
// its whole frames (the data chunk's claimed size clamped to the bytes there).
export function wavLength(bytes) {
  let rate = 0;
  let blockAlign = 0;
  for (let at = 12; at + 8 <= bytes.length; ) {
    const id = bytes.toString('ascii', at, at + 4);
    const size = bytes.readUInt32LE(at + 4);
    if (id === 'fmt ' && size >= 16) {
      rate = bytes.readUInt32LE(at + 12);
      blockAlign = bytes.readUInt16LE(at + 20);
    } else if (id === 'data' && rate > 0 && blockAlign > 0) {
      return { rate, frames: Math.floor(Math.min(size, bytes.length - at - 8) / blockAlign) };
    }
    at += 8 + size + (size % 2);
  }
  return null;
}
