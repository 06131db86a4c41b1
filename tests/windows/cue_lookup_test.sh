#!/usr/bin/env bash
# Where the Windows port finds its cues, under wine, whose winmm traces each PlaySound call
# and the file it plays: a game started from another folder plays the cue in data beside its
# executable, asked for with SND_NODEFAULT; data under the working folder comes first, unless
# its file holds no sound; a cue found nowhere, and a file that holds no sound, are never
# asked for and cost no time. (Wine never falls back to a default sound, so that the default
# stays silent is seen only on Windows; here the flag is.)
#   cue_lookup_test.sh <wine folder> <cue_probe.exe> <a cue file>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../../scripts/windows/wine-env.sh
source "$here/../../scripts/windows/wine-env.sh" "$1"
probe=$2
cue=$3
scratch=$(mktemp -d "$tumblebet_wine_dir/cues.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAILED $case: $*"
  sed -n '1,40p' "$scratch/$case.log"
  failures=$((failures + 1))
}
tumblebet_wine_prefix 300 || { echo "could not create the wine prefix"; exit 1; }

# The game's folder, with the probe in it and its data beside it, and the folder it is
# started from.
mkdir -p "$scratch/game/data" "$scratch/elsewhere"
cp "$probe" "$scratch/game/cue_probe.exe"
cp "$cue" "$scratch/game/data/beside.wav"
printf 'These are no samples.\n' >"$scratch/game/data/broken.wav"

# play <case> <cue...>: the probe started from elsewhere, winmm's trace in <case>.log and
# what the probe wrote in <case>.out.
play() {
  case=$1
  shift
  (cd "$scratch/elsewhere" && WINEDEBUG=trace+winmm timeout -k 5 60 wine "$scratch/game/cue_probe.exe" "$@" \
    </dev/null >"$scratch/$case.out" 2>"$scratch/$case.log") || fail "the probe did not end well"
}
# Calls to PlaySound in the trace, and the sounds they named.
calls() { grep -c 'MULTIMEDIA_PlaySound' "$scratch/$case.log"; }
named() { grep -o 'proc_PlaySound SoundName=L"[^"]*"' "$scratch/$case.log" | sed 's/.*SoundName=L//'; }
# The milliseconds the probe took for its cue <name>.
took() { awk -v cue="$1" '$1 == cue { print int($2) }' "$scratch/$case.out"; }

play BesideTheExecutable beside.wav
[[ $(named) == *'\\game\\data\\beside.wav"' ]] || fail "played $(named), not the cue beside the executable"
grep -q 'ParentChunk ckid=RIFF' "$scratch/$case.log" || fail "the cue's file was not read"
grep -q 'fdwSound=00020002' "$scratch/$case.log" || fail "not played with SND_FILENAME | SND_NODEFAULT"
[[ $failures -eq 0 ]] && echo "ok $case"

mkdir -p "$scratch/elsewhere/data"
cp "$cue" "$scratch/elsewhere/data/beside.wav"
play WorkingFolderFirst beside.wav
[[ $(named) == '"data\\beside.wav"' ]] || fail "played $(named), not data\\beside.wav of the working folder"
[[ $failures -eq 0 ]] && echo "ok $case"

# A file of the cue's name under the working folder that holds no sound, garbage or a cue cut
# short in its header, is passed over for the cue beside the executable.
head -c 5000 "$probe" >"$scratch/elsewhere/data/beside.wav"
play GarbageInTheWorkingFolder beside.wav
[[ $(named) == *'\\game\\data\\beside.wav"' ]] || fail "played $(named), not the cue beside the executable"
[[ $failures -eq 0 ]] && echo "ok $case"
head -c 30 "$cue" >"$scratch/elsewhere/data/beside.wav"
play CutShortInTheWorkingFolder beside.wav
[[ $(named) == *'\\game\\data\\beside.wav"' ]] || fail "played $(named), not the cue beside the executable"
rm -r "$scratch/elsewhere/data"
[[ $failures -eq 0 ]] && echo "ok $case"

play MissingEverywhere nowhere.wav
[[ $(calls) -eq 0 ]] || fail "PlaySound was asked for a cue that is nowhere"
[[ -n $(took nowhere.wav) && $(took nowhere.wav) -lt 100 ]] || fail "took $(took nowhere.wav) ms"
[[ $failures -eq 0 ]] && echo "ok $case"

play NoSoundInTheFile broken.wav
[[ $(calls) -eq 0 ]] || fail "PlaySound was asked for a file that holds no sound"
[[ -n $(took broken.wav) && $(took broken.wav) -lt 100 ]] || fail "took $(took broken.wav) ms"
[[ $failures -eq 0 ]] && echo "ok $case"

((failures == 0)) || { echo "$failures failure(s)"; exit 1; }
