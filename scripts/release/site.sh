#!/usr/bin/env bash
# Makes the folder the pages workflow publishes as the repository's site, from the released
# web zip, so the page a player opens is the released one:
#   scripts/release/site.sh <folder of release files> <site folder>
# The folder holds the web zip and SHA256SUMS (all the release files, or those two); the zip
# must match its sum, and its one folder becomes the site folder, which must not exist yet.
set -euo pipefail
files=$(realpath "$1")
site=$(realpath -m "$2")

fail() {
  echo "site: $*" >&2
  exit 1
}

[[ ! -e $site ]] || fail "$site exists already"
zips=("$files"/tumblebet-*-web.zip)
[[ ${#zips[@]} -eq 1 && -f ${zips[0]} ]] || fail "not one web zip in $files"
zip=$(basename "${zips[0]}")
[[ -f $files/SHA256SUMS ]] || fail "no SHA256SUMS in $files"
grep -q "  $zip\$" "$files/SHA256SUMS" || fail "SHA256SUMS has no sum for $zip"
(cd "$files" && grep "  $zip\$" SHA256SUMS | sha256sum -c --quiet) ||
  fail "$zip does not match its sum in SHA256SUMS"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
unzip -q "$files/$zip" -d "$unpacked"
top=${zip%.zip}
[[ $(ls -A "$unpacked") == "$top" ]] || fail "$zip holds more than its one folder $top"
[[ -f $unpacked/$top/index.html ]] || fail "$zip has no index.html"
mkdir -p "$(dirname "$site")"
mv "$unpacked/$top" "$site"
echo "site: $site from $zip ($(find "$site" -type f | wc -l) files)"
