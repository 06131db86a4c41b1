#!/usr/bin/env bash
# Makes every file a player downloads, from the last commit, in dist/ (or the folder named):
#   scripts/release.sh [--work FOLDER] [-D NAME=VALUE]... [OUTPUT FOLDER]
#
#   tumblebet_<version>_amd64.deb            the Debian package (package preset, CPack)
#   tumblebet-<version>-windows-x86_64.zip   the Windows folder (windows-release preset)
#   tumblebet-<version>-web.zip              the browser build's page (web preset)
#   tumblebet-<version>.tar.gz               the source: the commit's tracked files
#   SHA256SUMS                               the sums of the four
#
# The version is the CMake project's. Every build starts from the commit's files unpacked in
# the work folder (build/release-files unless named), so what is released is the commit, whatever
# the working tree holds. The same commit gives the same bytes: every time stamp is the last
# commit's (SOURCE_DATE_EPOCH, which CPack honours too), archive entries are sorted with fixed
# owners and modes, gzip and zip store no names or times of their own, and no build folder
# is compiled in (the release presets map the source folder away). Outside a git checkout, in
# an unpacked source tarball, the tree's own files are released, dated by the commit time the
# tarball carries (packaging/source-date-epoch): the same bytes as from the commit.
#
# -D NAME=VALUE sets one of the settings a published build names itself by, in every build
# (cmake/Publishing.cmake): TUMBLEBET_HOMEPAGE_URL, TUMBLEBET_APPSTREAM_ID, TUMBLEBET_MAINTAINER.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd -P)
work=$repo/build/release-files
out=$repo/dist
settings=()
usage="usage: scripts/release.sh [--work FOLDER] [-D NAME=VALUE]... [OUTPUT FOLDER]"
while (($# > 0)); do
  case $1 in
    --work) work=$(realpath -m "${2:?}"); shift 2 ;;
    -D)
      [[ ${2:-} =~ ^TUMBLEBET_[A-Z_]+= ]] || { echo "$usage (NAME: TUMBLEBET_...)" >&2; exit 2; }
      settings+=("-D$2")
      shift 2
      ;;
    -h | --help) sed -n '2,21s/^# \{0,1\}//p' "$0"; exit 0 ;;
    -*) echo "$usage" >&2; exit 2 ;;
    *) out=$(realpath -m "$1"); shift ;;
  esac
done

fail() {
  echo "release: $*" >&2
  exit 1
}

cd "$repo"
scripts/install-deps.sh build release web
command -v npm >/dev/null 2>&1 || scripts/install-deps.sh npm

if [[ $(git rev-parse --show-toplevel 2>/dev/null) == "$repo" ]]; then
  commit=$(git rev-parse HEAD)
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct HEAD)
  what="commit $commit"
  if [[ -n $(git status --porcelain --untracked-files=no) ]]; then
    echo "release: note: the working tree has uncommitted changes; they are not released" >&2
  fi
else
  commit=
  SOURCE_DATE_EPOCH=$(head -n 1 packaging/source-date-epoch)
  [[ $SOURCE_DATE_EPOCH =~ ^[0-9]+$ ]] ||
    fail "neither a git checkout nor an unpacked source tarball: no commit time in" \
         "packaging/source-date-epoch"
  what="the files of this source tree (no git checkout)"
fi
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C
umask 022
echo "release: $what, dated $(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S UTC')"

# The work folder is emptied first, so it must be one this script made.
stamp=.tumblebet-release-work
if [[ -e $work && ! -e $work/$stamp ]] && [[ -n $(ls -A "$work") ]]; then
  fail "$work is not empty and was not made by a release: name another work folder"
fi
rm -rf "$work"
mkdir -p "$work" "$out"
touch "$work/$stamp"
rm -f "$out"/tumblebet_*.deb "$out"/tumblebet-*.zip "$out"/tumblebet-*.tar.gz "$out/SHA256SUMS"

