#!/usr/bin/env python3
"""Times one cycle of the game in a terminal, for the browser benchmark's comparison.

    bench/terminal_cycle.py GAME SEED

Runs GAME --fast --seed SEED in an 80x25 pseudo-terminal from the folder that holds it and
answers each prompt the moment it is written, as bench/web_bench.mjs does in the page: no
instructions, the name Ann, the target 5000, every bet 10 on 7, every die rolled. Prints the
milliseconds from the first bet prompt to the fourth: the player's turn and the computer's.
"""
import fcntl
import os
import pty
import select
import struct
import sys
import termios
import time

ANSWERS = [
    (b"Do you want instructions?", b"n"),
    (b"What is your first name?", b"Ann\r"),
    (b"Enter the number of points required to win", b"5000\r"),
    (b"Enter a number from 2 to 12", b"7\r"),
    (b"Enter a bet", b"10\r"),
    (b"Roll the bonus die", b"\r"),
    (b"Roll the turnover die", b"\r"),
    (b"Please roll the dice for me", b" "),
]
BET_PROMPT = b"Enter a number from 2 to 12"


def main():
    game, seed = os.path.abspath(sys.argv[1]), sys.argv[2]
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(os.path.dirname(game))
        os.environ["TERM"] = "xterm"
        os.execv(game, [game, "--fast", "--seed", seed])
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    seen = b""
    answered = 0  # the output read up to the last prompt answered
    bet_prompts = []
    deadline = time.monotonic() + 120
    try:
        while len(bet_prompts) < 4 and time.monotonic() < deadline:
            ready, _, _ = select.select([fd], [], [], 1.0)
            if not ready:
                continue
            seen += os.read(fd, 65536)
            now = time.monotonic()
            while True:
                found = [(seen.find(prompt, answered), prompt, keys) for prompt, keys in ANSWERS]
                found = [entry for entry in found if entry[0] >= 0]
                if not found:
                    break
                at, prompt, keys = min(found)
                answered = at + len(prompt)
                if prompt == BET_PROMPT:
                    bet_prompts.append(now)
                os.write(fd, keys)
    finally:
        os.kill(pid, 9)
        os.waitpid(pid, 0)
    if len(bet_prompts) < 4:
        print("no cycle within 120 s", file=sys.stderr)
        return 1
    print(f"{(bet_prompts[3] - bet_prompts[0]) * 1000:.0f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
