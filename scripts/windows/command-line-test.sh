#!/usr/bin/env bash
# Runs the game under wine with options that only print: --version writes its one line to
# standard output and /?, the Windows way of asking for help, writes the help, each ending with
# status 0; an unknown option writes its error and the hint to standard error, in UTF-8 to a
# file however it is spelt, and ends with status 2. None opens the console.
#   command-line-test.sh <wine folder> <tumblebet.exe> <version>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
failed=0

output=$(TUMBLEBET_WINE_TIMEOUT=30 "$here/wine-run.sh" "$1" "$2" --version </dev/null)
status=$?
output=${output//$'\r'/}
if ((status != 0)) || [[ $output != "tumblebet $3" ]]; then
  echo "--version ended with status $status and wrote: $output" >&2
  failed=1
fi

output=$(TUMBLEBET_WINE_TIMEOUT=30 "$here/wine-run.sh" "$1" "$2" '/?' </dev/null)
status=$?
output=${output//$'\r'/}
if ((status != 0)) || [[ $output != "Usage: tumblebet [OPTION]..."$'\n'*"--seed=N"* ]]; then
  echo "/? ended with status $status and wrote: $output" >&2
  failed=1
fi

errors=$(TUMBLEBET_WINE_TIMEOUT=30 "$here/wine-run.sh" "$1" "$2" --slöw </dev/null 2>&1 >/dev/null)
status=$?
errors=${errors//$'\r'/}
if ((status != 2)) || [[ $errors != *"tumblebet: unknown option '--slöw'"$'\n'"Try 'tumblebet --help' for more information."* ]]; then
  echo "--slöw ended with status $status and wrote to standard error: $errors" >&2
  failed=1
fi

((failed == 0)) && echo "--version printed tumblebet $3; /? printed the help; --slöw was refused with status 2"
exit "$failed"