source=$work/source
if [[ -n $commit ]]; then
  git -c tar.umask=022 archive --format=tar --prefix=source/ "$commit" | tar -x -C "$work"
else
  mkdir "$source"
  scripts/release/source-files.sh | tar -c --verbatim-files-from -T - -f - | tar -x -C "$source"
fi
# The files of the source tarball, listed before any build adds its own.
scripts/release/source-files.sh "$source" >"$work/source-files"
cd "$source"

echo "--- the Debian package"
cmake --preset package "${settings[@]}" >/dev/null
cmake --build --preset package
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/package/CMakeCache.txt)
[[ -n $version ]] || fail "no project version in build/package/CMakeCache.txt"
cpack --preset deb >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=tumblebet_${version}_amd64.deb
[[ -f build/package/$deb ]] || fail "cpack made no build/package/$deb"
cp build/package/"$deb" "$out/"

# Zips the folder `top` of `parent` into `zip`: every entry sorted, with the commit's time,
# mode 755 for folders and 644 for files, and no extra attributes (-X: no owners, no Unix
# times). zip keeps local times, so TZ=UTC above keeps them the same everywhere.
zip_folder() {
  local parent=$1 top=$2 zip=$3
  find "$parent/$top" -type d -exec chmod 0755 {} +
  find "$parent/$top" -type f -exec chmod 0644 {} +
  find "$parent/$top" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
  (cd "$parent" && find "$top" | sort | zip -X -9 -q -@ "$zip")
}

echo "--- the Windows folder"
cmake --preset windows-release "${settings[@]}" >/dev/null
cmake --build --preset windows-release
windows=tumblebet-$version-windows-x86_64
# --strip drops the debug sections the toolchain's static libraries bring (2.6 MB to 1.0 MB).
cmake --install build/windows-release --strip --prefix "$work/stage/$windows" >/dev/null
zip_folder "$work/stage" "$windows" "$out/$windows.zip"

echo "--- the browser build"
web=tumblebet-$version-web
web_made=false
if ! cmake --list-presets=configure | grep -q '^ *"web"'; then
  echo "release: FAILED: web preset missing: CMakePresets.json has no \"web\" preset, so" \
       "$web.zip cannot be made" >&2
else
  # The page's terminal library and the bundler of its script come from npm, pinned by the
  # lock file (its dependencies; the tests' packages are its devDependencies).
  if [[ -f web/package-lock.json ]]; then
    (cd web && npm ci --omit=dev --no-audit --no-fund >"$work/npm.log" 2>&1) ||
      { cat "$work/npm.log" >&2; fail "npm ci failed in web/"; }
  fi
  cmake --preset web "${settings[@]}" >/dev/null
  cmake --build --preset web
  # The page's folder, build/web/site: its own files, their compressed copies, README.txt and
  # the licences; the build system's files stay behind in build/web.
  mkdir -p "$work/stage"
  cp -r build/web/site "$work/stage/$web"
  [[ -f $work/stage/$web/index.html ]] || fail "the web build left no index.html in build/web/site"
  zip_folder "$work/stage" "$web" "$out/$web.zip"
  web_made=true
fi

echo "--- the source"
# The listed files, sorted, with the commit's time, root as owner, and modes 644 or 755.
tar -c -C "$source" --format=gnu --sort=name --owner=0 --group=0 --numeric-owner \
  --mtime="@$SOURCE_DATE_EPOCH" --mode='a+rX,u+w,go-w' --transform="s|^|tumblebet-$version/|S" \
  --verbatim-files-from -T "$work/source-files" -f - | gzip -9 -n >"$out/tumblebet-$version.tar.gz"

cd "$out"
if ! $web_made; then
  ls -l "$out"
  fail "dist is incomplete (no $web.zip): SHA256SUMS not written"
fi
sha256sum "$deb" "$windows.zip" "$web.zip" "tumblebet-$version.tar.gz" >SHA256SUMS
echo "--- $out"
ls -l "$out"
