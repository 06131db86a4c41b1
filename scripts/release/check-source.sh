#!/usr/bin/env bash
# Checks the released source tarball as someone building from it meets it:
#   scripts/release/check-source.sh <tumblebet-VERSION.tar.gz> <commit>
# It holds exactly the commit's tracked files in one folder, and unpacked in a fresh folder
# the build step of ./test.sh (scripts/test.d/10-ci-build.sh: the ci preset and every CTest
# test) passes there, so no file the build or the tests need is missing from it.
set -euo pipefail
tarball=$(realpath "$1")
commit=$2
repo=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() {
  echo "check-source: $*" >&2
  exit 1
}

top=$(basename "$tarball" .tar.gz)
echo "check-source: the files of $commit"
tar -tzf "$tarball" | grep -v '/$' | sed "s|^$top/||" | sort >"$tmp/in-tarball"
git -C "$repo" ls-tree -r --name-only "$commit" | sort >"$tmp/tracked"
if ! diff "$tmp/tracked" "$tmp/in-tarball" >"$tmp/difference"; then
  cat "$tmp/difference" >&2
  fail "the tarball does not hold exactly the commit's tracked files (< tracked, > tarball)"
fi

echo "check-source: the ci build and its tests, from the unpacked tarball"
tar -xzf "$tarball" -C "$tmp"
[[ -x $tmp/$top/scripts/test.d/10-ci-build.sh ]] || fail "no scripts/test.d/10-ci-build.sh in $top"
"$tmp/$top/scripts/test.d/10-ci-build.sh"
echo "check-source: $(basename "$tarball") passed"
