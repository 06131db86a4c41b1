#!/usr/bin/env bash
# The Windows port: cross-built with mingw-w64 with warnings as errors, its tests (the
# import check among them) run under wine, and a short game played under wine in tmux.
set -euo pipefail
cd "$(dirname "$0")/../.."
wine_dir=build/windows/wine
trap 'scripts/windows/wine-stop.sh "$wine_dir"' EXIT

cmake --preset windows >/dev/null
cmake --build --preset windows
echo "--- wine prefix"
scripts/windows/wine-prefix.sh "$wine_dir" 300
ctest --preset windows
scripts/windows/smoke-test.sh build/windows "$wine_dir"
