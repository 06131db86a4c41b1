#!/usr/bin/env bash
# The release: scripts/release.sh makes every file a player downloads in dist/, a second run
# from the source tarball it made, unpacked elsewhere without git, gives the same bytes, and
# each file is checked as a player would use it:
#   the .deb           lintian; installed and removed; played from an empty folder
#   the Windows zip    unpacked; its imports; played under wine from another folder
#   the web zip        unpacked; served on 127.0.0.1; its title and name prompt in Chromium;
#                      the site the pages workflow publishes from it
#   the source         the commit's tracked files; the layout check, the ci build and its
#                      tests from them
#   SHA256SUMS         sha256sum -c, naming all four
# Every check runs even when one before it failed; the step fails if any did, naming them.
# Options (-D NAME=VALUE) go to both releases: the release workflow names the repository so.
#   scripts/test.d/90-release.sh [-D NAME=VALUE]...
set -uo pipefail
cd "$(dirname "$0")/../.." || exit 1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=()

# check <what> <command...>: runs the command, noting a failure under <what>.
check() {
  local what=$1
  shift
  echo "--- $what"
  "$@" || failed+=("$what")
}

# A second release from the first one's source tarball, unpacked elsewhere, where it is no
# git checkout: every file the first one made, byte for byte.
same_again() {
  local file name status=0
  mkdir "$tmp/unpacked"
  tar -xzf "dist/$source" -C "$tmp/unpacked" || return 1
  "$tmp/unpacked/${source%.tar.gz}/scripts/release.sh" --work "$tmp/work" "$@" "$tmp/dist" \
    >"$tmp/again.log" 2>&1 ||
    echo "(the second release ended as the first did: $(tail -n 1 "$tmp/again.log"))"
  grep -m 1 '^release: ' "$tmp/again.log" || true
  for file in dist/*; do
    name=${file#dist/}
    if [[ ! -f $tmp/dist/$name ]]; then
      echo "the second release made no $name" >&2
      status=1
    elif cmp "$file" "$tmp/dist/$name"; then
      echo "the same: $name"
    else
      status=1
    fi
  done
  [[ $(ls "$tmp/dist") == $(ls dist) ]] || { echo "the two releases made other files" >&2; status=1; }
  return "$status"
}

check_sums() {
  local file
  [[ -f dist/SHA256SUMS ]] || { echo "no dist/SHA256SUMS" >&2; return 1; }
  (cd dist && sha256sum -c SHA256SUMS) || return 1
  for file in "${artifacts[@]}"; do
    grep -q "  $file\$" dist/SHA256SUMS || { echo "SHA256SUMS does not name $file" >&2; return 1; }
  done
}

check "scripts/release.sh" scripts/release.sh "$@"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' \
  build/release-files/source/build/package/CMakeCache.txt 2>/dev/null)
if [[ -z $version ]]; then
  echo "FAILED: the release did not get as far as the project's version" >&2
  exit 1
fi
deb=tumblebet_${version}_amd64.deb
windows=tumblebet-$version-windows-x86_64.zip
web=tumblebet-$version-web.zip
source=tumblebet-$version.tar.gz
artifacts=("$deb" "$windows" "$web" "$source")

check "two releases, the same bytes" same_again "$@"
check "the Debian package" scripts/release/check-deb.sh "dist/$deb"
check "the Windows zip" scripts/release/check-windows-zip.sh "dist/$windows" "$version"
check "the web zip" scripts/release/check-web-zip.sh "dist/$web"
check "the site from the web zip" scripts/release/site.sh dist "$tmp/site"
check "the source tarball" scripts/release/check-source.sh "dist/$source"
check "SHA256SUMS" check_sums

echo "--- dist"
ls -l dist
if ((${#failed[@]} > 0)); then
  printf 'FAILED: %s\n' "${failed[@]}" >&2
  exit 1
fi
echo "--- the release: every check passed"
