#!/usr/bin/env bash
# The build CI ships: optimised, warnings as errors, every CTest test.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --preset ci >/dev/null
cmake --build --preset ci
ctest --preset ci
