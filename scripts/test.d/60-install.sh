#!/usr/bin/env bash
# The installed game: `cmake --install` of the release preset into a prefix (and that prefix
# moved elsewhere), and the Debian package of the package preset unpacked into a temporary
# root, each give a game that starts from any folder and plays its cues; the manual page
# renders without warnings. scripts/test.d/90-release.sh checks the released package itself:
# lintian, and a real install and removal. The project's home address: without one (the
# default) --help, the manual page, the package and the metainfo name none and hold no
# placeholder; with the settings a release on the host passes (scripts/release/host-settings.sh)
# each of them names it, with the metainfo id and the maintainer set.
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

# The package's --help, its manual page, its control fields, its metainfo and its README
# (unpacked in `root`), and whether they name `home` (with the id and maintainer) or, when it
# is empty, no address and no placeholder at all.
check_address() {
  local deb=$1 root=$2 home=$3 id=${4:-} maintainer=${5:-} help man metainfo readme
  help=$("$root/usr/games/tumblebet" --help)
  man=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$root/usr/share/man/man6/tumblebet.6.gz" 2>/dev/null)
  metainfo=$(cat "$root"/usr/share/metainfo/*.metainfo.xml)
  readme=$(<"$root/usr/share/doc/tumblebet/README.md")
  if [[ -z $home ]]; then
    [[ $readme != *"](../../"* && $readme != *"/releases/latest"* ]] ||
      { echo "the README links to a release page" >&2; return 1; }
    [[ $help != *http* && $help != *"Home page"* ]] ||
      { echo "--help names an address" >&2; return 1; }
    [[ $man != *http* ]] || { echo "the manual page names an address" >&2; return 1; }
    [[ -z $(dpkg-deb -f "$deb" Homepage) ]] || { echo "the package has a Homepage" >&2; return 1; }
    [[ $metainfo != *"<url"* ]] || { echo "the metainfo has a <url>" >&2; return 1; }
    if zcat -f "$root/usr/share/man/man6/tumblebet.6.gz" "$root"/usr/share/metainfo/*.xml |
      grep -E '@[A-Z_]+@|\.Lk'; then
      echo "a placeholder or an empty link is left (above)" >&2
      return 1
    fi
    return 0
  fi
  [[ $help == *$'\n'"Home page:     $home"$'\n'"Issue tracker: $home/issues" ]] ||
    { echo "--help does not name $home:" >&2; echo "$help" >&2; return 1; }
  [[ $man == *"Its address: $home/issues; the project's home page: $home."* ]] ||
    { echo "the manual page does not name $home" >&2; return 1; }
  [[ $readme == *"($home/releases/latest)"* && $readme != *"](../../"* ]] ||
    { echo "the README's download links do not lead to $home/releases/latest" >&2; return 1; }
  [[ $(dpkg-deb -f "$deb" Homepage) == "$home" ]] ||
    { echo "Homepage: $(dpkg-deb -f "$deb" Homepage)" >&2; return 1; }
  [[ $(dpkg-deb -f "$deb" Maintainer) == "$maintainer" ]] ||
    { echo "Maintainer: $(dpkg-deb -f "$deb" Maintainer)" >&2; return 1; }
  [[ -f $root/usr/share/metainfo/$id.metainfo.xml && $metainfo == *"<id>$id</id>"* &&
     $metainfo == *"<url type=\"homepage\">$home</url>"* &&
     $metainfo == *"<url type=\"bugtracker\">$home/issues</url>"* ]] ||
    { echo "the metainfo does not name $id and $home:" >&2; echo "$metainfo" >&2; return 1; }
  appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" >/dev/null
}

echo "--- no home address: none named, no placeholder"
check_address "$deb" "$tmp/root" ""

echo "--- the home address, id and maintainer of a release on the host"
maintainer="Some One <some.one@tumblebet.example>"
options=$(GITHUB_SERVER_URL=https://github.com GITHUB_REPOSITORY=some-one/tumblebet \
          TUMBLEBET_MAINTAINER="$maintainer" scripts/release/host-settings.sh)
mapfile -t settings <<<"$options"
published=build/package-published
cmake --preset package -B "$published" "${settings[@]}" >/dev/null
cmake --build "$published"
(cd "$published" && cpack -G DEB -B "$tmp/published" >"$tmp/cpack.log" 2>&1) ||
  { cat "$tmp/cpack.log" >&2; exit 1; }
deb=$(ls "$tmp"/published/tumblebet_*.deb)
dpkg-deb -x "$deb" "$tmp/published/root"
check_address "$deb" "$tmp/published/root" https://github.com/some-one/tumblebet \
  io.github.some_one.tumblebet "$maintainer"
echo "--- --help, the manual page, the package, the metainfo and the README name the address"
