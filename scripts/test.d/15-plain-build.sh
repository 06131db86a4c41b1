#!/usr/bin/env bash
# The build a newcomer runs, with no preset: `cmake -S . -B <folder> && cmake --build <folder>`
# gives the game and its cue files and needs nothing only the tests need. As root, the files
# of the test-only packages (GoogleTest, Google Benchmark, libvterm) are hidden from that build
# in a mount namespace of its own, so a test dependency creeping into the game's build fails
# here; everyone else on the machine still sees them.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build/plain
test_only_packages=(libgtest-dev libgmock-dev googletest libbenchmark-dev libvterm-dev)

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# Hides every file the test-only packages installed under /usr behind an overlay whose upper
# layer holds a whiteout for each; only this process and its children see the overlay.
hide_test_packages() {
  local scratch=$1 package path
  mount -t tmpfs tmpfs "$scratch"
  mkdir "$scratch/upper" "$scratch/work"
  for package in "${test_only_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      continue
    while read -r path; do
      [[ $path == /usr/* && (-f $path || -L $path) ]] || continue
      mkdir -p "$scratch/upper$(dirname "${path#/usr}")"
      mknod "$scratch/upper${path#/usr}" c 0 0
    done < <(dpkg -L "$package")
  done
  mount -t overlay overlay -o "lowerdir=/usr,upperdir=$scratch/upper,workdir=$scratch/work" /usr
  # The hiding itself is checked, so that a build which merely found nothing to hide cannot pass.
  for path in /usr/include/gtest/gtest.h /usr/include/benchmark/benchmark.h /usr/include/vterm.h \
    /usr/src/googletest/CMakeLists.txt; do
    [[ ! -e $path ]] || fail "$path is still visible"
  done
  if pkg-config --exists vterm 2>/dev/null; then
    fail "pkg-config still finds vterm"
  fi
}

if [[ ${1:-} == --hidden ]]; then
  hide_test_packages "$2"
  echo "--- hidden: the files of ${test_only_packages[*]}"
elif [[ $(id -u) -eq 0 ]] && unshare --mount --propagation private true 2>/dev/null; then
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/tumblebet-plain.XXXXXX")
  status=0
  unshare --mount --propagation private "$0" --hidden "$scratch" || status=$?
  rmdir "$scratch"
  exit "$status"
else
  echo "--- not root or no mount namespaces: the test-only packages stay visible"
fi

rm -rf "$build"
if ! configured=$(cmake -S . -B "$build" 2>&1); then
  echo "$configured" >&2
  fail "the plain configure"
fi
cmake --build "$build" --parallel 8
[[ -x $build/tumblebet ]] || fail "no game in $build"
cues=$(find "$build/data" -name '*.wav' | wc -l)
((cues == 20)) || fail "$cues cue files in $build/data, not 20"
if grep -E '^(GTest|GTEST|VTERM|benchmark)[A-Za-z_]*[:=]' "$build/CMakeCache.txt"; then
  fail "the plain configure looked for a test dependency (above, from $build/CMakeCache.txt)"
fi
echo "--- the plain build gives the game and its 20 cue files, and no tests"
