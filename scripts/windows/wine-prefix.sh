#!/usr/bin/env bash
# Creates the private wine prefix of the Windows build's tests, unless it is there:
#   wine-prefix.sh <wine folder> [timeout in seconds for each step, default 300]
# A fresh prefix takes several seconds and about 700 MB; the tests then reuse it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=wine-env.sh
source "$here/wine-env.sh" "$1"
if ! tumblebet_wine_prefix "${2:-300}"; then
  echo "could not create the wine prefix in $WINEPREFIX; wine said:" >&2
  tail -n 20 "$tumblebet_wine_logs/wineboot.log" >&2 || true
  exit 1
fi
