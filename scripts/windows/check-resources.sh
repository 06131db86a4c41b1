#!/usr/bin/env bash
# Checks the resources of the game's executable: the version resource names the product, the
# project's version and the licence, the manifest makes UTF-8 the process's code page and
# declares the game aware of long paths, and the icon is there.
#   check-resources.sh <windres> <program.exe> <version> <LICENSE file>
set -euo pipefail
windres=$1
program=$2
version=$3
licence=$(head -n 1 "$4")

resources=$("$windres" -i "$program" -O rc)
status=0
expect() {
  if grep -qF -- "$1" <<<"$resources"; then
    echo "has $1"
  else
    echo "$program has no $1 in its resources" >&2
    status=1
  fi
}
expect '"ProductName", "Tumblebet"'
expect "\"ProductVersion\", \"$version\""
expect "\"FileVersion\", \"$version\""
expect "FILEVERSION ${version//./, }"
expect "$licence."
expect '1 24 /* RT_MANIFEST */'
expect 'UTF-8</activeCodePage>'
expect 'true</longPathAware>'
expect '1 14 /* RT_GROUP_ICON */'
exit "$status"
