#!/usr/bin/env bash
# The game under wine with standard input from a file, as a keys file or a pipe gives it: each
# byte a key, a line feed Enter, the end of the input the end of the run.
#   game_input_test.sh <wine folder> <build folder with tumblebet.exe and its data folder>
# A keys file plays both turns of a game to the closing summary and leaves it with Escape,
# status 0; the output, a file, is a transcript that reads as text: UTF-8 lines ending in CR LF,
# no other control byte. And without a sound device (wine has none here) the game keeps the
# pace of --mute: the time from the name to the computer's first roll request is within 10 %.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../../scripts/windows/wine-env.sh
source "$here/../../scripts/windows/wine-env.sh" "$1"
build=$(cd "$2" && pwd)
scratch=$(mktemp -d "$tumblebet_wine_dir/input.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
wait_seconds=${TUMBLEBET_SMOKE_WAIT:-120}
failures=0
# begin <case> ... passed: "ok <case>" when the case failed nowhere in between.
begin() {
  case=$1
  failures_before=$failures
}
passed() { ((failures == failures_before)) && echo "ok $case"; }
fail() {
  echo "FAILED $case: $*"
  failures=$((failures + 1))
}
tumblebet_wine_prefix 300 || { echo "could not create the wine prefix"; exit 1; }

# run <name> <keys, printf format> <game options...>: the game in the background, started in
# the build folder beside its data, its output in <name>.out and its status in <name>.status.
run() {
  local name=$1 keys=$2
  shift 2
  # shellcheck disable=SC2059  # the keys are a printf format on purpose
  printf "$keys" >"$scratch/$name.keys"
  (cd "$build" && timeout -k 5 "$wait_seconds" wine tumblebet.exe "$@" <"$scratch/$name.keys" \
    >"$scratch/$name.out" 2>"$scratch/$name.log"; echo $? >"$scratch/$name.status") &
}
wait_for_status() {
  local deadline=$((SECONDS + wait_seconds))
  until [[ -s $scratch/$1.status ]]; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}
# The output's lines without their CR LF.
lines() { sed 's/\r$//' "$scratch/$1.out"; }

# One turn of the player's, three bets of 10 each followed by a blank: it rolls a bonus or a
# turnover die should the roll bring one, and else leads the next line, where it changes
# nothing. Blanks roll the computer's dice, and lead the player's next bet the same way.
turn='14\n10\n 13\n10\n 7\n10\n '

# Three runs at once. A whole game at the quick pace from a keys file: two cycles, then 999 (or,
# at the play-again question, n) to the closing summary, and Escape.
run keys "nZo\303\253\n1000\n$turn      $turn      999\nn\033" --fast --seed 7
# The same seed and keys twice, with the cues and with --mute, up to the computer's first roll
# request, where the end of the input ends each run. The moments each output first shows the
# name and the roll request are taken as the outputs grow.
pace_keys="nPacey\n1000\n$turn"
run cues "$pace_keys" --seed 1
run mute "$pace_keys" --seed 1 --mute

begin NoSoundDeviceKeepsThePaceOfMute
declare -A named=() asked=()
deadline=$((SECONDS + wait_seconds))
while [[ -z ${asked[cues]:-} || -z ${asked[mute]:-} ]] && ((SECONDS < deadline)); do
  for name in cues mute; do
    if [[ -z ${named[$name]:-} ]] && grep -q Pacey "$scratch/$name.out" 2>/dev/null; then
      named[$name]=$EPOCHREALTIME
    fi
    if [[ -z ${asked[$name]:-} ]] && grep -q 'Please roll the dice for me' "$scratch/$name.out" 2>/dev/null; then
      asked[$name]=$EPOCHREALTIME
    fi
    [[ -z ${asked[$name]:-} && -s $scratch/$name.status ]] && asked[$name]=ended
  done
  sleep 0.02
done
wait_for_status cues && wait_for_status mute
if [[ ${asked[cues]:-ended} == ended || ${asked[mute]:-ended} == ended || -z ${named[cues]:-} ||
  -z ${named[mute]:-} ]]; then
  fail "a run never showed the name and then the roll request: $(tail -n 3 "$scratch/cues.out" "$scratch/mute.out")"
else
  read -r cues_took mute_took within < <(awk -v nc="${named[cues]}" -v ac="${asked[cues]}" \
    -v nm="${named[mute]}" -v am="${asked[mute]}" 'BEGIN {
      c = ac - nc; m = am - nm; d = c > m ? c - m : m - c
      printf "%.2f %.2f %d\n", c, m, (d <= 0.1 * m && m > 5) }')
  echo "from the name to the roll request: $cues_took s with the cues, $mute_took s with --mute"
  ((within == 1)) || fail "not within 10 % of each other (and --mute over 5 s)"
fi
passed

begin KeysFilePlaysToTheClosingSummary
if ! wait_for_status keys; then
  fail "the game did not end within $wait_seconds s"
else
  [[ $(<"$scratch/keys.status") == 0 ]] || fail "ended with status $(<"$scratch/keys.status")"
  for line in "What is your first name?  Zoë" "Time to roll Zoë, we each begin with 500 points" \
    "Okay Zoë, your turn for three rolls, you have 500 points" "Please roll the dice for me" \
    "Press escape to exit"; do
    lines keys | grep -qxF -- "$line" || fail "no line \"$line\" in the output"
  done
  lines keys | grep -Eq '^We played (one game|[0-9]+ games)$' || fail "no closing summary"
  [[ $(grep -c . "$scratch/keys.out") == $(grep -c $'\r$' "$scratch/keys.out") ]] ||
    fail "not every line ends with CR LF"
  LC_ALL=C grep -q $'[\x01-\x09\x0b\x0c\x0e-\x1f\x7f]' "$scratch/keys.out" &&
    fail "a control byte other than CR and LF in the output"
  iconv -f UTF-8 -t UTF-8 "$scratch/keys.out" >/dev/null 2>&1 || fail "the output is not UTF-8"
fi
passed || tail -n 30 "$scratch/keys.out"

((failures == 0)) || { echo "$failures failure(s)"; exit 1; }
