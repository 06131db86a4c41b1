// The game's options a page address may ask for, turned into its command-line arguments:
// ?fast gives --fast, ?mute gives --mute, ?seed=N gives --seed N when N is 1 to 10 decimal
// digits. Nothing else from the address reaches the game.
export function gameArguments(parameters) {
  const options = [];
  if (parameters.has('fast')) {
    options.push('--fast');
  }
  if (parameters.has('mute')) {
    options.push('--mute');
  }
  const seed = parameters.get('seed');
  if (seed !== null && /^[0-9]{1,10}$/.test(seed)) {
    options.push('--seed', seed);
  }
  return options;
}
