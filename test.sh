#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: each step of scripts/test.d in turn.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh build test web
for step in scripts/test.d/*.sh; do
  echo "=== ${step##*/}"
  "$step"
done
echo "=== all tests passed"
