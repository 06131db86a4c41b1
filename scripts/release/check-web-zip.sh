#!/usr/bin/env bash
# Checks the released web zip as someone putting it on a web server meets it:
#   scripts/release/check-web-zip.sh <tumblebet-VERSION-web.zip>
# Unpacked into a fresh folder it holds one folder with the page, its WebAssembly module, the
# twenty cues, their compressed copies, a README.txt that says how to serve it, and the
# licences of all it ships, and nothing of the build system; served from there on 127.0.0.1,
# the page shows the title in headless Chromium, the name prompt answers and a game starts
# (scripts/release/web-zip.test.mjs, on the browser tests' tooling in tests/web/support).
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
zip=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$repo"

fail() {
  echo "check-web-zip: FAILED: $*" >&2
  exit 1
}

[[ -f tests/web/support/game_tests.mjs ]] ||
  fail "web preset missing: this tree has no browser-test tooling (tests/web/support)," \
       "so the web zip cannot be checked"
[[ -f $zip ]] || fail "no $zip: the release made no web zip"

echo "check-web-zip: unpacked"
unzip -q "$zip" -d "$tmp"
top=$tmp/$(basename "$zip" .zip)
[[ $(ls -A "$tmp") == "$(basename "$top")" ]] || fail "the zip holds more than its one folder"
[[ -f $top/index.html ]] || fail "no index.html in the zip"
wasm=("$top"/*.wasm)
[[ -f ${wasm[0]} ]] || fail "no WebAssembly module in the zip"
cues=$(find "$top/data" -name '*.wav' | wc -l)
((cues == 20)) || fail "the zip holds $cues cue files, not 20"
for file in index.html tumblebet.js tumblebet.wasm xterm/xterm.mjs; do
  [[ -f $top/$file.gz ]] || fail "no compressed copy of $file ($file.gz) in the zip"
done
strays=$(find "$top" \( -name 'CMake*' -o -name '*.ninja' -o -name 'compile_commands.json' \
  -o -name 'cmake_install.cmake' -o -name 'CMakeFiles' -o -name '*.stamp' \) -printf '%P ')
[[ -z $strays ]] || fail "the zip holds build files: $strays"
grep -q 'python3 -m http.server' "$top/README.txt" 2>/dev/null ||
  fail "no README.txt saying how to serve the folder"
grep -qi 'double-click' "$top/README.txt" || fail "README.txt does not say why a double-click fails"
grep -q 'MIT License' "$top/LICENSE.txt" 2>/dev/null || fail "no LICENSE.txt with the game's licence"
grep -q 'The xterm.js authors' "$top/THIRD-PARTY-NOTICES.txt" 2>/dev/null ||
  fail "no THIRD-PARTY-NOTICES.txt with xterm.js's notice"
grep -q 'Permission is hereby granted' "$top/THIRD-PARTY-NOTICES.txt" ||
  fail "THIRD-PARTY-NOTICES.txt lacks the MIT licence's text"

echo "check-web-zip: served on 127.0.0.1, in headless Chromium"
# The browser tests' packages (puppeteer-core) from the pinned lock file.
if [[ ! -d web/node_modules/puppeteer-core ]]; then
  (cd web && npm ci --no-audit --no-fund)
fi
TUMBLEBET_WEB_BUILD=$top node --test scripts/release/web-zip.test.mjs
echo "check-web-zip: $(basename "$zip") passed"
