#!/usr/bin/env bash
# Lists the files of the sources at the top of the tree named (the repository by default),
# one a line, sorted, as released in the source tarball:
#   scripts/release/source-files.sh [FOLDER]
# In a git checkout whose top is that folder, the last commit's files; elsewhere (an unpacked
# source tarball, or a release's own copy of the sources) every file of the tree but what the
# builds and npm make there: build folders, dist/ and node_modules/, as .gitignore has them.
set -euo pipefail
top=$(cd "${1:-$(dirname "$0")/../..}" && pwd -P)
cd "$top"
if [[ $(git rev-parse --show-toplevel 2>/dev/null) == "$top" ]]; then
  git ls-tree -r --name-only HEAD | LC_ALL=C sort
else
  find . \( -path ./build -o -path './build-*' -o -path ./dist -o -name node_modules \) -prune \
    -o \( -type f -o -type l \) ! -name '*.swp' -print | sed 's|^\./||' | LC_ALL=C sort
fi
