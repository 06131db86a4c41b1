#!/usr/bin/env bash
# Checks the released source tarball as someone building from it meets it:
#   scripts/release/check-source.sh <tumblebet-VERSION.tar.gz>
# It holds exactly the files of the sources released (the commit's tracked files, or those of
# an unpacked tarball: scripts/release/source-files.sh) in one folder, and unpacked in a fresh
# folder, where there is no git checkout, the layout check and the build step of ./test.sh
# pass there (scripts/test.d/05-format.sh, and 10-ci-build.sh: the ci preset and every CTest
# test), so no file the build or the tests need is missing from it. The release step's own
# run from an unpacked tarball is scripts/test.d/90-release.sh's second release.
set -euo pipefail
tarball=$(realpath "$1")
repo=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() {
  echo "check-source: $*" >&2
  exit 1
}

top=$(basename "$tarball" .tar.gz)
echo "check-source: the files of the sources released"
tar -tzf "$tarball" | grep -v '/$' | sed "s|^$top/||" | LC_ALL=C sort >"$tmp/in-tarball"
"$repo/scripts/release/source-files.sh" "$repo" >"$tmp/released"
if ! diff "$tmp/released" "$tmp/in-tarball" >"$tmp/difference"; then
  cat "$tmp/difference" >&2
  fail "the tarball does not hold exactly the files of the sources (< sources, > tarball)"
fi

echo "check-source: the layout check, the ci build and its tests, from the unpacked tarball"
tar -xzf "$tarball" -C "$tmp"
[[ ! -e $tmp/$top/.git ]] || fail "the tarball holds a git repository"
for step in 05-format.sh 10-ci-build.sh; do
  [[ -x $tmp/$top/scripts/test.d/$step ]] || fail "no scripts/test.d/$step in $top"
  echo "check-source: $step"
  "$tmp/$top/scripts/test.d/$step"
done
echo "check-source: $(basename "$tarball") passed"
