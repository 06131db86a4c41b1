#!/usr/bin/env bash
# Checks the released Windows zip as a player meets it:
#   scripts/release/check-windows-zip.sh <tumblebet-VERSION-windows-x86_64.zip> <version>
# Unpacked into a fresh folder it holds one folder with tumblebet.exe, the twenty cues in
# data\, and README.txt and LICENSE.txt with Windows line ends; the game imports only system
# DLLs and carries the version in its version resource; started under wine from another
# folder, it shows its title and plays a game to the closing summary (the Windows smoke
# test, with the Windows tests' console witness from build/windows).
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
zip=$(realpath "$1")
version=$2
wine_dir=$repo/build/windows/wine
tmp=$(mktemp -d)
trap 'scripts/windows/wine-stop.sh "$wine_dir"; rm -rf "$tmp"' EXIT
cd "$repo"

fail() {
  echo "check-windows-zip: $*" >&2
  exit 1
}

echo "check-windows-zip: unpacked"
mkdir "$tmp/unpacked" "$tmp/elsewhere"
unzip -q "$zip" -d "$tmp/unpacked"
top=$tmp/unpacked/$(basename "$zip" .zip)
[[ $(ls -A "$tmp/unpacked") == "$(basename "$top")" ]] ||
  fail "the zip holds more than its one folder: $(ls -A "$tmp/unpacked")"
for file in tumblebet.exe README.txt LICENSE.txt data/intr.wav; do
  [[ -f $top/$file ]] || fail "no $file in the zip"
done
cues=$(find "$top/data" -name '*.wav' | wc -l)
((cues == 20)) || fail "the zip holds $cues cue files, not 20"
for text in README.txt LICENSE.txt; do
  lines=$(wc -l <"$top/$text")
  crlf=$(grep -c $'\r$' "$top/$text" || true)
  ((lines > 0 && crlf == lines)) || fail "$text has $crlf Windows line ends in $lines lines"
done

echo "check-windows-zip: imports and version resource"
scripts/windows/check-imports.sh x86_64-w64-mingw32-objdump "$top/tumblebet.exe"
scripts/windows/check-resources.sh x86_64-w64-mingw32-windres "$top/tumblebet.exe" \
  "$version" LICENSE

echo "check-windows-zip: a game under wine, started from another folder"
if [[ ! -f build/windows/tumblebet_windows_console_witness.exe ]]; then
  cmake --preset windows >/dev/null
  cmake --build --preset windows --target tumblebet_windows_console_witness
fi
scripts/windows/wine-prefix.sh "$wine_dir" 300
scripts/windows/smoke-test.sh build/windows "$wine_dir" "$top/tumblebet.exe" "$tmp/elsewhere"
echo "check-windows-zip: $(basename "$zip") passed"
