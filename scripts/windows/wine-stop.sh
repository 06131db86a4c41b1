#!/usr/bin/env bash
# Ends every wine process of the private prefix and waits until they are gone:
#   wine-stop.sh <wine folder>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=wine-env.sh
source "$here/wine-env.sh" "$1"
[[ -d $WINEPREFIX ]] || exit 0
wineserver -k 2>/dev/null
timeout 30 wineserver -w 2>/dev/null
exit 0
