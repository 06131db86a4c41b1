#!/usr/bin/env bash
# Checks that a version tag names this tree's version before a release is made from it:
#   scripts/release/check-tag.sh <tag>
# The tag must be "v" and the CMake project's version (CMakeLists.txt), and the changelog's
# latest entry (NEWS.md) must be that version's, since the release's notes are taken from it.
# Prints the version and exits 0; otherwise says what differs and exits 1.
set -euo pipefail
cd "$(dirname "$0")/../.."
tag=${1:?usage: scripts/release/check-tag.sh <tag>}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() {
  echo "check-tag: $*" >&2
  exit 1
}

version=$(sed -n 's/^project(tumblebet VERSION \([0-9][0-9.]*\)[ )].*/\1/p' CMakeLists.txt)
[[ -n $version ]] || fail "no \"project(tumblebet VERSION ...\" line in CMakeLists.txt"
[[ $tag == "v$version" ]] ||
  fail "the tag $tag does not name the project's version $version: tag v$version, or set" \
       "the version in CMakeLists.txt's project() and add its entry to NEWS.md"
cmake -DACTION=latest -DOUTPUT="$tmp/latest" -P cmake/Changelog.cmake
latest=$(<"$tmp/latest")
[[ $latest == "$version" ]] ||
  fail "NEWS.md's latest entry is for $latest, not $version: add the entry for $version"
echo "$version"
