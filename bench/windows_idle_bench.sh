#!/usr/bin/env bash
# The processor time the Windows build spends while the player does nothing, under wine: the
# game waits at the title's question in a tmux pane of 100x30 while its window is looked at
# a few times a second, and the time used meanwhile by the game and by wine's console and
# server (which answer each look) is read from the kernel's scheduler statistics. Run by hand:
#   windows_idle_bench.sh <build folder with tumblebet.exe> <wine folder> [seconds, default 20]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
seconds=${3:-20}
# shellcheck source-path=SCRIPTDIR source=../scripts/windows/wine-env.sh
source "$here/../scripts/windows/wine-env.sh" "$2"
# shellcheck source-path=SCRIPTDIR source=../scripts/windows/wine-console.sh
source "$here/../scripts/windows/wine-console.sh"
pane=idle
status_file=$tumblebet_wine_dir/idle-status
rm -f "$status_file"
trap 'pane_close; wineserver -k 2>/dev/null || true' EXIT
tumblebet_wine_prefix 300 || fail "could not create the wine prefix"

# Processor time, in nanoseconds, of every thread of the processes of this wine prefix whose
# command matches (other wine prefixes on the machine are not counted).
used_ns() {
  local total=0 pid task runtime _
  for pid in $(pgrep -f "$1"); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" || continue
    for task in /proc/"$pid"/task/*/schedstat; do
      read -r runtime _ <"$task" 2>/dev/null || continue
      total=$((total + runtime))
    done
  done
  echo "$total"
}

tmux_ new-session -d -s "$pane" -x 100 -y 30 \
  "cd '$build' && wine tumblebet.exe 2>/dev/null; echo \$? >'$status_file'; sleep 600"
wait_at 1 22 "Do you want instructions?  Y or N"
sleep 1
declare -A before
for who in tumblebet.exe conhost.exe wineserver; do before[$who]=$(used_ns "$who"); done
sleep "$seconds"
for who in tumblebet.exe conhost.exe wineserver; do
  used=$(($(used_ns "$who") - before[$who]))
  printf '%-14s %8.3f ms of processor time per second of waiting\n' "$who" \
    "$(bc -l <<<"$used / 1000000 / $seconds")"
done
