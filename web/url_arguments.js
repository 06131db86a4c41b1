// The game's options a page address may ask for, read as the command line reads them, turned
// into the game's arguments, with a note for each value that is refused:
//   ?fast and ?mute: on with no value, 1, true or yes; off with 0, false or no (any case);
//   ?seed=N: N as 1 to 10 decimal digits worth at most 4294967295, the largest seed the game
//   takes; a bad seed is refused, and the dice are seeded from the time.
// Given twice, the last counts, as on the command line. Nothing else from the address reaches
// the game.
const kOn = ['', '1', 'true', 'yes'];
const kOff = ['0', 'false', 'no'];
const kLargestSeed = 4294967295;

function switchOption(parameters, name, notes) {
  const values = parameters.getAll(name);
  if (values.length === 0) {
    return false;
  }
  const value = values[values.length - 1].toLowerCase();
  if (kOn.includes(value)) {
    return true;
  }
  if (!kOff.includes(value)) {
    notes.push(
      `?${name}=${values[values.length - 1]} is not understood, so ${name} is off: ` +
        `?${name} or ?${name}=yes turns it on, ?${name}=no off.`,
    );
  }
  return false;
}

// `parameters`: the address's URLSearchParams. Gives { arguments, notes }.
export function readOptions(parameters) {
  const notes = [];
  const options = [];
  if (switchOption(parameters, 'fast', notes)) {
    options.push('--fast');
  }
  if (switchOption(parameters, 'mute', notes)) {
    options.push('--mute');
  }
  const seeds = parameters.getAll('seed');
  if (seeds.length > 0) {
    const seed = seeds[seeds.length - 1];
    if (/^[0-9]{1,10}$/.test(seed) && Number(seed) <= kLargestSeed) {
      options.push('--seed', seed);
    } else {
      notes.push(
        `The seed "${seed}" is not a whole number from 0 to ${kLargestSeed}, ` +
          'so the dice are seeded from the time.',
      );
    }
  }
  return { arguments: options, notes };
}
