#!/usr/bin/env bash
# The installed game: `cmake --install` of the release preset into a prefix (and that prefix
# moved elsewhere), and the Debian package of the package preset unpacked into a temporary
# root, each give a game that starts from any folder and plays its cues; the manual page
# renders without warnings. scripts/test.d/90-release.sh checks the released package itself:
# lintian, and a real install and removal.
set -euo pipefail
cd "$(dirname "$0")/../.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

echo "--- the release preset"
cmake --preset release >/dev/null
cmake --build --preset release

echo "--- the manual page"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l build/release/tumblebet.6 2>&1 >/dev/null)
if [[ -n "$warnings" ]]; then
  echo "$warnings" >&2
  exit 1
fi

echo "--- cmake --install into a prefix"
cmake --install build/release --prefix "$tmp/prefix" >/dev/null
for file in bin/tumblebet share/man/man6/tumblebet.6.gz share/doc/tumblebet/README.md \
            share/doc/tumblebet/LICENSE share/tumblebet/data/intr.wav \
            share/applications/tumblebet.desktop share/icons/hicolor/scalable/apps/tumblebet.svg; do
  [[ -f "$tmp/prefix/$file" ]] || { echo "not installed: $file" >&2; exit 1; }
done
ls "$tmp/prefix/share/metainfo/"*.metainfo.xml >/dev/null
cues=$(find "$tmp/prefix/share/tumblebet/data" -name '*.wav' | wc -l)
[[ $cues -eq 20 ]] || { echo "installed $cues cue files, not 20" >&2; exit 1; }
man -l "$tmp/prefix/share/man/man6/tumblebet.6.gz" >/dev/null
scripts/check-install.sh "$tmp/prefix/bin/tumblebet"
mv "$tmp/prefix" "$tmp/moved"
scripts/check-install.sh "$tmp/moved/bin/tumblebet"

echo "--- the Debian package, unpacked"
cmake --preset package >/dev/null
cmake --build --preset package
(cd build/package && cpack -G DEB -B "$tmp/package" >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log" >&2; exit 1; }
deb=$(ls "$tmp"/package/tumblebet_*.deb)
[[ $(dpkg-deb -f "$deb" Section) == games ]] || { echo "not in section games" >&2; exit 1; }
depends=$(dpkg-deb -f "$deb" Depends)
# SDL2 is loaded when the first cue plays, not linked, so it is no dependency of the binary.
[[ "$depends" == *libc6* && "$depends" != *libsdl2* ]] ||
  { echo "dependencies not as computed from the binary: $depends" >&2; exit 1; }
dpkg-deb -x "$deb" "$tmp/root"
cues=$(find "$tmp/root/usr/share/games/tumblebet" -name '*.wav' | wc -l)
[[ $cues -eq 20 ]] || { echo "the package holds $cues cue files, not 20" >&2; exit 1; }
scripts/check-install.sh "$tmp/root/usr/games/tumblebet"
echo "--- $(basename "$deb"): $(dpkg-deb -f "$deb" Depends); Recommends: $(dpkg-deb -f "$deb" Recommends)"
