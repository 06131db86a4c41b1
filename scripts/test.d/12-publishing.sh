#!/usr/bin/env bash
# Publishing on the repository's host: the workflows of .github/workflows lint clean
# (actionlint and shellcheck, scripts/workflow-lint) and the linter reports every fault of a
# broken one; the tag check takes the tag of the CMake project's version and refuses others;
# the changelog's latest entry is that version, and the release's notes come from it; the
# host's settings for a release name the repository.
set -euo pipefail
cd "$(dirname "$0")/../.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

echo "--- the workflows"
lint=scripts/workflow-lint
scripts/npm-ci.sh "$lint"
node "$lint/lint.mjs" .github/workflows
if node "$lint/lint.mjs" "$lint/broken" >"$tmp/broken.log"; then
  cat "$tmp/broken.log" >&2
  fail "the linter found nothing wrong with $lint/broken/broken.yml"
fi
# shellcheck disable=SC2016 # the expression is the text looked for
for fault in ':14:17: "writ" is invalid for permission' ':21:3: job "publish" needs job "test"' \
  ':16: script line 2: note: Double quote to prevent globbing' \
  ':19: a ${{ }} expression in a run step' ':20: script line 1: note: Consider invoking this'; do
  grep -qF -- "broken.yml$fault" "$tmp/broken.log" ||
    { cat "$tmp/broken.log" >&2; fail "the linter did not report broken.yml$fault"; }
done
echo "the linter reports each fault of $lint/broken/broken.yml"

echo "--- the version: CMake's, the tag's and the changelog's"
cmake --preset ci >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/ci/CMakeCache.txt)
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "no project version in build/ci: '$version'"
cmake -DACTION=latest -DOUTPUT="$tmp/latest" -P cmake/Changelog.cmake
[[ $(<"$tmp/latest") == "$version" ]] ||
  fail "NEWS.md's latest entry is for $(<"$tmp/latest"), the CMake project's version is $version"
[[ $(scripts/release/check-tag.sh "v$version") == "$version" ]] ||
  fail "check-tag.sh refused v$version"
# The right tag on a tree whose changelog has not caught up with its version is refused too.
mkdir -p "$tmp/behind/scripts/release" "$tmp/behind/cmake"
cp CMakeLists.txt "$tmp/behind/"
cp scripts/release/check-tag.sh "$tmp/behind/scripts/release/"
cp cmake/Changelog.cmake cmake/FormatTime.cmake "$tmp/behind/cmake/"
sed "0,/^## \[$version\]/s//## [0.0.1]/" NEWS.md >"$tmp/behind/NEWS.md"
if "$tmp/behind/scripts/release/check-tag.sh" "v$version" 2>"$tmp/refusal"; then
  fail "check-tag.sh took v$version with NEWS.md's latest entry for 0.0.1"
fi
grep -qF "NEWS.md's latest entry is for 0.0.1, not $version" "$tmp/refusal" ||
  { cat "$tmp/refusal" >&2; fail "check-tag.sh refused a changelog behind without saying why"; }
for tag in "v$version.1" "$version" "v0.$version"; do
  if scripts/release/check-tag.sh "$tag" 2>"$tmp/refusal"; then
    fail "check-tag.sh took the tag $tag for version $version"
  fi
  grep -qF "the tag $tag does not name the project's version $version" "$tmp/refusal" ||
    { cat "$tmp/refusal" >&2; fail "check-tag.sh refused $tag without saying why"; }
done
scripts/release/notes.sh "$version" https://owner.github.io/tumblebet/ >"$tmp/notes.md"
grep -q '^### ' "$tmp/notes.md" || fail "the notes of $version hold no group of the changelog"
for file in "tumblebet_${version}_amd64.deb" "tumblebet-$version-windows-x86_64.zip" \
  "tumblebet-$version-web.zip" "tumblebet-$version.tar.gz" SHA256SUMS \
  https://owner.github.io/tumblebet/; do
  grep -qF "$file" "$tmp/notes.md" || fail "the notes of $version do not name $file"
done
echo "v$version is taken, other tags refused; NEWS.md's latest entry and the notes are $version's"

echo "--- the settings of a release on the host"
host() {
  env -u TUMBLEBET_APPSTREAM_ID -u TUMBLEBET_MAINTAINER GITHUB_SERVER_URL=https://github.com \
    GITHUB_REPOSITORY=Some-One/3dice.game GITHUB_REPOSITORY_OWNER=Some-One "$@"
}
expected=$'-D\nTUMBLEBET_HOMEPAGE_URL=https://github.com/Some-One/3dice.game\n'
expected+=$'-D\nTUMBLEBET_APPSTREAM_ID=io.github.some_one._3dice_game'
[[ $(host scripts/release/host-settings.sh 2>/dev/null) == "$expected" ]] ||
  fail "host-settings.sh gave: $(host scripts/release/host-settings.sh 2>&1)"
[[ $(host TUMBLEBET_MAINTAINER="A B <a@b.example>" scripts/release/host-settings.sh) == \
   "$expected"$'\n-D\nTUMBLEBET_MAINTAINER=A B <a@b.example>' ]] ||
  fail "host-settings.sh does not pass the maintainer on"
[[ $(host scripts/release/host-settings.sh --site) == https://some-one.github.io/3dice.game/ ]] ||
  fail "host-settings.sh --site gave: $(host scripts/release/host-settings.sh --site)"
echo "the repository's address, a metainfo id of its owner and name, and its site"
