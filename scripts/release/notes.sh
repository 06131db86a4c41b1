#!/usr/bin/env bash
# Writes the notes of a release on the repository's host, in Markdown, to standard output:
#   scripts/release/notes.sh <version> [<address of the site>]
# The changelog's entry for the version (NEWS.md), then the files a player downloads and what
# each is for, and where the browser build plays when the site's address is given.
set -euo pipefail
cd "$(dirname "$0")/../.."
version=${1:?usage: scripts/release/notes.sh <version> [<address of the site>]}
site=${2:-}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cmake -DACTION=notes -DVERSION="$version" -DOUTPUT="$tmp/entry" -P cmake/Changelog.cmake
cat "$tmp/entry"
cat <<NOTES

### Downloads

| File | For |
|---|---|
| \`tumblebet_${version}_amd64.deb\` | Debian and Ubuntu on a 64-bit PC: \`sudo apt install ./tumblebet_${version}_amd64.deb\`, then \`tumblebet\` in a terminal |
| \`tumblebet-${version}-windows-x86_64.zip\` | Windows 10 and later: unpack it, then start \`tumblebet.exe\` in the folder it unpacked to |
| \`tumblebet-${version}-web.zip\` | the browser build, for any static web server (its \`README.txt\` says how) |
| \`tumblebet-${version}.tar.gz\` | building from source on Debian or Ubuntu: \`./play.sh\` in its folder |
| \`SHA256SUMS\` | checking the downloads: \`sha256sum -c SHA256SUMS\` in the folder that holds them |
NOTES
if [[ -n $site ]]; then
  printf '\nPlay it in a browser, nothing to install: %s\n' "$site"
fi
