#!/usr/bin/env bash
# Starts an installed game in a terminal, from a folder without data/, and checks that it
# shows its title and plays its intro cue from its installed data folder. A copy of the binary
# outside the installed tree finds no cues, which shows the check can tell; and an empty data/
# folder in the working directory does not hide the installed cues, since each cue is looked
# for on its own.
#
#   scripts/check-install.sh <installed tumblebet executable>
set -euo pipefail
game=$(realpath "$1")
work=$(mktemp -d)
socket="tumblebet-install-$$"
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "check-install: $*" >&2
  tmux -L "$socket" capture-pane -p -t play 2>/dev/null >&2 || true
  exit 1
}

# Waits up to $2 seconds for the screen to show the text $1.
wait_for() {
  local deadline=$((SECONDS + $2))
  until tmux -L "$socket" capture-pane -p -t play 2>/dev/null | grep -qF -- "$1"; do
    ((SECONDS < deadline)) || fail "no \"$1\" on the screen of $game"
    sleep 0.1
  done
}

# Plays up to the target prompt with the given binary and gives the bytes of sound it sent
# to SDL's disk device. The intro cue has finished by the time the target prompt shows.
# With a second argument, the working directory has an empty data/ folder of its own.
sound_bytes() {
  local binary=$1 audio=$work/audio.raw
  rm -rf "$audio" "$work/cwd"
  mkdir -p "$work/cwd"
  [[ $# -lt 2 ]] || mkdir "$work/cwd/data"
  tmux -L "$socket" -f /dev/null new-session -d -s play -x 80 -y 25 -c "$work/cwd" \
    "env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$audio $binary" >/dev/null
  wait_for "Do you want instructions?" 10
  wait_for "Tumblebet" 1
  tmux -L "$socket" send-keys -t play n
  wait_for "What is your first name?" 5
  tmux -L "$socket" send-keys -t play Ann Enter
  wait_for "Enter the number of points required to win" 15
  tmux -L "$socket" kill-server
  stat -c %s "$audio" 2>/dev/null || echo 0
}

installed=$(sound_bytes "$game")
((installed > 10000)) || fail "the installed game played no intro cue ($installed bytes of sound)"

cp "$game" "$work/alone"
alone=$(sound_bytes "$work/alone")
((alone == 0)) || fail "a copy outside the installed tree found cues ($alone bytes of sound)"

own=$(sound_bytes "$game" with-data-folder)
((own > 10000)) || fail "an empty data/ folder in the working directory silenced the game ($own bytes)"

echo "check-install: $game starts and plays its cues from any folder ($installed bytes of sound)"
