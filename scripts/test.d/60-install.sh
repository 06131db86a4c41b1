#!/usr/bin/env bash
# The installed game: `cmake --install` into a prefix (and that prefix moved elsewhere) and the
# Debian package unpacked into a temporary root each give a game that starts from any folder
# and plays its cues; the manual page renders without warnings. Both come from a build of the
# package preset, the one the Debian package is made from, configured and built here.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build/package
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

echo "--- the package preset"
cmake --preset package >/dev/null
cmake --build --preset package

echo "--- the manual page"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l doc/tumblebet.6 2>&1 >/dev/null)
if [[ -n "$warnings" ]]; then
  echo "$warnings" >&2
  exit 1
fi

echo "--- cmake --install into a prefix"
cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
for file in bin/tumblebet share/man/man6/tumblebet.6.gz share/doc/tumblebet/README.md \
            share/doc/tumblebet/LICENSE share/tumblebet/data/intr.wav; do
  [[ -f "$tmp/prefix/$file" ]] || { echo "not installed: $file" >&2; exit 1; }
done
cues=$(find "$tmp/prefix/share/tumblebet/data" -name '*.wav' | wc -l)
[[ $cues -eq 20 ]] || { echo "installed $cues cue files, not 20" >&2; exit 1; }
man -l "$tmp/prefix/share/man/man6/tumblebet.6.gz" >/dev/null
scripts/check-install.sh "$tmp/prefix/bin/tumblebet"
mv "$tmp/prefix" "$tmp/moved"
scripts/check-install.sh "$tmp/moved/bin/tumblebet"

echo "--- the Debian package"
(cd "$build" && cpack -G DEB -B "$tmp/package" >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log" >&2; exit 1; }
deb=$(ls "$tmp"/package/tumblebet_*.deb)
[[ $(dpkg-deb -f "$deb" Section) == games ]] || { echo "not in section games" >&2; exit 1; }
depends=$(dpkg-deb -f "$deb" Depends)
# SDL2 is loaded when the first cue plays, not linked, so it is no dependency of the binary.
[[ "$depends" == *libc6* && "$depends" != *libsdl2* ]] ||
  { echo "dependencies not as computed from the binary: $depends" >&2; exit 1; }
dpkg-deb -x "$deb" "$tmp/root"
[[ -f "$tmp/root/usr/share/doc/tumblebet/copyright" ]] || { echo "no copyright" >&2; exit 1; }
scripts/check-install.sh "$tmp/root/usr/bin/tumblebet"
echo "--- $(basename "$deb"): Depends: $depends"
