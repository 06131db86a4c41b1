#!/usr/bin/env bash
# Checks the released Windows zip as a player meets it:
#   scripts/release/check-windows-zip.sh <tumblebet-VERSION-windows-x86_64.zip> <version>
# Unpacked into a fresh folder it holds one folder with tumblebet.exe, the twenty cues in
# data\, and README.txt, LICENSE.txt and THIRD-PARTY-NOTICES.txt with Windows line ends; the
# README shows how to start the game in any shell and past SmartScreen, the notices cover the
# compiler's libraries linked in; the game is stripped, imports only system DLLs and carries
# the version, the manifest and the icon in its resources; started under wine from another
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
for file in tumblebet.exe README.txt LICENSE.txt THIRD-PARTY-NOTICES.txt data/intr.wav; do
  [[ -f $top/$file ]] || fail "no $file in the zip"
done
cues=$(find "$top/data" -name '*.wav' | wc -l)
((cues == 20)) || fail "the zip holds $cues cue files, not 20"
for text in README.txt LICENSE.txt THIRD-PARTY-NOTICES.txt; do
  lines=$(wc -l <"$top/$text")
  crlf=$(grep -c $'\r$' "$top/$text" || true)
  ((lines > 0 && crlf == lines)) || fail "$text has $crlf Windows line ends in $lines lines"
done

echo "check-windows-zip: README.txt and THIRD-PARTY-NOTICES.txt"
for text in '.\tumblebet' 'double-click tumblebet.exe' '"More info", then "Run anyway"' \
  '"Unblock"' '--seed=N' 'THIRD-PARTY-NOTICES.txt'; do
  grep -qF -- "$text" "$top/README.txt" || fail "README.txt does not say $text"
done
for text in 'mingw-w64-libraries/winpthreads' 'GCC RUNTIME LIBRARY EXCEPTION' \
  'GNU GENERAL PUBLIC LICENSE' 'Files: mingw-w64-crt/'; do
  grep -qF -- "$text" "$top/THIRD-PARTY-NOTICES.txt" || fail "THIRD-PARTY-NOTICES.txt lacks $text"
done

echo "check-windows-zip: stripped, imports and resources"
if x86_64-w64-mingw32-objdump -h "$top/tumblebet.exe" | grep -qE ' \.debug_| \.stab'; then
  fail "tumblebet.exe keeps debug sections: $(x86_64-w64-mingw32-objdump -h "$top/tumblebet.exe" |
    grep -oE '\.(debug_|stab)[a-z_]*' | tr '\n' ' ')"
fi
echo "tumblebet.exe: $(stat -c %s "$top/tumblebet.exe") bytes, no debug sections"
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
