#!/usr/bin/env bash
# Runs the game under wine with no console at all (standard input empty, output to a pipe):
# the first key read meets the end of the input, and the run must end at once with status 0
# instead of waiting or spinning.
#   no-console-test.sh <wine folder> <tumblebet.exe>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
output=$(TUMBLEBET_WINE_TIMEOUT=30 "$here/wine-run.sh" "$1" "$2" </dev/null)
status=$?
if ((status != 0)); then
  echo "the game ended with status $status; it wrote: $output" >&2
  exit 1
fi
if [[ $output != *"Do you want instructions?  Y or N"$'\r' ]]; then
  echo "the game never asked its first question; it wrote: $output" >&2
  exit 1
fi
echo "ended with status 0 at the first key read"
