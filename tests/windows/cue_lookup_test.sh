#!/usr/bin/env bash
# Where the Windows port finds its cues and what it hands PlaySound, under wine, whose winmm
# traces each call and the chunks of the sound it is given: a game started from another folder
# plays the cue in data beside its executable, given as the file's bytes with SND_NODEFAULT;
# data under the working folder comes first, unless its file holds no sound; a folder of any
# name is found, non-ASCII and past MAX_PATH; a cue found nowhere, a file that holds no sound
# and one that cannot be read are never asked for and cost no time. Wine has no sound device
# here, so PlaySound refuses each cue and the cue is waited out for its length. The trace's
# RIFF size tells which file was played. (Wine never falls back to a default sound, so that
# the default stays silent is seen only on Windows; here the flag is.)
#   cue_lookup_test.sh <wine folder> <cue_probe.exe> <a cue file> <another cue file>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../../scripts/windows/wine-env.sh
source "$here/../../scripts/windows/wine-env.sh" "$1"
probe=$2
cue=$3
other_cue=$4
scratch=$(mktemp -d "$tumblebet_wine_dir/cues.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAILED $case: $*"
  grep -v 'trace:winmm:.*\(waveOut\|Devices\|DllMain\)' "$scratch/$case.log" | sed -n '1,40p'
  failures=$((failures + 1))
}
tumblebet_wine_prefix 300 || { echo "could not create the wine prefix"; exit 1; }

# A game's folder with the probe in it and its data beside it: game_folder <folder>
game_folder() {
  mkdir -p "$1/data"
  cp "$probe" "$1/cue_probe.exe"
  cp "$cue" "$1/data/beside.wav"
  printf 'These are no samples.\n' >"$1/data/broken.wav"
  mkdir "$1/data/unreadable.wav"
}
game_folder "$scratch/game"
mkdir -p "$scratch/elsewhere"

# play <case> <game folder> <cue...>: the probe started from elsewhere, winmm's trace in
# <case>.log and what the probe wrote in <case>.out.
play() {
  case=$1
  local game=$2
  shift 2
  (cd "$scratch/elsewhere" && WINEDEBUG=trace+winmm timeout -k 5 60 wine "$game/cue_probe.exe" "$@" \
    </dev/null >"$scratch/$case.out" 2>"$scratch/$case.log") || fail "the probe did not end well"
}
# Calls to PlaySound in the trace.
calls() { grep -c 'MULTIMEDIA_PlaySound' "$scratch/$case.log"; }
# The size of the file whose bytes PlaySound was given, from the RIFF size its header holds.
played_size() {
  local riff
  riff=$(grep -o 'ParentChunk ckid=RIFF fccType=WAVE cksize=[0-9A-Fa-f]*' "$scratch/$case.log" | head -n 1)
  [[ -n $riff ]] && echo $((16#${riff##*=} + 8))
}
# The milliseconds the sound lasts, from its data chunk and byte rate in the trace.
sound_ms() {
  local data rate
  data=$(grep -o 'ckid=data fccType=[0-9]* cksize=[0-9A-Fa-f]*' "$scratch/$case.log" | head -n 1)
  rate=$(grep -o 'nAvgBytesPerSec=[0-9]*' "$scratch/$case.log" | head -n 1)
  [[ -n $data && -n $rate ]] && echo $((16#${data##*=} * 1000 / ${rate##*=}))
}
# The milliseconds the probe took for its cue <name>.
took() { awk -v cue="$1" '$1 == cue { print int($2) }' "$scratch/$case.out"; }

# Played from the file's bytes, which are those of `file`, and waited out for the sound's
# length since no device plays it: expect_played <cue name> <file>
expect_played() {
  local size length
  size=$(played_size)
  length=$(sound_ms)
  [[ $size == $(stat -c %s "$2") ]] || fail "PlaySound was given ${size:-no sound}, not the $(stat -c %s "$2") bytes of $2"
  grep -q 'fdwSound=00000006' "$scratch/$case.log" || fail "not played as SND_MEMORY | SND_NODEFAULT"
  [[ -n $length && -n $(took "$1") ]] && (($(took "$1") >= length)) ||
    fail "the cue took $(took "$1") ms, not its length of ${length:-?} ms"
}
# Never handed to PlaySound, and no time spent: expect_skipped <cue name>
expect_skipped() {
  [[ $(calls) -eq 0 ]] || fail "PlaySound was asked for $1"
  [[ -n $(took "$1") && $(took "$1") -lt 100 ]] || fail "$1 took $(took "$1") ms"
}

play BesideTheExecutable "$scratch/game" beside.wav
expect_played beside.wav "$cue"
[[ $failures -eq 0 ]] && echo "ok $case"

mkdir -p "$scratch/elsewhere/data"
cp "$other_cue" "$scratch/elsewhere/data/beside.wav"
play WorkingFolderFirst "$scratch/game" beside.wav
expect_played beside.wav "$other_cue"
[[ $failures -eq 0 ]] && echo "ok $case"

# A file of the cue's name under the working folder that holds no sound, garbage or a cue cut
# short in its header, is passed over for the cue beside the executable.
head -c 5000 "$probe" >"$scratch/elsewhere/data/beside.wav"
play GarbageInTheWorkingFolder "$scratch/game" beside.wav
expect_played beside.wav "$cue"
[[ $failures -eq 0 ]] && echo "ok $case"
head -c 30 "$other_cue" >"$scratch/elsewhere/data/beside.wav"
play CutShortInTheWorkingFolder "$scratch/game" beside.wav
expect_played beside.wav "$cue"
rm -r "$scratch/elsewhere/data"
[[ $failures -eq 0 ]] && echo "ok $case"

# Outside every ANSI code page at once, and a path longer than MAX_PATH (260) to the cue.
deep=$(printf 'd%.0s' {1..120})
any_name="$scratch/Dés 骰子 Ωμέγα $deep/$deep/game"
game_folder "$any_name"
play FolderOfAnyName "$any_name" beside.wav
expect_played beside.wav "$cue"
[[ $failures -eq 0 ]] && echo "ok $case"

play MissingEverywhere "$scratch/game" nowhere.wav
expect_skipped nowhere.wav
[[ $failures -eq 0 ]] && echo "ok $case"

play NoSoundInTheFile "$scratch/game" broken.wav
expect_skipped broken.wav
[[ $failures -eq 0 ]] && echo "ok $case"

# A cue that is there but cannot be read: a folder of that name.
play UnreadableCue "$scratch/game" unreadable.wav
expect_skipped unreadable.wav
[[ $failures -eq 0 ]] && echo "ok $case"

((failures == 0)) || { echo "$failures failure(s)"; exit 1; }
