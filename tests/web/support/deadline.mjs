// Every wait of the browser tests has a deadline.
export function withDeadline(promise, milliseconds, what) {
  let timer;
  const expired = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`no ${what} within ${milliseconds} ms`)), milliseconds);
  });
  return Promise.race([promise, expired]).finally(() => clearTimeout(timer));
}

export const sleep = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

// Polls `check` (async, giving a value or nothing) until it gives a value; fails after
// `milliseconds`, with what `describe` says about the state then.
export async function waitFor(check, milliseconds, what, describe = async () => '') {
  const deadline = Date.now() + milliseconds;
  for (;;) {
    const value = await check();
    if (value !== undefined && value !== null && value !== false) {
      return value;
    }
    if (Date.now() > deadline) {
      throw new Error(`no ${what} within ${milliseconds} ms\n${await describe()}`);
    }
    await sleep(25);
  }
}
