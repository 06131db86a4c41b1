#!/usr/bin/env bash
# Checks the released Debian package as a player meets it:
#   scripts/release/check-deb.sh <tumblebet_VERSION_amd64.deb>
# lintian finds no error and no warning (its notes are shown); the package is a game that
# recommends the sound library it loads at run time; its desktop entry and metainfo pass
# their validators; installed with dpkg -i, the game starts from an empty folder, shows its
# title and plays its intro cue (scripts/check-install.sh); removed with dpkg -r, it leaves
# none of its files or folders behind. Installs into this system, so it needs root (or sudo)
# and refuses to run where tumblebet is installed already.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
deb=$(realpath "$1")
tmp=$(mktemp -d)
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
installed=false
cleanup() {
  if $installed; then
    "${sudo[@]}" dpkg -r tumblebet >/dev/null 2>&1 || true
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT

fail() {
  echo "check-deb: $*" >&2
  exit 1
}

# dpkg waits for no one: another install running on this machine is waited out.
dpkg_() {
  local deadline=$((SECONDS + 120))
  until "${sudo[@]}" dpkg "$@" >"$tmp/dpkg.log" 2>&1; do
    if grep -q 'lock' "$tmp/dpkg.log" && ((SECONDS < deadline)); then
      sleep 2
      continue
    fi
    cat "$tmp/dpkg.log" >&2
    return 1
  done
}

package_state() {
  dpkg-query -W -f='${db:Status-Status}' tumblebet 2>/dev/null || echo not-installed
}

echo "check-deb: lintian"
lintian_status=0
lintian --display-info --fail-on error,warning "$deb" >"$tmp/lintian.log" 2>&1 ||
  lintian_status=$?
# lintian warns that it runs as root; that is all the line says.
grep -v 'running with root privileges' "$tmp/lintian.log" || true
((lintian_status == 0)) || fail "lintian found errors or warnings (status $lintian_status)"

echo "check-deb: the control fields"
[[ $(dpkg-deb -f "$deb" Section) == games ]] || fail "not in section games"
[[ $(dpkg-deb -f "$deb" Recommends) == *libsdl2-2.0-0* ]] ||
  fail "does not recommend libsdl2-2.0-0: Recommends: $(dpkg-deb -f "$deb" Recommends)"

echo "check-deb: the desktop entry and the metainfo, as shipped"
dpkg-deb -x "$deb" "$tmp/root"
desktop-file-validate "$tmp/root/usr/share/applications/tumblebet.desktop"
grep -qx 'Terminal=true' "$tmp/root/usr/share/applications/tumblebet.desktop" ||
  fail "the desktop entry does not ask for a terminal"
metainfo=("$tmp"/root/usr/share/metainfo/*.metainfo.xml)
[[ -f ${metainfo[0]} ]] || fail "no metainfo in usr/share/metainfo"
appstreamcli validate --no-net "${metainfo[@]}"

# Every path of the package, and whether it was there before the install.
mapfile -t paths < <(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|; s|/$||' |
                     grep -v '^$')
before=()
for path in "${paths[@]}"; do
  if [[ -e $path ]]; then before+=(1); else before+=(0); fi
done

echo "check-deb: dpkg -i"
[[ $(package_state) == not-installed ]] ||
  fail "tumblebet is installed on this system already ($(package_state)); remove it first"
installed=true
dpkg_ -i "$deb" || fail "dpkg -i failed"
[[ $(package_state) == installed ]] || fail "after dpkg -i tumblebet is $(package_state)"
[[ -x /usr/games/tumblebet ]] || fail "no /usr/games/tumblebet"
man -w tumblebet >/dev/null || fail "man finds no page for tumblebet"
"$here/../check-install.sh" /usr/games/tumblebet

echo "check-deb: dpkg -r"
dpkg_ -r tumblebet || fail "dpkg -r failed"
installed=false
[[ $(package_state) == not-installed ]] || fail "after dpkg -r tumblebet is $(package_state)"
left=()
for i in "${!paths[@]}"; do
  if [[ ${before[i]} == 0 && -e ${paths[i]} ]]; then left+=("${paths[i]}"); fi
done
((${#left[@]} == 0)) || fail "dpkg -r left behind: ${left[*]}"
echo "check-deb: $(basename "$deb") passed (${#paths[@]} paths, none left behind)"
