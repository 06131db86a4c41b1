#!/usr/bin/env bash
# Runs a Windows program of the build under a private wine; the cross build's CTest uses it
# as its emulator:  wine-run.sh <wine folder> <program.exe> [arguments...]
# Standard input and output are the program's, but a terminal on standard input is replaced
# by an empty input, so wine never takes over the terminal. Standard error (wine's and the
# program's) is kept apart in a log and shown only when the run fails. A program still
# running after TUMBLEBET_WINE_TIMEOUT seconds (default 100) is stopped, and with it every
# process of the private prefix, so nothing is left behind.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=wine-env.sh
source "$here/wine-env.sh" "$1"
shift

if ! tumblebet_wine_prefix 300; then
  echo "wine-run: could not create the wine prefix; see $tumblebet_wine_logs/wineboot.log" >&2
  exit 1
fi
if [[ -t 0 ]]; then
  exec </dev/null
fi
log=$(mktemp "$tumblebet_wine_logs/run.XXXXXX")
timeout -k 5 "${TUMBLEBET_WINE_TIMEOUT:-100}" wine "$@" 2>"$log"
status=$?
if ((status == 124 || status == 137)); then
  echo "wine-run: $1 did not end within ${TUMBLEBET_WINE_TIMEOUT:-100} s" >&2
  wineserver -k
fi
if ((status != 0)); then
  cat "$log" >&2
fi
rm -f "$log"
exit "$status"
